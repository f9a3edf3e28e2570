/*
 * Checks TextField, a one-line editor driven by keys. Each table case starts from a text,
 * optionally all selected, applies its strokes, then checks the text, the caret and whether the
 * last stroke reported a change. Caret positions are byte offsets into UTF-8 text. The code point
 * cases check that Backspace, Delete and the caret treat a multi-byte sequence as one unit.
 */
#include "platform/framework/editor/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gfx::Key;

// A key paired with the text it typed; editing keys type nothing.
struct Stroke {
  Key key;
  std::string typed;
};

// A stroke that only types text.
Stroke Typed(const char* text) { return {Key::kOther, text}; }

struct EditCase {
  const char* name;
  const char* start;
  bool selectAll;
  std::vector<Stroke> strokes;
  const char* expected;
  size_t caret;
  bool lastChanged;  // what the last stroke answered
};

// name                          start   select  strokes                                        text     caret changed
const EditCase kCases[] = {
    {"typing replaces selection", "5.0",  true,  {Typed("7")},                                  "7",     1, true},
    {"backspace clears selection","abc",  true,  {{Key::kBackspace, ""}},                       "",      0, true},
    {"delete clears selection",   "abc",  true,  {{Key::kDelete, ""}},                          "",      0, true},
    {"end keeps text",            "abc",  true,  {{Key::kEnd, ""}, {Key::kBackspace, ""}},      "ab",    2, true},
    {"left leaves at start",      "abc",  true,  {{Key::kLeft, ""}, Typed("x")},                "xabc",  1, true},
    {"right leaves at end",       "abc",  true,  {{Key::kRight, ""}, Typed("x")},               "abcx",  4, true},
    {"insert in the middle",      "abc",  false, {{Key::kLeft, ""}, {Key::kLeft, ""}, Typed("Z")}, "aZbc", 2, true},
    {"home then delete",          "abc",  false, {{Key::kHome, ""}, {Key::kDelete, ""}},        "bc",    0, true},
    {"delete at end",             "abc",  false, {{Key::kDelete, ""}},                          "abc",   3, false},
    {"backspace at start",        "abc",  false, {{Key::kHome, ""}, {Key::kBackspace, ""}},     "abc",   0, false},
    {"left at start",             "abc",  false, {{Key::kHome, ""}, {Key::kLeft, ""}},          "abc",   0, false},
    {"backspace in empty",        "",     true,  {{Key::kBackspace, ""}},                       "",      0, false},
    {"typing into empty",         "",     true,  {Typed("1"), Typed("2")},                      "12",    2, true},
    {"keys typing nothing",       "ab",   false, {{Key::kTab, ""}, {Key::kOther, ""}},          "ab",    2, false},
    {"backspace whole code point","a\xc3\xa9", false, {{Key::kBackspace, ""}},                  "a",     1, true},
    {"caret steps over code point","\xc3\xa9" "a", false, {{Key::kHome, ""}, {Key::kRight, ""}, Typed("x")}, "\xc3\xa9xa", 3, true},
    {"delete whole code point",   "\xe2\x82\xac" "b", false, {{Key::kHome, ""}, {Key::kDelete, ""}}, "b", 0, true},
};

TEST(TextFieldTest, EditsByKey) {
  for (const EditCase& c : kCases) {
    TextField field(c.start, c.selectAll);
    bool changed = false;
    // Only the last stroke's answer is kept, so a case's changed column describes its final
    // stroke.
    for (const Stroke& stroke : c.strokes) changed = field.OnKey(stroke.key, stroke.typed);
    EXPECT_EQ(field.Text(), c.expected) << c.name;
    EXPECT_EQ(field.Caret(), c.caret) << c.name;
    EXPECT_EQ(changed, c.lastChanged) << c.name;
    // Every case expects the selection to be gone by the end, including those that started with
    // all selected.
    EXPECT_FALSE(field.AllSelected()) << c.name;
  }
}

TEST(TextFieldTest, StartsSelectedWithTheCaretAtTheEnd) {
  const TextField field("5.0 dB", true);
  EXPECT_TRUE(field.AllSelected());
  // The caret starts after all six bytes of "5.0 dB".
  EXPECT_EQ(field.Caret(), 6u);
  EXPECT_FALSE(TextField("", true).AllSelected()) << "nothing to select";
}

}  // namespace
