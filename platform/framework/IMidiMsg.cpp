/*
 * Reads and builds short MIDI messages. The accessors take the kind from the status byte's high
 * nibble and answer only for kinds that carry their field. The Make methods all go through Make,
 * which packs the status and masks the data.
 */
#include "platform/framework/IMidiMsg.h"

IMidiMsg::EStatusMsg IMidiMsg::StatusMsg() const {
  // 0x90 gives 9, note on. 0xF0 gives 15 and status 0 gives 0, and both of these are kNone.
  const int kind = mStatus >> 4;
  if (kind < kNoteOff || kind > kPitchWheel) return kNone;
  return static_cast<EStatusMsg>(kind);
}

int IMidiMsg::NoteNumber() const {
  switch (StatusMsg()) {
    case kNoteOn:
    case kNoteOff:
    case kPolyAftertouch:
      return mData1;
    default:
      return -1;
  }
}

int IMidiMsg::Velocity() const {
  const EStatusMsg kind = StatusMsg();
  return kind == kNoteOn || kind == kNoteOff ? mData2 : -1;
}

int IMidiMsg::Program() const { return StatusMsg() == kProgramChange ? mData1 : -1; }

double IMidiMsg::PitchWheel() const {
  if (StatusMsg() != kPitchWheel) return 0.0;
  // mData2 holds the high seven bits. The centre, 8192, gives 0; 0 gives -1; and 16383 gives just
  // under 1.
  const int bend = ((mData2 & 0x7F) << 7 | (mData1 & 0x7F)) - 8192;
  return bend / 8192.0;
}

void IMidiMsg::MakeNoteOnMsg(int noteNumber, int velocity, int offset, int channel) {
  Make(kNoteOn, channel, noteNumber, velocity, offset);
}

void IMidiMsg::MakeNoteOffMsg(int noteNumber, int offset, int channel) {
  Make(kNoteOff, channel, noteNumber, 0, offset);
}

void IMidiMsg::MakeControlChangeMsg(int controller, int value, int offset, int channel) {
  Make(kControlChange, channel, controller, value, offset);
}

void IMidiMsg::MakeProgramChange(int program, int offset, int channel) {
  Make(kProgramChange, channel, program, 0, offset);
}

void IMidiMsg::Make(EStatusMsg kind, int channel, int data1, int data2, int offset) {
  mOffset = offset;
  mStatus = static_cast<uint8_t>(kind << 4 | (channel & 0x0F));
  mData1 = static_cast<uint8_t>(data1 & 0x7F);
  mData2 = static_cast<uint8_t>(data2 & 0x7F);
}
