// Drop-down list combo boxes: their messages, and what a user's choice sends.

#include <cstring>

#include "WinapiTestKit.h"

namespace {

constexpr int kCombo = 40008;
constexpr int kOther = 40009;

class ComboBoxTest : public ModelTest {
 protected:
  // Opens the dialog with the ScriptedDialog, which records each notification as a (control, code)
  // pair in script.commands; SelChanges and the order checks read those pairs. ASSERT_TRUE ends
  // the test at once if no dialog came back.
  void SetUp() override {
    ModelTest::SetUp();
    dialog = Open(200,
                  kit::Dialog("Combo", 200, 150,
                              {kit::DefaultButton("OK", IDOK, 10, 120), kit::Combo(kCombo, 10, 10),
                               kit::Combo(kOther, 10, 40, 100, 40)}),
                  script);
    ASSERT_TRUE(dialog);
    ShowWindow(dialog, SW_SHOW);
  }

  // Targets kCombo unless another id is given, and returns the raw LRESULT so callers can compare
  // it with CB_ERR or CB_OKAY.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, int id = kCombo) {
    return SendDlgItemMessageA(dialog, id, message, wParam, lParam);
  }
  void Add(const char* text, int id = kCombo) {
    Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text), id);
  }
  // Reads the selection in two steps, CB_GETCURSEL for the index and then CB_GETLBTEXT for its
  // text, and answers "(none)" when the index is CB_ERR.
  std::string Selected(int id = kCombo) {
    const LRESULT index = Send(CB_GETCURSEL, 0, 0, id);
    if (index == CB_ERR) return "(none)";
    // Zeroed so the result ends in a terminator even if nothing is written; entries are assumed
    // shorter than 256 bytes.
    char text[256] = {};
    Send(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text), id);
    return text;
  }
  int SelChanges(int id = kCombo) const {
    int count = 0;
    // Adds one per pair from this control whose code is CBN_SELCHANGE, counting the bool as 0 or
    // 1; script.commands is never cleared in this fixture, so the total covers the whole test so
    // far.
    for (const auto& [control, code] : script.commands)
      count += control == id && code == CBN_SELCHANGE;
    return count;
  }

  ScriptedDialog script;
  HWND dialog = nullptr;
};

TEST_F(ComboBoxTest, ListMessages) {
  EXPECT_EQ(CB_ERR, Send(CB_GETCURSEL));
  EXPECT_EQ(0, Send(CB_GETCOUNT));
  // CB_ADDSTRING answers the index the new entry took: 0 for the first, 1 for the second.
  EXPECT_EQ(0, Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("32")));
  EXPECT_EQ(1, Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Default Device")));
  EXPECT_EQ(2, Send(CB_GETCOUNT));
  // "Default Device" has 14 characters, and the length excludes the terminator; index 2 lies past
  // the two entries, so the answer is CB_ERR.
  EXPECT_EQ(14, Send(CB_GETLBTEXTLEN, 1));
  EXPECT_EQ(CB_ERR, Send(CB_GETLBTEXTLEN, 2));
  char text[32];
  // Filling the buffer with '#' shows how far the copy went: 14 characters plus the terminator at
  // text[14] leave text[15] untouched.
  std::memset(text, '#', sizeof text);
  EXPECT_EQ(14, Send(CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text)));
  EXPECT_STREQ("Default Device", text);
  EXPECT_EQ('#', text[15]);
  EXPECT_EQ(CB_ERR, Send(CB_GETLBTEXT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));

  EXPECT_EQ(1, Send(CB_SETCURSEL, 1));
  EXPECT_EQ(1, Send(CB_GETCURSEL));
  // -1 or a position past the end leaves no selection.
  EXPECT_EQ(CB_ERR, Send(CB_SETCURSEL, 2));
  EXPECT_EQ(CB_ERR, Send(CB_GETCURSEL));
  // Selects entry 0 again so that the -1 below has a selection to clear.
  Send(CB_SETCURSEL, 0);
  EXPECT_EQ(CB_ERR, Send(CB_SETCURSEL, static_cast<WPARAM>(-1)));
  EXPECT_EQ(CB_ERR, Send(CB_GETCURSEL));
  EXPECT_EQ(0, SelChanges()) << "a program's own selection notifies nobody";

  Send(CB_SETCURSEL, 1);
  // The selected entry's text becomes the combo's own window text.
  EXPECT_EQ("Default Device", TextOf(GetDlgItem(dialog, kCombo)));
  EXPECT_EQ(CB_OKAY, Send(CB_RESETCONTENT));
  EXPECT_EQ(0, Send(CB_GETCOUNT));
  EXPECT_EQ(CB_ERR, Send(CB_GETCURSEL));
}

