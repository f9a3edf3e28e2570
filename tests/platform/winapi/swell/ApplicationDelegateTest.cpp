// The application around a program: what the program hears, in which order,
// for a launch, menu commands, keys, modal runs and each way to the end.

#include <signal.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ScriptedProgram.h"
#include "TempFolder.h"
#include "WinapiTestKit.h"
#include "platform/winapi/MenuTable.h"
#include "platform/winapi/MessageQueue.h"
#include "platform/winapi/swell/ApplicationDelegate.h"
#include "platform/winapi/swell/MenuBarWindowBehavior.h"
#include "platform/winapi/swell/Swell.h"

namespace {

// The scripted application's command ids, 40006 and 40007; they appear in heard after the command
// code, as in "153:40006".
constexpr UINT kPreferences = ScriptedProgram::kPreferences;
constexpr UINT kQuit = ScriptedProgram::kQuit;
// The check box's control id, read back with BM_GETCHECK in KeysGoToTheProgramFirst.
constexpr int kMono = 40023;

using Heard = ScriptedProgram::Heard;

// A window with one check box, made from records.
const SwellControl kCheckBox{"__SWELL_CHECKBOX", 0, "Mono", kMono, 10, 10, 60, 20, 0};

// Builder for gWindowRecord: prepares generation into view with SWELL_MakeSetCurParms, then
// generates the single check-box record.
void BuildCheckBox(HWND view, int /*flags*/) {
  SWELL_MakeSetCurParms(1, 1, 0, 0, view, false, false);
  SWELL_GenerateDialogFromList(&kCheckBox, 1);
}

// Resource id 1, titled Main; the client area is expected to stay 200 by 100 after a menu is set
// on it.
SwellDialogResource gWindowRecord{
    1, "Main", kSwellFlipped | kSwellNoSizeToFit, &BuildCheckBox, 200, 100, nullptr};

// Answers only WM_INITDIALOG and never ends the dialog, so in the SIGTERM case it ends from
// outside, with 0.
INT_PTR CALLBACK Modal(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class ApplicationDelegateTest : public ModelTest {
 protected:
  // A fresh ApplicationDelegate around the script's application on each call, so each case within
  // a test starts again from the launch.
  int Run(const std::vector<std::string>& files = {}) {
    return swell::ApplicationDelegate(script.Application()).Run(files);
  }
  // The menu bar window, found by class; null once the application has ended.
  static HWND Bar() { return FindWindowA(swell::MenuBarWindowBehavior::kClassName, nullptr); }
  static bool QueueIsEmpty() {
    MSG message{};
    // TryGet takes a message out if one is there, so the check consumes it; it is used only at the
    // end of a test.
    return !winapi::MessageQueue::ForCurrentThread().TryGet(message);
  }
  // A main window as the program makes it: shown, its commands and its close
  // box end it, and its end asks the application to end.
  HWND OpenMain() {
    // Close box and Quit both destroy the window. WM_DESTROY records itself, clears main so later
    // handlers skip it, and posts the quit that ends the application.
    mainScript.handler = [this](HWND window, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
      const bool quit = message == WM_CLOSE || (message == WM_COMMAND && LOWORD(wParam) == kQuit);
      if (quit) DestroyWindow(window);
      if (message == WM_DESTROY) {
        heard.push_back("WM_DESTROY");
        main = nullptr;
        SWELL_PostQuitMessage(window);
      }
      return message == WM_INITDIALOG || quit;
    };
    main = SWELL_CreateDialog(&gWindowRecord, 1, nullptr, &ScriptedDialog::Procedure,
                              reinterpret_cast<LPARAM>(&mainScript));
    ShowWindow(main, SW_SHOW);
    return main;
  }

  // Built with the fixture, so it is the ScriptedProgram the application calls; heard and program
  // are references into it, so tests read and script it directly.
  ScriptedProgram script;
  // What the program hears, and its answers.
  Heard& heard = script.heard;
  std::function<INT_PTR(int, UINT_PTR)>& program = script.answer;
  ScriptedDialog mainScript;
  HWND main = nullptr;
};

std::string ItemText(HMENU menu, UINT position) {
  char text[64] = {};
  MENUITEMINFO info{};
  info.fMask = MIIM_STRING | MIIM_ID;
  info.dwTypeData = text;
  info.cch = sizeof text;
  if (!GetMenuItemInfo(menu, position, TRUE, &info)) return "<none>";
  return std::string(text) + (info.wID ? "=" + std::to_string(info.wID) : "");
}

TEST_F(ApplicationDelegateTest, ALaunchAMenuCommandAndAQuit) {
  std::vector<std::string> menu;
  program = [&](int message, UINT_PTR) -> INT_PTR {
    if (message == kAppLoad) {
      // The application's menu bar exists from the first message on.
      const HMENU bar = SWELL_GetCurrentMenu();
      const HMENU items = GetSubMenu(bar, 0);
      menu.push_back(ItemText(bar, 0));
      for (int i = 0; i < GetMenuItemCount(items); ++i) menu.push_back(ItemText(items, i));
    }
    // The pick is deferred to idle so it comes after the launch; the command it produces makes the
    // program post the quit.
    if (message == kAppLoaded) winapi::WhenIdle([] { winapi::PickMenuItem(Bar(), kPreferences); });
    if (message == kAppCommand) SWELL_PostQuitMessage(nullptr);
    return 0;
  };
  EXPECT_EQ(0, Run());
  // The pick is heard as the command with 40006, then "4" and "3", the pair every ending produces.
  EXPECT_EQ(ScriptedProgram::LaunchThen({"153:40006", "4", "3"}), heard);
  EXPECT_EQ((std::vector<std::string>{"Axe", "About Axe=40005", "", "Preferences...=40006", "",
                                      "Quit Axe=40007"}),
            menu);
  EXPECT_EQ(nullptr, Bar());
  EXPECT_EQ(nullptr, SWELL_GetCurrentMenu()) << "no application, no menu bar";
  EXPECT_TRUE(QueueIsEmpty());
}

TEST_F(ApplicationDelegateTest, FilesOrTheUntitledQuestionComeBeforeLaunchingEnds) {
  struct Case {
    std::vector<std::string> files;
    INT_PTR openUntitled;
    Heard heard;
  };
  // Each file gives one "80:" entry in place of "82"; answering 1 to kAppShouldOpenUntitled adds
  // "81" before "2".
  const Case cases[] = {
      {{"a.txt", "b.wav"}, 1, {"1", "80:a.txt", "80:b.wav", "2", "4096:1", "4", "3"}},
      {{}, 0, {"1", "82", "2", "4096:1", "4", "3"}},
      {{}, 1, {"1", "82", "81", "2", "4096:1", "4", "3"}},
  };
  for (const Case& c : cases) {
    heard.clear();
    // Captures c by reference and is replaced on each pass, so each case gives its own
    // openUntitled answer.
    program = [&](int message, UINT_PTR) -> INT_PTR {
      if (message == kAppLoaded) SWELL_PostQuitMessage(nullptr);
      return message == kAppShouldOpenUntitled ? c.openUntitled : 0;
    };
    Run(c.files);
    EXPECT_EQ(c.heard, heard);
  }
}

TEST_F(ApplicationDelegateTest, TheEntryRunsUnseenWithoutADisplayAndTakesFilesFromItsArguments) {
  // With DISPLAY unset, the application runs without an X display.
  const ScopedEnv noDisplay("DISPLAY", nullptr);
  program = [](int message, UINT_PTR) -> INT_PTR {
    if (message == kAppLoaded) SWELL_PostQuitMessage(nullptr);
    return 0;
  };
  char name[] = "axe";
  // The -psn_ argument does not appear in heard; only song.wav is opened.
  char option[] = "-psn_0_123";
  char file[] = "song.wav";
  char* argv[] = {name, option, file, nullptr};
  EXPECT_EQ(0, SWELL_ApplicationMain(3, argv, script.Application()));
  EXPECT_EQ((Heard{"1", "80:song.wav", "2", "4096:1", "4", "3"}), heard);
}

TEST_F(ApplicationDelegateTest, TheProgramMayKeepTheApplicationRunning) {
  int asked = 0;
  program = [&](int message, UINT_PTR) -> INT_PTR {
    if (message == kAppLoaded) SWELL_PostQuitMessage(nullptr);
    // The first termination request is refused by returning 1, with a new quit scheduled for idle:
    // hence two "4" entries and a single "3".
    if (message == kAppMayTerminate && ++asked == 1) {
      winapi::WhenIdle([] { SWELL_PostQuitMessage(nullptr); });
      return 1;
    }
    // Asking once more while it terminates changes nothing.
    if (message == kAppDestroy) SWELL_PostQuitMessage(nullptr);
    return 0;
  };
  Run();
  EXPECT_EQ(ScriptedProgram::LaunchThen({"4", "4", "3"}), heard);
  // Posting quit again from kAppDestroy must leave no quit message behind.
  EXPECT_TRUE(QueueIsEmpty()) << "no quit message left behind";
}

TEST_F(ApplicationDelegateTest, EveryWayToTheEndEndsOnce) {
  struct Case {
    const char* name;
    std::function<void(HWND main)> act;
    Heard end;
  };
  // Signals and closing the bar end the application first, so "4" and "3" come before WM_DESTROY,
  // which kAppDestroy then causes by destroying main.
  const Case cases[] = {
      {"the main window's close box",
       [](HWND window) { winapi::ClickCloseBox(window); },
       {"WM_DESTROY", "4", "3"}},
      {"Quit in the menu bar",
       [](HWND) { winapi::PickMenuItem(Bar(), kQuit); },
       {"153:40007", "WM_DESTROY", "4", "3"}},
      {"SIGTERM", [](HWND) { raise(SIGTERM); }, {"4", "3", "WM_DESTROY"}},
      {"SIGINT", [](HWND) { raise(SIGINT); }, {"4", "3", "WM_DESTROY"}},
      {"SIGHUP", [](HWND) { raise(SIGHUP); }, {"4", "3", "WM_DESTROY"}},
      {"closing the menu bar",
       [](HWND) { winapi::ClickCloseBox(Bar()); },
       {"4", "3", "WM_DESTROY"}},
      {"SIGTERM while a dialog box runs",
       [this](HWND window) {
         // The signal is raised inside the modal loop of SWELL_DialogBox, which returns 0 before
         // the end messages are heard.
         winapi::WhenIdle([] { raise(SIGTERM); });
         const INT_PTR result = SWELL_DialogBox(&gWindowRecord, 1, window, &Modal, 0);
         heard.push_back("the dialog box ended with " + std::to_string(result));
       },
       {"the dialog box ended with 0", "4", "3", "WM_DESTROY"}},
  };
  for (const Case& c : cases) {
    heard.clear();
    // Commands are forwarded to main as WM_COMMAND, so Quit closes it through OpenMain's handler;
    // kAppDestroy destroys main only if it still exists.
    program = [&](int message, UINT_PTR parameter) -> INT_PTR {
      if (message == kAppLoaded) {
        OpenMain();
        winapi::WhenIdle([&] { c.act(main); });
      }
      if (message == kAppCommand && main) SendMessage(main, WM_COMMAND, LOWORD(parameter), 0);
      if (message == kAppDestroy && main) DestroyWindow(main);
      return 0;
    };
    Run();
    EXPECT_EQ(ScriptedProgram::LaunchThen(c.end), heard) << c.name;
    EXPECT_EQ(nullptr, main) << c.name;
    EXPECT_TRUE(QueueIsEmpty()) << c.name;
  }
  // After all cases, each of the three signals must have its default disposition again.
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction action {};
    sigaction(number, nullptr, &action);
    EXPECT_EQ(SIG_DFL, action.sa_handler) << strsignal(number) << ": the handler is put back";
  }
}

// Under nohup a hang-up leaves the application running, and ignored.
TEST_F(ApplicationDelegateTest, AHangUpIgnoredFromTheStartLeavesTheApplicationRunning) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  // SIGHUP is ignored before Run, and the former action is kept in before.
  sigaction(SIGHUP, &ignore, &before);
  program = [&](int message, UINT_PTR parameter) -> INT_PTR {
    if (message == kAppLoaded) {
      OpenMain();
      winapi::WhenIdle([] { raise(SIGHUP); });
      winapi::WhenIdle([this] { heard.push_back("still running"); });
      winapi::WhenIdle([this] { winapi::PickMenuItem(Bar(), kQuit); });
    }
    if (message == kAppCommand && main) SendMessage(main, WM_COMMAND, LOWORD(parameter), 0);
    if (message == kAppDestroy && main) DestroyWindow(main);
    return 0;
  };
  Run();
  struct sigaction after {};
  // Restores the former action and reads back the one in place: still SIG_IGN, so the application
  // left the ignored hang-up ignored.
  sigaction(SIGHUP, &before, &after);
  EXPECT_EQ(ScriptedProgram::LaunchThen({"still running", "153:40007", "WM_DESTROY", "4", "3"}),
            heard);
  EXPECT_EQ(SIG_IGN, after.sa_handler);
}

