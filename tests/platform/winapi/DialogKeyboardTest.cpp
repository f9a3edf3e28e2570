// The dialog manager's keyboard, and the close box, as a program's message
// loop meets them through IsDialogMessageA.

#include "WinapiTestKit.h"

namespace {

constexpr int kApply = 40024;
constexpr int kSetup = 40022;
constexpr int kMono = 40023;
constexpr int kCombo = 40008;

class DialogKeyboardTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // The tab order of the Preferences dialog: OK, Apply, Cancel, the set-up
    // button, the check box; combo boxes and labels are no tab stops.
    dialog = Open(
        300,
        kit::Dialog(
            "Keys", 223, 309,
            {kit::DefaultButton("OK", IDOK, 110, 285), kit::Button("Apply", kApply, 54, 285),
             kit::Button("Cancel", IDCANCEL, 166, 285), kit::Combo(kCombo, 20, 35),
             kit::Label("Driver Type", 22, 25), kit::Button("ASIO Config...", kSetup, 135, 155),
             kit::CheckBox("Mono Input", kMono, 135, 127)}),
        script);
    ASSERT_TRUE(dialog);
    ShowWindow(dialog, SW_SHOW);
  }

  // Sends the key through the dialog, then drains the queue so the focus and the commands can be
  // read at once.
  void Press(WPARAM key, bool shift = false) {
    winapi::PressKey(dialog, key, shift);
    winapi::RunUntilIdle();
  }
  int FocusId() const {
    const HWND focus = GetFocus();
    // Answers 0 when nothing has the focus; otherwise it is the control's id read through GWL_ID.
    return focus ? GetWindowLongA(focus, GWL_ID) : 0;
  }
  // Keeps only the control ids, dropping the notification codes.
  std::vector<int> Commands() const {
    std::vector<int> ids;
    for (const auto& [id, code] : script.commands) ids.push_back(id);
    return ids;
  }

  ScriptedDialog script;
  HWND dialog = nullptr;
};

TEST_F(DialogKeyboardTest, TabAndShiftTabWalkTheTabStopsRound) {
  EXPECT_EQ(IDOK, FocusId()) << "WM_INITDIALOG answered TRUE: the first tab stop";
  std::vector<int> forward;
  // There are five tab stops, so from OK the sixth Tab wraps round to Apply.
  for (int i = 0; i < 6; ++i) {
    Press(VK_TAB);
    forward.push_back(FocusId());
  }
  EXPECT_EQ((std::vector<int>{kApply, IDCANCEL, kSetup, kMono, IDOK, kApply}), forward);
  std::vector<int> backward;
  for (int i = 0; i < 3; ++i) {
    // Shift+Tab from Apply goes back through OK, then wraps to the check box and the set-up
    // button.
    Press(VK_TAB, true);
    backward.push_back(FocusId());
  }
  EXPECT_EQ((std::vector<int>{IDOK, kMono, kSetup}), backward);

  // Disabled tab stops are passed over; a combo box clicked into is left
  // by Tab for the next tab stop in template order.
  EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
  // With Cancel disabled, Tab from Apply goes straight to the set-up button.
  SetFocus(GetDlgItem(dialog, kApply));
  Press(VK_TAB);
  EXPECT_EQ(kSetup, FocusId());
  // The click opens the combo's list and Escape closes it; the focus stays on the combo, which is
  // not a tab stop.
  winapi::Click(GetDlgItem(dialog, kCombo));
  winapi::PressKey(dialog, VK_ESCAPE);
  winapi::RunUntilIdle();
  ASSERT_EQ(kCombo, FocusId());
  // The combo comes fourth in the template; the label after it takes no stop, so the next stop is
  // the set-up button.
  Press(VK_TAB);
  EXPECT_EQ(kSetup, FocusId());
  // The Escape that closed the list was no IDCANCEL.
  for (const int id : Commands()) EXPECT_EQ(kCombo, id);
}

TEST_F(DialogKeyboardTest, EnterAndEscapeSendOkAndCancel) {
  struct Case {
    const char* name;
    int focus;  // 0: leave it where it is
    WPARAM key;
    int command;
  };
  const Case cases[] = {
      {"Enter on OK", IDOK, VK_RETURN, IDOK},
      {"Enter on the check box: the default button", kMono, VK_RETURN, IDOK},
      {"Enter on a combo box: the default button", kCombo, VK_RETURN, IDOK},
      {"Enter on a push button: that button", kApply, VK_RETURN, kApply},
      {"Escape anywhere", kMono, VK_ESCAPE, IDCANCEL},
  };
  for (const Case& c : cases) {
    // Cleared per case, so each case sees only the commands its own key caused.
    script.commands.clear();
    SetFocus(GetDlgItem(dialog, c.focus));
    Press(c.key);
    EXPECT_EQ(std::vector<int>{c.command}, Commands()) << c.name;
    // Yields -1 when nothing was heard, so a missing command fails the check without indexing an
    // empty vector.
    EXPECT_EQ(BN_CLICKED, script.commands.empty() ? -1 : script.commands[0].second) << c.name;
  }
  // Enter did not toggle the check box it was pressed on.
  EXPECT_EQ(BST_UNCHECKED, SendDlgItemMessageA(dialog, kMono, BM_GETCHECK, 0, 0));
}