TEST_F(ComboBoxTest, FindStringExactMatchesWholeTextsWithoutCaseFromAfterTheStart) {
  // The indexes are 0 "off", 1 "Keyboard", 2 "keyboard", 3 "Keyboard 2", 4 "OFF".
  for (const char* entry : {"off", "Keyboard", "keyboard", "Keyboard 2", "OFF"}) Add(entry);
  struct Case {
    int start;
    const char* text;
    LRESULT found;
  };
  // For example, {2, "keyboard", 1} checks 3 (not a whole match), then 4 and 0, wraps, and meets
  // "Keyboard" at 1. {0, "off", 4} reaches "OFF" at 4 before entry 0, which is checked last.
  const Case cases[] = {
      {-1, "keyboard", 1},                        // the first, whatever its case
      {-1, "KEYBOARD", 1},   {1, "keyboard", 2},  // the search starts after start
      {2, "keyboard", 1},                         // and wraps round to the top
      {-1, "Key", CB_ERR},                        // whole texts only
      {-1, "Keyboard 2", 3}, {4, "off", 0},       // from the last entry round to the first
      {0, "off", 4},         {17, "off", 0},      // a start outside the list searches it all
      {-1, "", CB_ERR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.found, Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(c.start),
                            reinterpret_cast<LPARAM>(c.text)))
        << c.start << " " << c.text;
  }
  // An empty list has nothing to match.
  Send(CB_RESETCONTENT);
  EXPECT_EQ(CB_ERR,
            Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("off")));
}

TEST_F(ComboBoxTest, ChoosingAnEntryClosesTheListThenSendsSelChange) {
  for (const char* entry : {"16", "32", "64"}) Add(entry);
  Send(CB_SETCURSEL, 1);
  // Simulates a user opening the list and picking entry 2. RunUntilIdle delivers the posted
  // messages before anything is checked.
  winapi::ChooseComboItem(GetDlgItem(dialog, kCombo), 2);
  winapi::RunUntilIdle();
  EXPECT_EQ("64", Selected());
  ASSERT_EQ(1, SelChanges());
  // Opened, closed, then the change, so that the parent sees the list gone.
  std::vector<int> codes;
  for (const auto& [control, code] : script.commands) {
    if (control == kCombo) codes.push_back(code);
  }
  EXPECT_EQ((std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}), codes);
  // After the choice the list is closed and the focus is on the combo itself.
  EXPECT_FALSE(Send(CB_GETDROPPEDSTATE));
  EXPECT_EQ(GetDlgItem(dialog, kCombo), GetFocus());

  // Picking the entry already selected tells the parent again.
  winapi::ChooseComboItem(GetDlgItem(dialog, kCombo), 2);
  winapi::RunUntilIdle();
  EXPECT_EQ(2, SelChanges());
}

TEST_F(ComboBoxTest, ALongListScrollsToTheEntryChosen) {
  // 40 units tall: room for one row of the list under the field.
  for (int i = 0; i < 17; ++i) Add(std::to_string(i).c_str(), kOther);
  // Picking the last of 17 entries, then entry 3, makes the list scroll both down and back up.
  winapi::ChooseComboItem(GetDlgItem(dialog, kOther), 16);
  winapi::RunUntilIdle();
  EXPECT_EQ("16", Selected(kOther));
  winapi::ChooseComboItem(GetDlgItem(dialog, kOther), 3);
  winapi::RunUntilIdle();
  EXPECT_EQ("3", Selected(kOther));
  EXPECT_EQ(2, SelChanges(kOther));
}

