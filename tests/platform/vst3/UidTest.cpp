/*
 * Checks how the four-word interface ids turn into sixteen raw bytes and hex text. Also checks
 * that comparison covers every byte and rejects null on either side.
 */
#include <gtest/gtest.h>

#include "platform/vst3/IComponent.h"
#include "platform/vst3/IEditController.h"
#include "platform/vst3/Uid.h"

using namespace Steinberg;

// Identifiers reach hosts as raw bytes: each word most significant byte first.
TEST(Uid, LaysOutFourWordsInLinuxOrder) {
  struct Row {
    const char* name;
    Uid uid;
    const char* text;
  };
  const Row rows[] = {
      {"FUnknown", FUnknown::iid, "0000000000000000C000000000000046"},
      {"IComponent", Vst::IComponent::iid, "E831FF31F2D54301928EBBEE25697802"},
      {"IEditController", Vst::IEditController::iid, "DCD7BBE37742448DA874AACC979C759E"},
      {"words", Uid(0x01020304, 0xA0B0C0D0, 0x42725678, 0xFFFFFFFF),
       "01020304A0B0C0D042725678FFFFFFFF"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(UidToString(row.uid), row.text) << row.name;
  }
  // These bytes match the IComponent row's text pair by pair, so the text form shows the same byte
  // order that the raw id holds.
  const unsigned char componentBytes[16] = {0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01,
                                            0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02};
  EXPECT_TRUE(SameUid(Vst::IComponent::iid, reinterpret_cast<const char*>(componentBytes)));
}

TEST(Uid, ComparesAllSixteenBytes) {
  const Uid a(1, 2, 3, 4);
  TUID copy;
  CopyUid(a, copy);
  EXPECT_TRUE(SameUid(a, copy));
  // Changing only the last byte must break equality, so the comparison cannot stop early.
  copy[15] = 5;
  EXPECT_FALSE(SameUid(a, copy));
  // A null id never matches, whichever side it is on.
  EXPECT_FALSE(SameUid(a, nullptr));
  EXPECT_FALSE(SameUid(nullptr, a));
}
