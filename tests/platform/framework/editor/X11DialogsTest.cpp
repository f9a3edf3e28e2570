/*
 * Drives X11Dialogs on a real X display through an XTest driver, playing both host and user. The
 * fixture opens an editor window at a known screen position and builds the dialogs on it. Each
 * test gives WithUser a user's part, which waits for the dialog's window and sends keys, clicks or
 * window changes. It also gives a body that opens a dialog and serves it until its callback
 * answers. Menus, text entry and the file dialog are checked for placement, answers and stacking,
 * and two tests check when the winapi layer's display is attached.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "EditorTestKit.h"
#include "X11TestDriver.h"
#include "platform/framework/editor/X11Dialogs.h"
#include "platform/graphics/X11Window.h"
#include "platform/winapi/DialogBehavior.h"
#include "platform/winapi/FileDialog.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/MessageBoxDialog.h"
#include "platform/winapi/NativeHost.h"
#include "platform/winapi/Resources.h"
#include "platform/winapi/WinUser.h"
#include "tests/platform/winapi/support/SimulatedUser.h"

namespace {

using Geometry = X11TestDriver::Geometry;
using winapi::Look;
using User = std::function<void(X11TestDriver&)>;

// Expected dialog positions are this offset plus the editor-relative rectangle handed to the
// dialog.
constexpr int kEditorX = 200;
constexpr int kEditorY = 150;

class X11DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = X11TestDriver::Open();
    // Without a display that supports XTest every test is skipped rather than failed.
    if (!driver) GTEST_SKIP() << "no X display with XTest";
    editor = driver->OpenPlacedWindow(kEditorX, kEditorY, "editor");
    ASSERT_TRUE(editor);
    dialogs = std::make_unique<X11Dialogs>(*editor);
  }

  // Serves the dialogs as a host's run loop serves an editor, until answered
  // holds (or, should the user's part go wrong, for at most half a minute):
  // waits on their descriptors, and serves them at a timer's pace too.
  void ServeUntil(const bool& answered) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!answered && std::chrono::steady_clock::now() < end) {
      std::vector<int> fds;
      dialogs->CollectWaits(&fds, nullptr);
      std::vector<pollfd> waits;
      for (const int fd : fds) waits.push_back(pollfd{fd, POLLIN, 0});
      // Waiting at most 40 ms lets Serve run even with no input, as a host's timer would call it.
      poll(waits.data(), waits.size(), 40);
      // Counts rounds that found a dialog running, so the menu test can show the loop kept turning
      // while it was open.
      if (dialogs->IsRunning()) ++idles;
      dialogs->Serve();
    }
  }
  int Menu(const IPopupMenu& menu, const IRECT& anchor) {
    bool answered = false;
    // -2 differs from every item and from -1, the answer for no choice, so an unanswered menu
    // shows in the expectation.
    int chosen = -2;
    dialogs->ShowPopupMenu(menu, anchor, [&](int item) {
      chosen = item;
      answered = true;
    });
    ServeUntil(answered);
    return chosen;
  }
  bool Text(const IRECT& area, const std::string& text, std::string* pTyped) {
    bool answered = false;
    bool accepted = false;
    dialogs->PromptForText(area, text, IText(), [&](bool ok, const std::string& typed) {
      accepted = ok;
      // The typed text is stored only on acceptance, so a cancelled prompt leaves it empty.
      if (ok) *pTyped = typed;
      answered = true;
    });
    ServeUntil(answered);
    return accepted;
  }

  std::unique_ptr<X11TestDriver> driver;
  std::unique_ptr<gfx::X11Window> editor;
  std::unique_ptr<X11Dialogs> dialogs;
  // Rounds of the host's loop while a pop-up was open.
  int idles = 0;
};

// ---- Pop-up menu

IPopupMenu PresetLikeMenu() {
  IPopupMenu menu;
  menu.AddItem("Default");  // rows from 4, 20 high
  menu.AddItem("Clean", -1, IPopupMenuItem::kChecked);
  menu.AddSeparator();  // 44..53
  menu.AddItem("Save Program...");
  menu.AddItem("Load Program...");
  return menu;
}

// The middle of item row of PresetLikeMenu in the pop-up.
int ItemY(const Geometry& popup, int item) {
  // Rows start at 4 and are 20 high, the separator 9: row 0 spans 4..24 with centre 14, row 1
  // 24..44, the separator 44..53 with centre 48, then 53..73 and 73..93.
  const int centres[] = {14, 34, 48, 63, 83};
  return popup.y + centres[item];
}

struct MenuCase {
  const char* name;
  std::function<void(X11TestDriver&, const Geometry&)> act;
  int chosen;
};

TEST_F(X11DialogsTest, PopupMenuOpensUnderItsAnchorAndAnswersTheChoice) {
  const IRECT anchor(20, 30, 180, 46);
  // clang-format off
  const MenuCase cases[] = {
      {"click an item", [](X11TestDriver& d, const Geometry& p) { d.Click(p.x + 30, ItemY(p, 1)); }, 1},
      {"click the last", [](X11TestDriver& d, const Geometry& p) { d.Click(p.x + 30, ItemY(p, 4)); }, 4},
      {"separator chooses nothing", [](X11TestDriver& d, const Geometry& p) {
         // Clicking the separator leaves the menu open, so Escape closes it and answers -1.
         d.Click(p.x + 30, ItemY(p, 2)); d.Key("Escape"); }, -1},
      {"press outside", [](X11TestDriver& d, const Geometry& p) { d.Click(p.x - 15, p.y - 20); }, -1},
      {"escape", [](X11TestDriver& d, const Geometry&) { d.Key("Escape"); }, -1},
      {"down twice and enter", [](X11TestDriver& d, const Geometry&) {
         // The first Down selects item 0 and the second item 1.
         d.Key("Down"); d.Key("Down"); d.Key("Return"); }, 1},
      {"up wraps to the last", [](X11TestDriver& d, const Geometry&) { d.Key("Up"); d.Key("Return"); }, 4},
  };
  // clang-format on
  const IPopupMenu menu = PresetLikeMenu();
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    Geometry seen;
    const int chosen = driver->WithUser<int>(
        [&](X11TestDriver& d) {
          seen = d.WaitForPopup();
          // If no pop-up appeared the act is skipped, and the expectations below fail instead.
          if (seen.id) c.act(d, seen);
        },
        [&] { return Menu(menu, anchor); });
    EXPECT_EQ(chosen, c.chosen);
    // The pop-up opens at the anchor's bottom left in screen terms, 220, 196, and is 160 wide like
    // the anchor.
    EXPECT_EQ(seen.x, kEditorX + anchor.L);
    EXPECT_EQ(seen.y, kEditorY + anchor.B);
    EXPECT_EQ(seen.width, anchor.W()) << "as wide as the anchor";
    // Each case waits for its pop-up to close before the next one opens.
    ASSERT_TRUE(driver->WaitForGone());
  }
  // The press outside went to the menu, not to the editor under it.
  bool editorPressed = false;
  // The press-outside case lands at 205, 176, which is 5, 26 from the editor's origin; no button
  // press from it may reach the editor.
  editor->PollEvents([&](const gfx::WindowEvent& e) {
    editorPressed |= e.kind == gfx::WindowEvent::Kind::kButtonDown;
  });
  EXPECT_FALSE(editorPressed);
  EXPECT_GT(idles, 0) << "the host's loop did not go on meanwhile";
}

TEST_F(X11DialogsTest, PopupMenuHighlightsTheItemUnderThePointer) {
  const IPopupMenu menu = PresetLikeMenu();
  gfx::Color hovered;
  gfx::Color plain;
  driver->WithUser<int>(
      [&](X11TestDriver& d) {
        const Geometry popup = d.WaitForPopup();
        d.MoveTo(popup.x + 5, ItemY(popup, 3));
        // The pixel is read again until it shows the highlight.
        X11TestDriver::WaitFor([&] {
          hovered = d.Screenshot(popup.id).GetPixel(5, ItemY(popup, 3) - popup.y);
          return hovered == Look::kHighlight;
        });
        plain = d.Screenshot(popup.id).GetPixel(5, ItemY(popup, 0) - popup.y);
        d.Key("Escape");
      },
      [&] { return Menu(menu, IRECT(0, 0, 100, 10)); });
  EXPECT_EQ(hovered, Look::kHighlight);
  EXPECT_EQ(plain, Look::kBackground);
}

// ---- Text entry

struct TextCase {
  const char* name;
  User act;
  bool accepted;
  const char* text;
};

TEST_F(X11DialogsTest, TextEntryOpensOverTheAreaAndReturnsWhatWasTyped) {
  const IRECT area(40, 50, 100, 70);
  // clang-format off
  const TextCase cases[] = {
      {"typing replaces the value", [](X11TestDriver& d) { d.Type("12.5"); d.Key("Return"); }, true, "12.5"},
      {"editing at the end", [](X11TestDriver& d) {
         // End puts the caret after "5.0" and BackSpace leaves "5.", so typing 5 gives "5.5"; the
         // keypad Enter accepts like Return.
         d.Key("End"); d.Key("BackSpace"); d.Type("5"); d.Key("KP_Enter"); }, true, "5.5"},
      {"accepted unchanged", [](X11TestDriver& d) { d.Key("Return"); }, true, "5.0"},
      {"escape", [](X11TestDriver& d) { d.Type("9"); d.Key("Escape"); }, false, ""},
      {"press outside", [](X11TestDriver& d) { d.Type("9"); d.Click(kEditorX + 5, kEditorY + 5); }, false, ""},
  };
  // clang-format on
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    Geometry seen;
    std::string typed;
    const bool accepted = driver->WithUser<bool>(
        [&](X11TestDriver& d) {
          seen = d.WaitForPopup();
          if (seen.id) c.act(d);
        },
        [&] { return Text(area, "5.0", &typed); });
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(typed, c.text);
    // The entry covers the area exactly: at 240, 200 on screen, 60 by 20.
    EXPECT_EQ(seen.x, kEditorX + area.L);
    EXPECT_EQ(seen.y, kEditorY + area.T);
    EXPECT_EQ(seen.width, area.W());
    EXPECT_EQ(seen.height, area.H());
    ASSERT_TRUE(driver->WaitForGone());
  }
}

// ---- Where the dialogs belong

TEST_F(X11DialogsTest, InAHostTheLayerIsOnTheDisplayOnlyWhileADialogIsOpen) {
  const IPopupMenu menu = PresetLikeMenu();
  const auto chooseFirst = [&](bool* pAttachedMeanwhile) {
    return driver->WithUser<int>(
        [&](X11TestDriver& d) {
          const Geometry popup = d.WaitForPopup();
          d.Click(popup.x + 30, ItemY(popup, 0));
        },
        [&] {
          // Runs when the layer is idle while the menu is open, and records whether the display is
          // attached then.
          winapi::WhenIdle([=] { *pAttachedMeanwhile = winapi::X11DisplayAttached(); });
          return Menu(menu, IRECT(0, 0, 100, 10));
        });
  };
  // The first dialog of a thread gives it the layer's message queue, which
  // lasts as long as the thread.
  bool attachedMeanwhile = false;
  EXPECT_EQ(0, chooseFirst(&attachedMeanwhile));
  // Files are counted only after the first dialog, so its lasting message queue is not taken for a
  // leak.
  const int files = OpenFileCount();
  attachedMeanwhile = false;
  EXPECT_EQ(0, chooseFirst(&attachedMeanwhile));
  EXPECT_TRUE(attachedMeanwhile);
  // Once the menu has been answered the display is detached again.
  EXPECT_FALSE(winapi::X11DisplayAttached());
  EXPECT_EQ(files, OpenFileCount()) << "display connections left open";
}

INT_PTR CALLBACK MainWindowProcedure(HWND, UINT message, WPARAM, LPARAM) {
  // TRUE on WM_INITDIALOG lets the system set the focus; other messages get default handling.
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

TEST_F(X11DialogsTest, InAProgramsWindowTheDialogsBelongToIt) {
  // The program attaches the display itself, so the layer must keep it after the dialog closes.
  ASSERT_TRUE(winapi::AttachX11Display());
  winapi::DialogTemplate main;
  main.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  main.cx = 300;
  main.cy = 200;
  main.caption = "Program";
  // Registered as resource 1, the name MAKEINTRESOURCE(1) uses below.
  winapi::RegisterDialogTemplate(1, main);
  const HWND program =
      CreateDialogParamA(nullptr, MAKEINTRESOURCE(1), nullptr, &MainWindowProcedure, 0);
  ASSERT_NE(nullptr, program);
  ShowWindow(program, SW_SHOW);
  gfx::WindowOptions options;
  options.parent = winapi::ClientAreaNativeWindow(program);
  options.width = 300;
  options.height = 200;
  options.keyboard = false;
  std::unique_ptr<gfx::X11Window> inner = gfx::X11Window::Open(options);
  ASSERT_TRUE(inner);
  X11Dialogs innerDialogs(*inner);
  HWND owner = nullptr;
  bool programEnabled = true;
  std::string path;
  driver->WithUser<bool>(
      [](X11TestDriver& d) {
        d.WaitForDialog("Open File");
        d.Key("Escape");
      },
      [&] {
        winapi::WhenIdle([&] {
          // Read while the file dialog is open: its parent, and whether the program's window was
          // disabled meanwhile.
          owner = GetParent(FindWindowA(nullptr, "Open File"));
          programEnabled = IsWindowEnabled(program);
        });
        // The program's message loop serves the dialog.
        bool answered = false;
        innerDialogs.PromptForFile(kFileOpen, "", "", "fxp",
                                   [&](bool, const std::string&) { answered = true; });
        while (!answered) {
          MSG message{};
          // GetMessageA returns 0 on WM_QUIT, which ends the loop without an answer.
          if (!GetMessageA(&message, nullptr, 0, 0)) break;
          const HWND dialog = winapi::DialogBehavior::DialogOf(message.hwnd);
          // Messages for a dialog go through IsDialogMessageA first, so its keyboard handling such
          // as Escape works.
          if (dialog && IsDialogMessageA(dialog, &message)) continue;
          TranslateMessage(&message);
          DispatchMessageA(&message);
        }
        return answered;
      });
  EXPECT_EQ(program, owner);
  EXPECT_FALSE(programEnabled) << "the program's window waits for the dialog";
  EXPECT_TRUE(IsWindowEnabled(program));
  EXPECT_TRUE(winapi::X11DisplayAttached()) << "the program's display stays";
  inner.reset();
  DestroyWindow(program);
  // The child window goes before its parent, and the display, attached by this test, is detached
  // last.
  winapi::DetachX11Display();
}

// ---- File dialog

// Window pixels of the file dialog's parts.
using winapi::FileDialog;
// A point 100 pixels into the file list, in the dialog's window coordinates.
constexpr int kRowX = FileDialog::kListRect.left + 100;
int RowY(int row) {
  const int height = Look::ListRowHeight(Look::MenuFont());
  // Rows start one pixel below the list's top; with 20-pixel rows, row 3's middle is top + 1 + 60
  // + 10.
  return FileDialog::kListRect.top + 1 + height * row + height / 2;
}
constexpr int kCancelX = (FileDialog::kCancelRect.left + FileDialog::kCancelRect.right) / 2;
constexpr int kCancelY = (FileDialog::kCancelRect.top + FileDialog::kCancelRect.bottom) / 2;
// The overwrite question, and its Yes button in its window.
constexpr const char* kQuestionTitle = "Overwrite File";
// Lays out the same message box the file dialog asks with, to find the middle of its Yes button in
// the box's coordinates; a zero point if it has no Yes button.
POINT YesButton(const std::string& file) {
  const winapi::DialogLayout box =
      winapi::MessageBoxDialog::Layout(nullptr, "\"" + file + "\" already exists.\nOverwrite it?",
                                       kQuestionTitle, MB_YESNO | MB_DEFBUTTON2);
  for (const winapi::ControlLayout& control : box.controls) {
    if (control.id == IDYES) {
      return POINT{(control.rect.left + control.rect.right) / 2,
                   (control.rect.top + control.rect.bottom) / 2};
    }
  }
  return POINT{};
}

class FileDialogTest : public X11DialogsTest {
 protected:
  void SetUp() override {
    X11DialogsTest::SetUp();
    // A skipped base has no driver, so no folder is made.
    if (IsSkipped()) return;
    folder = TempFile("dialog");
    mkdir(folder.c_str(), 0700);
  }

  void Touch(const std::string& name) { std::ofstream(folder + "/" + name) << "x"; }

  // The answer of the dialog with the user's part; "" when cancelled.
  std::string Prompt(EFileAction action, const std::string& fileName, const std::string& dir,
                     const User& act) {
    const std::string title = action == kFileSave ? "Save File" : "Open File";
    std::string path;
    const bool ok = driver->WithUser<bool>(
        [&](X11TestDriver& d) {
          // The dialog's geometry and WM_TRANSIENT_FOR property are kept for checks after Prompt
          // returns.
          dialog = d.WaitForDialog(title);
          transientFor = d.Property32(dialog.id, "WM_TRANSIENT_FOR");
          if (dialog.id) act(d);
        },
        [&] {
          bool answered = false;
          bool chosen = false;
          dialogs->PromptForFile(action, fileName, dir, "fxp",
                                 [&](bool ok, const std::string& answer) {
                                   chosen = ok;
                                   if (ok) path = answer;
                                   answered = true;
                                 });
          ServeUntil(answered);
          return chosen;
        });
    EXPECT_TRUE(driver->WaitForGone(title));
    // A chosen answer must come with a path, and a cancel with none.
    EXPECT_EQ(ok, !path.empty());
    return ok ? path : "";
  }

  // Whether the overwrite question is up, holding the keyboard.
  bool Asking(X11TestDriver& d) {
    for (const Geometry& window : d.TopLevelWindows(false)) {
      // The question counts as asking only while it holds the input focus.
      if (d.Title(window.id) == kQuestionTitle) return d.FocusWindow() == window.id;
    }
    return false;
  }
  void ClickAt(X11TestDriver& d, int x, int y, bool twice = false) {
    d.Click(dialog.x + x, dialog.y + y);
    // Two clicks in a row make the double click that opens a list row.
    if (twice) d.Click(dialog.x + x, dialog.y + y);
  }

  std::string folder;
  Geometry dialog;
  std::vector<long> transientFor;
};

TEST_F(FileDialogTest, SavesUnderATypedNameWithTheExtensionAdded) {
  EXPECT_EQ(Prompt(kFileSave, "", folder,
                   [](X11TestDriver& d) {
                     d.Type("My Lead");
                     d.Key("Return");
                   }),
            folder + "/My Lead.fxp");
  // The dialog sits over the middle of the editor's window, and above it.
  EXPECT_EQ(dialog.x + dialog.width / 2, kEditorX + 150);
  EXPECT_EQ(dialog.y + dialog.height / 2, kEditorY + 100);
  EXPECT_EQ(transientFor, std::vector<long>{static_cast<long>(editor->Id())});
  EXPECT_EQ(Prompt(kFileSave, "Clean", folder, [](X11TestDriver& d) { d.Key("Return"); }),
            folder + "/Clean.fxp")
      << "the name offered is taken with Enter";
  EXPECT_EQ(Prompt(kFileSave, "Clean", folder,
                   [](X11TestDriver& d) {
                     d.Type("Solo.take");
                     // ".take" is not the filter's extension, so ".fxp" is still appended.
                     d.Key("Return");
                   }),
            folder + "/Solo.take.fxp")
      << "typing replaces the name offered";
}

TEST_F(FileDialogTest, StaysAboveTheEditorsWindowShownAgain) {
  const unsigned long editorId = editor->Id();
  bool aboveAtFirst = false;
  bool aboveAgain = false;
  EXPECT_EQ(Prompt(kFileSave, "Clean", folder,
                   [&](X11TestDriver& d) {
                     aboveAtFirst = d.IsAbove(dialog.id, editorId);
                     // Unmapping and mapping the editor again brings it back; the dialog must then
                     // be above it again.
                     d.SetMapped(editorId, false);
                     d.SetMapped(editorId, true);
                     aboveAgain =
                         X11TestDriver::WaitFor([&] { return d.IsAbove(dialog.id, editorId); });
                     d.Key("Escape");
                   }),
            "");
  EXPECT_TRUE(aboveAtFirst);
  EXPECT_TRUE(aboveAgain) << "the dialog stayed behind the editor's window";
}

TEST_F(FileDialogTest, AsksBeforeSavingOverAnExistingFile) {
  Touch("Clean.fxp");
  // No, then Cancel: nothing chosen.
  EXPECT_EQ(Prompt(kFileSave, "Clean", folder,
                   [&](X11TestDriver& d) {
                     // Return takes the offered name, which exists, so the question opens; "n"
                     // answers No and goes back to the file dialog.
                     d.Key("Return");
                     ASSERT_TRUE(X11TestDriver::WaitFor([&] { return Asking(d); }));
                     d.Type("n");
                     ASSERT_TRUE(X11TestDriver::WaitFor([&] { return !Asking(d); }));
                     ClickAt(d, kCancelX, kCancelY);
                   }),
            "");
  // Enter answers No; Yes takes the file.
  EXPECT_EQ(Prompt(kFileSave, "Clean", folder,
                   [&](X11TestDriver& d) {
                     d.Key("Return");
                     ASSERT_TRUE(X11TestDriver::WaitFor([&] { return Asking(d); }));
                     // The question defaults to No, so this Return answers No; the next Return on
                     // the file dialog asks again, and this time Yes is clicked.
                     d.Key("Return");
                     ASSERT_TRUE(X11TestDriver::WaitFor([&] { return !Asking(d); }));
                     d.Key("Return");
                     const Geometry question = d.WaitForDialog(kQuestionTitle);
                     ASSERT_NE(question.id, 0u);
                     const POINT yes = YesButton("Clean.fxp");
                     d.Click(question.x + yes.x, question.y + yes.y);
                   }),
            folder + "/Clean.fxp");
}

TEST_F(FileDialogTest, OpensOnlyAnExistingFile) {
  Touch("a.fxp");
  Touch("b.fxp");
  mkdir((folder + "/sub").c_str(), 0700);
  std::ofstream(folder + "/sub/c.fxp") << "x";
  // Rows: "..", "sub/", "a.fxp", "b.fxp".
  EXPECT_EQ(
      Prompt(kFileOpen, "", folder, [&](X11TestDriver& d) { ClickAt(d, kRowX, RowY(3), true); }),
      folder + "/b.fxp");
  // A name typed without the extension still opens a.fxp.
  EXPECT_EQ(Prompt(kFileOpen, "", folder,
                   [](X11TestDriver& d) {
                     d.Type("a");
                     d.Key("Return");
                   }),
            folder + "/a.fxp");
  // A missing file keeps the dialog open after Return, so Escape cancels it.
  EXPECT_EQ(Prompt(kFileOpen, "", folder,
                   [](X11TestDriver& d) {
                     d.Type("missing");
                     d.Key("Return");
                     d.Key("Escape");
                   }),
            "");
  EXPECT_EQ(Prompt(kFileOpen, "", folder,
                   [&](X11TestDriver& d) {
                     // Double-clicking row 1 enters sub/, where the typed name is then found.
                     ClickAt(d, kRowX, RowY(1), true);
                     d.Type("c.fxp");
                     d.Key("Return");
                   }),
            folder + "/sub/c.fxp");
  // A close request from the window manager cancels like Escape.
  EXPECT_EQ(Prompt(kFileOpen, "", folder, [&](X11TestDriver& d) { d.RequestClose(dialog.id); }),
            "");
}

TEST_F(FileDialogTest, StartsInTheHomeFolderWhenGivenNone) {
  Touch("home.fxp");
  const char* savedHome = std::getenv("HOME");
  const std::string saved = savedHome ? savedHome : "";
  // HOME points at the test folder while the dialog runs. It is put back, or unset if it was
  // unset, before the result is checked.
  setenv("HOME", folder.c_str(), 1);
  const std::string path = Prompt(kFileOpen, "", "", [](X11TestDriver& d) {
    d.Type("home.fxp");
    d.Key("Return");
  });
  if (savedHome) {
    setenv("HOME", saved.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
  EXPECT_EQ(path, folder + "/home.fxp");
}

}  // namespace
