// Modal dialogs: DialogBoxParamA's own loop, the disabled owner, EndDialog.

#include "WinapiTestKit.h"

namespace {

constexpr int kApply = 40024;
constexpr int kMainButton = 40100;
// Template id for the owner; kPreferences names the modal dialog's template.
constexpr int kMain = 400;
constexpr int kPreferences = 401;

class ModalDialogTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    main = Open(kMain, kit::Dialog("Main", 200, 100, {kit::Button("Go", kMainButton, 10, 10)}),
                mainScript, GetDesktopWindow());
    ASSERT_TRUE(main);
    ShowWindow(main, SW_SHOW);
    // Registered under kPreferences so DialogBoxParamA can load it by MAKEINTRESOURCE.
    winapi::RegisterDialogTemplate(kPreferences,
                                   kit::Dialog("Preferences", 223, 309,
                                               {kit::DefaultButton("OK", IDOK, 110, 285),
                                                kit::Button("Apply", kApply, 54, 285),
                                                kit::Button("Cancel", IDCANCEL, 166, 285)}));
  }

  // The owner is main; the script's address is the parameter WM_INITDIALOG receives.
  INT_PTR Run(ScriptedDialog& script) {
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(kPreferences), main,
                           &ScriptedDialog::Procedure, reinterpret_cast<LPARAM>(&script));
  }

  ScriptedDialog mainScript;
  HWND main = nullptr;
};

TEST_F(ModalDialogTest, TheUsersAnswerEndsTheDialogWithItsResult) {
  struct Case {
    const char* name;
    std::function<void(HWND)> answer;
    INT_PTR result;
  };
  const Case cases[] = {
      {"Enter", [](HWND d) { winapi::PressKey(d, VK_RETURN); }, IDOK},
      {"a click on OK", [](HWND d) { winapi::Click(GetDlgItem(d, IDOK)); }, IDOK},
      {"Escape", [](HWND d) { winapi::PressKey(d, VK_ESCAPE); }, IDCANCEL},
      {"the close box", [](HWND d) { winapi::ClickCloseBox(d); }, IDCANCEL},
      {"a click on Cancel", [](HWND d) { winapi::Click(GetDlgItem(d, IDCANCEL)); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    ScriptedDialog script(ScriptedDialog::EndOnOkOrCancel());
    // Queued before Run, so it fires once the dialog's own loop is idle and script.window is set.
    winapi::WhenIdle([&] { c.answer(script.window); });
    EXPECT_EQ(c.result, Run(script)) << c.name;
    EXPECT_FALSE(IsWindow(script.window)) << c.name << ": destroyed before the call returns";
    EXPECT_TRUE(IsWindowEnabled(main)) << c.name;
  }
}

TEST_F(ModalDialogTest, TheOwnerIsDisabledAndDeafWhileTheDialogRuns) {
  bool ownerEnabled = true;
  ScriptedDialog script(ScriptedDialog::EndOnOkOrCancel());
  // Clicks, the close box and Enter aimed at the disabled owner; the checks below show none of
  // them reached it.
  winapi::WhenIdle([&] {
    ownerEnabled = IsWindowEnabled(main);
    winapi::Click(GetDlgItem(main, kMainButton));
    winapi::ClickCloseBox(main);
    winapi::PressKey(main, VK_RETURN);
  });
  // Queued after the first, so the dialog ends only once the owner's state is recorded.
  winapi::WhenIdle([&] { winapi::PressKey(script.window, VK_ESCAPE); });
  EXPECT_EQ(IDCANCEL, Run(script));
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(mainScript.commands.empty());
  EXPECT_TRUE(IsWindow(main));
  EXPECT_TRUE(IsWindowEnabled(main));
  // When the owner is enabled again, its button gets back the focus.
  EXPECT_EQ(GetDlgItem(main, kMainButton), GetFocus()) << "the owner has its focus back";
}

TEST_F(ModalDialogTest, StepsAfterEndDialogRunBeforeTheCallReturns) {
  std::vector<std::string> steps;
  ScriptedDialog script([&](HWND window, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_COMMAND || LOWORD(wParam) != kApply) return FALSE;
    // EndDialog only marks the end: the window still exists afterwards and is destroyed before
    // DialogBoxParamA returns 77.
    EndDialog(window, 77);
    steps.push_back(IsWindow(window) ? "ended, still there" : "gone");
    return TRUE;
  });
  winapi::WhenIdle([&] { winapi::Click(GetDlgItem(script.window, kApply)); });
  EXPECT_EQ(77, Run(script));
  steps.push_back("returned");
  EXPECT_EQ((std::vector<std::string>{"ended, still there", "returned"}), steps);
  // WM_DESTROY is the last message the procedure hears.
  EXPECT_EQ(WM_DESTROY, script.messages.back());
}

TEST_F(ModalDialogTest, WmInitDialogCarriesTheCallersParameter) {
  // Static because a lambda converted to DLGPROC cannot capture.
  static LPARAM received = 0;
  received = 0;
  const DLGPROC procedure = [](HWND window, UINT message, WPARAM, LPARAM lParam) -> INT_PTR {
    if (message != WM_INITDIALOG) return FALSE;
    received = lParam;
    EndDialog(window, 5);
    return TRUE;
  };
  // A null module works; the dialog ends from WM_INITDIALOG with 5.
  EXPECT_EQ(5, DialogBoxParamA(nullptr, MAKEINTRESOURCE(kPreferences), main, procedure, 1234));
  EXPECT_EQ(1234, received);
}

TEST_F(ModalDialogTest, AQuitMessageEndsTheDialogAndReachesTheLoopOutside) {
  ScriptedDialog script(ScriptedDialog::EndOnOkOrCancel());
  winapi::WhenIdle([] { PostQuitMessage(3); });
  // WM_QUIT ends the dialog with 0 and is left in the queue with its code 3 for the outer loop.
  EXPECT_EQ(0, Run(script));
  EXPECT_FALSE(IsWindow(script.window));
  MSG message{};
  EXPECT_EQ(FALSE, GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(WM_QUIT, message.message);
  EXPECT_EQ(3u, message.wParam);
}

TEST_F(ModalDialogTest, AMissingTemplateFails) {
  ScriptedDialog script;
  // 499 is not registered: DialogBoxParamA returns -1, and CreateDialogParamA returns null with
  // ERROR_RESOURCE_NAME_NOT_FOUND.
  EXPECT_EQ(-1, DialogBoxParamA(nullptr, MAKEINTRESOURCE(499), main, &ScriptedDialog::Procedure,
                                reinterpret_cast<LPARAM>(&script)));
  EXPECT_EQ(nullptr,
            CreateDialogParamA(nullptr, MAKEINTRESOURCE(499), main, &ScriptedDialog::Procedure, 0));
  EXPECT_EQ(ERROR_RESOURCE_NAME_NOT_FOUND, GetLastError());
  // The failed call leaves the owner enabled.
  EXPECT_TRUE(IsWindowEnabled(main));
}

}  // namespace