TEST_F(ApplicationDelegateTest, KeysGoToTheProgramFirst) {
  // takes is the answer to kAppKeyEvent: 1 keeps Space from reaching the check box, 0 lets it
  // toggle the box.
  for (const INT_PTR takes : {0, 1}) {
    heard.clear();
    LRESULT checked = -1;
    program = [&](int message, UINT_PTR) -> INT_PTR {
      if (message == kAppLoaded) {
        OpenMain();
        winapi::WhenIdle([&] { winapi::PressKey(main, VK_SPACE); });
        winapi::WhenIdle([&] {
          checked = SendDlgItemMessageA(main, kMono, BM_GETCHECK, 0, 0);
          SWELL_PostQuitMessage(nullptr);
        });
      }
      return message == kAppKeyEvent ? takes : 0;
    };
    Run();
    // "256:32" is the key event, printed with VK_SPACE's wParam, 32.
    EXPECT_EQ(ScriptedProgram::LaunchThen({"256:32", "4", "3"}), heard);
    EXPECT_EQ(takes ? BST_UNCHECKED : BST_CHECKED, checked) << "taken: " << takes;
  }
}

TEST_F(ApplicationDelegateTest, ActivationReachesEveryWindowUnlessTheProgramTakesIt) {
  // A dialog made during kAppLoad should see one WM_ACTIVATEAPP when the program answers 0 to
  // kAppActivation, and none when it answers 1.
  for (const INT_PTR takes : {0, 1}) {
    ScriptedDialog script;
    program = [&](int message, UINT_PTR) -> INT_PTR {
      if (message == kAppLoad) {
        SWELL_CreateDialog(&gWindowRecord, 1, nullptr, &ScriptedDialog::Procedure,
                           reinterpret_cast<LPARAM>(&script));
      }
      if (message == kAppLoaded) SWELL_PostQuitMessage(nullptr);
      return message == kAppActivation ? takes : 0;
    };
    Run();
    const int activations = static_cast<int>(
        std::count(script.messages.begin(), script.messages.end(), WM_ACTIVATEAPP));
    EXPECT_EQ(takes ? 0 : 1, activations);
    // Destroyed by hand, as this dialog does not end the application.
    DestroyWindow(script.window);
  }
}

