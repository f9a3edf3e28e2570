/*
 * Tests MIDI message decoding and building. The channel is the low nibble of the status byte and
 * the kind is its high nibble; accessors for fields a kind lacks return -1. The pitch wheel maps a
 * 14-bit value onto -1 up to just below 1, and the makers fill status, data and offset.
 */
#include "platform/framework/IMidiMsg.h"

#include <gtest/gtest.h>

TEST(IMidiMsg, DecodesTheStatusByte) {
  struct Case {
    uint8_t status, data1, data2;
    int channel;
    IMidiMsg::EStatusMsg kind;
    int note, velocity, program;
  };
  // Poly aftertouch has a note but no velocity; program change reads data1; 0xFA is no known kind,
  // yet its channel is still the low nibble, 10.
  const Case cases[] = {
      {0x90, 60, 100, 0, IMidiMsg::kNoteOn, 60, 100, -1},
      {0x8F, 61, 0, 15, IMidiMsg::kNoteOff, 61, 0, -1},
      {0xA2, 62, 5, 2, IMidiMsg::kPolyAftertouch, 62, -1, -1},
      {0xB1, 7, 127, 1, IMidiMsg::kControlChange, -1, -1, -1},
      {0xC3, 5, 0, 3, IMidiMsg::kProgramChange, -1, -1, 5},
      {0xFA, 0, 0, 10, IMidiMsg::kNone, -1, -1, -1},
      {0x00, 0, 0, 0, IMidiMsg::kNone, -1, -1, -1},
  };
  for (const Case& c : cases) {
    const IMidiMsg msg(0, c.status, c.data1, c.data2);
    EXPECT_EQ(msg.Channel(), c.channel) << int(c.status);
    EXPECT_EQ(msg.StatusMsg(), c.kind) << int(c.status);
    EXPECT_EQ(msg.NoteNumber(), c.note) << int(c.status);
    EXPECT_EQ(msg.Velocity(), c.velocity) << int(c.status);
    EXPECT_EQ(msg.Program(), c.program) << int(c.status);
  }
}

TEST(IMidiMsg, PitchWheelSpansMinusOneToAlmostOne) {
  // data1 is the low 7 bits and data2 the high 7: 0x40 << 7 = 8192 is the centre, 0 gives -1, and
  // 16383 gives 8191/8192. Other kinds give 0.
  EXPECT_EQ(IMidiMsg(0, 0xE0, 0x00, 0x40).PitchWheel(), 0.0);
  EXPECT_EQ(IMidiMsg(0, 0xE0, 0x00, 0x00).PitchWheel(), -1.0);
  EXPECT_EQ(IMidiMsg(0, 0xE0, 0x7F, 0x7F).PitchWheel(), 8191.0 / 8192.0);
  EXPECT_EQ(IMidiMsg(0, 0x90, 0x7F, 0x7F).PitchWheel(), 0.0);
}

TEST(IMidiMsg, MakersFillEveryField) {
  IMidiMsg msg;
  msg.MakeNoteOnMsg(60, 100, 12, 2);
  EXPECT_EQ(msg.mStatus, 0x92);
  EXPECT_EQ(msg.mData1, 60);
  EXPECT_EQ(msg.mData2, 100);
  EXPECT_EQ(msg.mOffset, 12);
  // Program 130 and channel 17 keep only their low bits: 130 becomes 2 and 17 becomes channel 1,
  // so the status is 0xC1.
  msg.MakeProgramChange(130, 0, 17);
  EXPECT_EQ(msg.mStatus, 0xC1);
  EXPECT_EQ(msg.mData1, 2);
  EXPECT_EQ(msg.mData2, 0);
  msg.Clear();
  EXPECT_EQ(msg.mStatus, 0);
}
