/*
 * Checks WDL_String's path splitting and its length-limited Set and Append, then IPopupMenu's item
 * insertion, separators, lookups and check marks.
 */
#include <gtest/gtest.h>

#include "platform/framework/editor/IPopupMenu.h"
#include "platform/framework/WDL_String.h"

namespace {

// A preset named after a program file: extension off, then the file part.
TEST(WDL_StringTest, FileNameToPresetName) {
  struct Row {
    const char* path;
    const char* name;
    const char* folder;
  };
  // Only a dot after the last separator starts an extension: "Solo.take.fxp" keeps "Solo.take",
  // and the dot in folder "a.b" is kept. A path with no separator gives an empty folder.
  const Row rows[] = {
      {"C:\\tones\\My Lead.fxp", "My Lead", "C:\\tones"},
      {"/home/u/Solo.take.fxp", "Solo.take", "/home/u"},
      {"/x/a.b/tone", "tone", "/x/a.b"},
      {"plain", "plain", ""},
      {"", "", ""},
  };
  for (const Row& row : rows) {
    WDL_String name(row.path);
    name.RemoveFileExtension();
    EXPECT_STREQ(name.GetFilePart(), row.name) << row.path;
    WDL_String folder(row.path);
    folder.RemoveFilePart();
    EXPECT_STREQ(folder.Get(), row.folder) << row.path;
  }
}

TEST(WDL_StringTest, SetAppendAndLengthLimits) {
  WDL_String text;
  EXPECT_STREQ(text.Get(), "");
  // Length 6 keeps "Crunch", and Append with length 1 adds only "y", giving 7 characters.
  text.Set("Crunch 800", 6);
  text.Append("y!", 1);
  EXPECT_STREQ(text.Get(), "Crunchy");
  EXPECT_EQ(text.GetLength(), 7);
  text.Set(nullptr);
  EXPECT_EQ(text.GetLength(), 0);
}

TEST(IPopupMenuTest, ItemsSeparatorsAndChecks) {
  IPopupMenu menu;
  menu.AddItem("Default");
  menu.AddItem("Save Program...");
  // Inserting at index 1 twice gives Default, Clean, separator, Save Program....
  menu.AddSeparator(1);
  menu.AddItem("Clean", 1);
  EXPECT_EQ(menu.GetNItems(), 4);
  EXPECT_STREQ(menu.GetItemText(1), "Clean");
  EXPECT_TRUE(menu.GetItem(2)->GetIsSeparator());
  EXPECT_FALSE(menu.GetItem(2)->GetEnabled());
  EXPECT_STREQ(menu.GetItemText(3), "Save Program...");
  // An index past the last item gives null.
  EXPECT_EQ(menu.GetItem(4), nullptr);
  menu.CheckItem(0, true);
  // CheckItemAlone also clears the check set on item 0.
  menu.CheckItemAlone(3);
  EXPECT_FALSE(menu.IsItemChecked(0));
  EXPECT_TRUE(menu.IsItemChecked(3));
  EXPECT_EQ(menu.GetChosenItemIdx(), -1);
}

}  // namespace