TEST_F(ApplicationDelegateTest, TheBarShowsTheFrontWindowsMenuAndTheModalMenuInModalRuns) {
  // Menu lists for SWELL_GenerateMenuFromList; 88 and 77 are the commands picked below.
  static const SwellMenuEntry kTools[] = {{"Tune", 88, 0}, {"Nothing", 0, 0}};
  static const SwellMenuEntry kModal[] = {
      {"/.BO^O:Edit", 0, 0}, {"Copy", 77, 0}, {"EN%%%^:", 0, 0}};
  const auto menuFrom = [](const SwellMenuEntry* entries, int count) {
    // A fresh, empty menu from the MenuTable, to be filled from the list.
    const HMENU menu = winapi::MenuTable::Instance().Create().Handle();
    SWELL_GenerateMenuFromList(menu, entries, count);
    return menu;
  };
  const auto shows = [](HMENU menu) {
    // Both the current menu and the bar's own menu must be the given one.
    return SWELL_GetCurrentMenu() == menu && GetMenu(Bar()) == menu;
  };
  std::vector<std::string> steps;
  HMENU own = nullptr;
  HMENU copy = nullptr;
  // Ends on OK or Cancel; here it is ended by EndDialog with 5 when command 77 arrives.
  ScriptedDialog dialog(ScriptedDialog::EndOnOkOrCancel());
  // The program's way: a copy of the application's menu bar with a submenu
  // of its own after the application menu, given to the main window.
  const std::function<void()> giveMainAMenu = [&] {
    own = SWELL_GetCurrentMenu();
    OpenMain();
    copy = SWELL_DuplicateMenu(own);
    MENUITEMINFO tools{};
    tools.fMask = MIIM_TYPE | MIIM_SUBMENU;
    tools.hSubMenu = menuFrom(kTools, 2);
    tools.dwTypeData = const_cast<char*>("Tools");
    // Inserted at position 1, right after the application menu.
    InsertMenuItem(copy, 1, TRUE, &tools);
    SetMenu(main, copy);
    RECT client{};
    GetClientRect(main, &client);
    if (client.right == 200 && client.bottom == 100) steps.push_back("the client area is whole");
  };
  const std::function<void()> runModally = [&] {
    const HMENU modal = menuFrom(kModal, 3);
    // The menu the bar shows during modal runs, the message box below included.
    SWELL_SetDefaultModalWindowMenu(modal);
    winapi::WhenIdle([&, modal] {
      if (shows(modal)) steps.push_back("the bar shows the modal menu");
      winapi::PickMenuItem(Bar(), 77);
    });
    const INT_PTR result = SWELL_DialogBox(&gWindowRecord, 1, main, &ScriptedDialog::Procedure,
                                           reinterpret_cast<LPARAM>(&dialog));
    steps.push_back("ended with " + std::to_string(result));
    if (shows(copy)) steps.push_back("the bar shows the main window's menu again");
    winapi::SetMessageBoxHook([&](HWND, const std::string&, const std::string&, UINT) {
      if (shows(modal)) steps.push_back("the bar shows the modal menu for a message box");
      return IDOK;
    });
    // With the hook set, no message box window is shown; the hook checks which menu the bar shows
    // meanwhile.
    MessageBox(main, "text", "caption", MB_OK);
    DestroyWindow(main);
    // Once main is gone, the current menu is the application's own again.
    if (SWELL_GetCurrentMenu() == own) steps.push_back("the application's own menu");
  };
  const std::function<void()> pickFromIt = [&] {
    if (shows(copy)) steps.push_back("the bar shows the main window's menu");
    winapi::PickMenuItem(Bar(), 0);  // a command 0 goes nowhere
    // Each pick waits for idle, so the previous pick's popup and command have been served first.
    winapi::WhenIdle([&] {
      winapi::PickMenuItem(Bar(), 88);
      winapi::WhenIdle(runModally);
    });
  };
  program = [&](int message, UINT_PTR parameter) -> INT_PTR {
    // Command 77 from the modal menu ends the dialog with 5, which runModally records.
    if (message == kAppCommand && parameter == 77) EndDialog(dialog.window, 5);
    if (message == kAppLoaded) {
      winapi::WhenIdle(giveMainAMenu);
      // The bar follows once the event loop has gone round.
      winapi::WhenIdle([&] {
        PostMessageA(Bar(), WM_NULL, 0, 0);
        winapi::WhenIdle(pickFromIt);
      });
    }
    return 0;
  };
  Run();
  EXPECT_EQ((std::vector<std::string>{
                "the client area is whole", "the bar shows the main window's menu",
                "the bar shows the modal menu", "ended with 5",
                "the bar shows the main window's menu again",
                "the bar shows the modal menu for a message box", "the application's own menu"}),
            steps);
  // Command 0 leaves no trace; only 88 and 77 are heard.
  EXPECT_EQ(ScriptedProgram::LaunchThen({"153:88", "153:77", "WM_DESTROY", "4", "3"}), heard);
}

}  // namespace
