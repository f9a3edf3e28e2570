/*
 * Checks a single-line text editing model that is driven by key and character strokes. Each table
 * row builds a TextField from its starting text, with or without all of it selected. It replays
 * the strokes through OnKey or OnChar, then compares the resulting text, the caret and what the
 * last stroke answered. The caret counts bytes of UTF-8, so a multibyte code point moves it by
 * more than one. A second test checks that a field starts all selected with the caret after its
 * last byte, and that empty text starts with nothing selected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/winapi/TextField.h"
#include "platform/winapi/WinUser.h"

namespace {

using winapi::TextField;

// A key (WM_KEYDOWN) or a character typed (WM_CHAR), as an edit control
// hands them on.
struct Stroke {
  // A nonzero key makes the stroke a key press for OnKey; zero makes it a typed character for
  // OnChar.
  WPARAM key;
  char32_t typed;
};

Stroke Key(WPARAM key) { return {key, 0}; }
// The key stays zero, and that is what sends the stroke to OnChar in the loop below.
Stroke Typed(char32_t c) { return {0, c}; }
// Backspace arrives as a typed control character through OnChar, not as a virtual key.
const Stroke kBackspace = Typed(0x08);

struct EditCase {
  const char* name;
  const char* start;
  bool selectAll;
  std::vector<Stroke> strokes;
  const char* expected;
  // A byte offset into the UTF-8 text, so 'a' followed by a three-byte character puts the caret at
  // 1 + 3 = 4.
  size_t caret;
  bool lastChanged;  // what the last stroke answered
};

// clang-format off
// name                           start   select  strokes                                          text     caret changed
const EditCase kCases[] = {
    {"typing replaces selection", "5.0",  true,  {Typed('7')},                                    "7",     1, true},
    {"backspace clears selection","abc",  true,  {kBackspace},                                    "",      0, true},
    {"delete clears selection",   "abc",  true,  {Key(VK_DELETE)},                                "",      0, true},
    {"end keeps text",            "abc",  true,  {Key(VK_END), kBackspace},                       "ab",    2, true},
    {"left leaves at start",      "abc",  true,  {Key(VK_LEFT), Typed('x')},                      "xabc",  1, true},
    {"right leaves at end",       "abc",  true,  {Key(VK_RIGHT), Typed('x')},                     "abcx",  4, true},
    {"insert in the middle",      "abc",  false, {Key(VK_LEFT), Key(VK_LEFT), Typed('Z')},        "aZbc",  2, true},
    {"home then delete",          "abc",  false, {Key(VK_HOME), Key(VK_DELETE)},                  "bc",    0, true},
    {"delete at end",             "abc",  false, {Key(VK_DELETE)},                                "abc",   3, false},
    {"backspace at start",        "abc",  false, {Key(VK_HOME), kBackspace},                      "abc",   0, false},
    {"left at start",             "abc",  false, {Key(VK_HOME), Key(VK_LEFT)},                    "abc",   0, false},
    {"backspace in empty",        "",     true,  {kBackspace},                                    "",      0, false},
    {"typing into empty",         "",     true,  {Typed('1'), Typed('2')},                        "12",    2, true},
    {"keys and characters typing nothing", "ab", false, {Key(VK_TAB), Typed('\r'), Typed(0x1B)},  "ab",    2, false},
    {"a character beyond ASCII",  "a",    false, {Typed(U'\u20AC')},                              "a\xe2\x82\xac", 4, true},
    {"backspace whole code point","a\xc3\xa9", false, {kBackspace},                               "a",     1, true},
    {"caret steps over code point","\xc3\xa9" "a", false, {Key(VK_HOME), Key(VK_RIGHT), Typed('x')}, "\xc3\xa9xa", 3, true},
    {"delete whole code point",   "\xe2\x82\xac" "b", false, {Key(VK_HOME), Key(VK_DELETE)},      "b",     0, true},
};
// clang-format on

TEST(TextFieldTest, EditsByKeyAndCharacter) {
  // Each case gets a fresh field, so no row sees another row's text, caret or selection.
  for (const EditCase& c : kCases) {
    TextField field(c.start, c.selectAll);
    bool changed = false;
    for (const Stroke& stroke : c.strokes) {
      // Only the last stroke's answer is kept, because each stroke overwrites it. Earlier strokes
      // may answer either way without failing the case.
      changed = stroke.key ? field.OnKey(stroke.key) : field.OnChar(stroke.typed);
    }
    EXPECT_EQ(field.Text(), c.expected) << c.name;
    EXPECT_EQ(field.Caret(), c.caret) << c.name;
    EXPECT_EQ(changed, c.lastChanged) << c.name;
    // Every case that starts all selected clears the selection by typing, deleting or moving the
    // caret, and the others never had one.
    EXPECT_FALSE(field.AllSelected()) << c.name;
  }
}

TEST(TextFieldTest, StartsSelectedWithTheCaretAtTheEnd) {
  const TextField field("5.0 dB", true);
  EXPECT_TRUE(field.AllSelected());
  // 6 is the byte length of the six-character start text, so the caret sits after its end.
  EXPECT_EQ(field.Caret(), 6u);
  EXPECT_FALSE(TextField("", true).AllSelected()) << "nothing to select";
}

}  // namespace
