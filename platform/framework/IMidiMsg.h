#pragma once

#include <cstdint>

// One short MIDI message with its position in the current block.
class IMidiMsg {
 public:
  // The high nibble of a channel message's status byte.
  enum EStatusMsg {
    kNone = 0,
    kNoteOff = 8,
    kNoteOn = 9,
    kPolyAftertouch = 10,
    kControlChange = 11,
    kProgramChange = 12,
    kChannelAftertouch = 13,
    kPitchWheel = 14
  };

  IMidiMsg(int offset = 0, uint8_t status = 0, uint8_t data1 = 0, uint8_t data2 = 0)
      : mOffset(offset), mStatus(status), mData1(data1), mData2(data2) {}

  // The low four bits of the status byte, 0..15 (system messages included).
  int Channel() const { return mStatus & 0x0F; }
  // kNone for system messages (status 0xF0 and up) and for no status.
  EStatusMsg StatusMsg() const;

  // -1 when the message is of another kind.
  int NoteNumber() const;
  int Velocity() const;
  int Program() const;
  // -1..1 from the 14-bit bend; 0 for other messages.
  double PitchWheel() const;

  void MakeNoteOnMsg(int noteNumber, int velocity, int offset, int channel = 0);
  void MakeNoteOffMsg(int noteNumber, int offset, int channel = 0);
  void MakeControlChangeMsg(int controller, int value, int offset, int channel = 0);
  void MakeProgramChange(int program, int offset, int channel = 0);
  void Clear() { *this = IMidiMsg(); }

  int32_t mOffset;
  uint8_t mStatus;
  uint8_t mData1;
  uint8_t mData2;

 private:
  void Make(EStatusMsg kind, int channel, int data1, int data2, int offset);
};