TEST_F(ComboBoxTest, ClosingTheListWithoutAChoiceChangesNothing) {
  for (const char* entry : {"16", "32", "64"}) Add(entry);
  // Entry 0 ("16") is selected; every way of closing must leave it so.
  Send(CB_SETCURSEL, 0);
  const HWND combo = GetDlgItem(dialog, kCombo);
  struct Way {
    const char* name;
    std::function<void()> close;
  };
  const Way ways[] = {
      {"Escape", [&] { winapi::PressKey(dialog, VK_ESCAPE); }},
      {"a click outside", [&] { winapi::ClickAt(dialog, 380, 10); }},
      {"a click on the field", [&] { winapi::Click(combo); }},
  };
  // Each round opens the list with a click and stops the test if it did not open, then closes it
  // one way and checks the list is closed and the selection kept.
  for (const Way& way : ways) {
    winapi::Click(combo);
    winapi::RunUntilIdle();
    ASSERT_TRUE(Send(CB_GETDROPPEDSTATE)) << way.name;
    way.close();
    winapi::RunUntilIdle();
    EXPECT_FALSE(Send(CB_GETDROPPEDSTATE)) << way.name;
    EXPECT_EQ("16", Selected()) << way.name;
  }
  EXPECT_EQ(0, SelChanges());
  // Escape went to the open list, not to the dialog as IDCANCEL.
  EXPECT_TRUE(IsWindow(dialog));
  for (const auto& [control, code] : script.commands) EXPECT_NE(IDCANCEL, control);
}

TEST_F(ComboBoxTest, KeysMoveTheSelectionOfAClosedComboAndOfAnOpenList) {
  for (const char* entry : {"DirectSound", "ASIO", "JACK"}) Add(entry);
  Send(CB_SETCURSEL, 0);
  const HWND combo = GetDlgItem(dialog, kCombo);
  SetFocus(combo);
  // The keys go through the dialog while the combo has the focus. Down moves the selection to the
  // next entry and notifies.
  winapi::PressKey(dialog, VK_DOWN);
  winapi::RunUntilIdle();
  EXPECT_EQ("ASIO", Selected());
  EXPECT_EQ(1, SelChanges());
  // 'J' selects the one entry that begins with J.
  winapi::PressKey(dialog, 'J');
  winapi::RunUntilIdle();
  EXPECT_EQ("JACK", Selected());
  EXPECT_EQ(2, SelChanges());

  // Open: the keys move the hover only, Enter chooses and is no IDOK.
  winapi::PressKey(dialog, VK_F4);
  // Two Ups from JACK (2) move the hover to DirectSound (0), while the selection stays on JACK.
  winapi::PressKey(dialog, VK_UP);
  winapi::PressKey(dialog, VK_UP);
  winapi::RunUntilIdle();
  EXPECT_EQ("JACK", Selected());
  // Enter commits the hovered entry, and that is the third change.
  winapi::PressKey(dialog, VK_RETURN);
  winapi::RunUntilIdle();
  EXPECT_EQ("DirectSound", Selected());
  EXPECT_EQ(3, SelChanges());
  for (const auto& [control, code] : script.commands) EXPECT_NE(IDOK, control);
}

TEST_F(ComboBoxTest, ADisabledComboTakesNoClick) {
  Add("one");
  // The disabled combo must ignore the click; once enabled again, the same click opens the list.
  EnableWindow(GetDlgItem(dialog, kCombo), FALSE);
  winapi::Click(GetDlgItem(dialog, kCombo));
  winapi::RunUntilIdle();
  EXPECT_FALSE(Send(CB_GETDROPPEDSTATE));
  EnableWindow(GetDlgItem(dialog, kCombo), TRUE);
  winapi::Click(GetDlgItem(dialog, kCombo));
  winapi::RunUntilIdle();
  EXPECT_TRUE(Send(CB_GETDROPPEDSTATE));
  // Disabling it closes the list.
  EnableWindow(GetDlgItem(dialog, kCombo), FALSE);
  EXPECT_FALSE(Send(CB_GETDROPPEDSTATE));
}

}  // namespace