TEST_F(DialogKeyboardTest, ADisabledDefaultButtonTakesNoEnter) {
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  SetFocus(GetDlgItem(dialog, kMono));
  Press(VK_RETURN);
  // With the default button disabled, Enter on the check box produces no command at all.
  EXPECT_TRUE(Commands().empty());
}

TEST_F(DialogKeyboardTest, SpaceAndClicksPressButtonsAndToggleTheCheckBox) {
  SetFocus(GetDlgItem(dialog, kMono));
  // Space checks the box; the click that follows unchecks it again.
  Press(VK_SPACE);
  EXPECT_EQ(BST_CHECKED, SendDlgItemMessageA(dialog, kMono, BM_GETCHECK, 0, 0));
  winapi::Click(GetDlgItem(dialog, kMono));
  winapi::Click(GetDlgItem(dialog, kApply));
  winapi::RunUntilIdle();
  EXPECT_EQ(BST_UNCHECKED, SendDlgItemMessageA(dialog, kMono, BM_GETCHECK, 0, 0));
  EXPECT_EQ((std::vector<int>{kMono, kMono, kApply}), Commands());
  EXPECT_EQ(kApply, FocusId()) << "a clicked button takes the focus";

  // A press released off the button is no click.
  SendDlgItemMessageA(dialog, kApply, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  SendDlgItemMessageA(dialog, kApply, WM_LBUTTONUP, 0, MAKELPARAM(5, 500));
  EXPECT_EQ(3u, Commands().size());
}

TEST_F(DialogKeyboardTest, TheCloseBoxBecomesCancelUnlessTheProcedureTakesWmClose) {
  winapi::ClickCloseBox(dialog);
  winapi::RunUntilIdle();
  EXPECT_EQ(std::vector<int>{IDCANCEL}, Commands());

  script.commands.clear();
  // The handler destroys the dialog within WM_CLOSE and returns FALSE for every message.
  script.handler = [](HWND window, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message != WM_CLOSE) return FALSE;
    DestroyWindow(window);
    return FALSE;
  };
  winapi::ClickCloseBox(dialog);
  winapi::RunUntilIdle();
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(Commands().empty()) << "the IDCANCEL posted for a destroyed dialog is never heard";
}

TEST_F(DialogKeyboardTest, MnemonicsClickButtonsTickBoxesAndLeadPastLabels) {
  constexpr int kName = 40030;
  ScriptedDialog mnemonicScript;
  const HWND keys = Open(
      302,
      kit::Dialog("Mnemonics", 200, 100,
                  {kit::DefaultButton("OK", IDOK, 10, 80), kit::Button("&Apply", kApply, 70, 80),
                   kit::CheckBox("&Mono Input", kMono, 10, 60), kit::Label("&Name", 10, 10),
                   kit::Edit(kName, 50, 10)}),
      mnemonicScript);
  ShowWindow(keys, SW_SHOW);
  const auto press = [&](WPARAM key, bool alt = false) {
    winapi::PressKey(keys, key, false, false, alt);
    winapi::RunUntilIdle();
  };
  // The focus starts on OK, so a bare 'A' clicks Apply and 'M' ticks Mono Input.
  press('A');
  press('M');
  EXPECT_EQ(BST_CHECKED, SendDlgItemMessageA(keys, kMono, BM_GETCHECK, 0, 0));
  // The label's mnemonic passes the focus on to the control after it, the edit.
  press('N');
  EXPECT_EQ(GetDlgItem(keys, kName), GetFocus()) << "past the label to the edit";
  // With the edit focused, a bare 'A' is typed as "a" and no longer clicks Apply.
  press('A');
  EXPECT_EQ("a", TextOf(GetDlgItem(keys, kName))) << "an edit takes the letters typed";
  // With Alt, 'A' still clicks Apply from inside the edit; 'Q' matches no mnemonic.
  press('A', true);
  press('Q', true);
  std::vector<int> heard;
  for (const auto& [id, code] : mnemonicScript.commands) {
    // The "a" typed adds an EN_CHANGE, which is left out so only the clicks are compared.
    if (code != EN_CHANGE) heard.push_back(id);
  }
  EXPECT_EQ((std::vector<int>{kApply, kMono, kApply}), heard);
}

TEST_F(DialogKeyboardTest, IsDialogMessageLeavesOtherWindowsMessagesAlone) {
  ScriptedDialog otherScript;
  const HWND other = Open(301, kit::Dialog("Other", 100, 100, {}), otherScript);
  MSG message{};
  message.hwnd = other;
  message.message = WM_KEYDOWN;
  message.wParam = VK_ESCAPE;
  // The message belongs to another window, so this dialog answers FALSE and leaves it alone.
  EXPECT_FALSE(IsDialogMessageA(dialog, &message));
  EXPECT_TRUE(Commands().empty());
  // Given to its own dialog, the same Escape becomes that dialog's IDCANCEL.
  EXPECT_TRUE(IsDialogMessageA(other, &message));
  ASSERT_EQ(1u, otherScript.commands.size());
  EXPECT_EQ(IDCANCEL, otherScript.commands[0].first);
}

}  // namespace
