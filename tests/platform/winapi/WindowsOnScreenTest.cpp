// The model on an X display: dialogs, lists, menus and message boxes drawn
// where their templates put them, played by a real pointer and keyboard.

#include "WinapiTestKit.h"
#include "X11TestDriver.h"
#include "platform/graphics/X11Window.h"
#include "platform/winapi/BaseUnits.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/NativeHost.h"

namespace {

using winapi::Look;

constexpr int kDriverType = 40008;
constexpr int kApply = 40024;
constexpr int kMono = 40023;
constexpr int kPreferences = 40002;
constexpr int kMain = 40001;
constexpr int kMainMenu = 40004;
// Menu command identifiers, matched against LOWORD(wParam) of WM_COMMAND in the main window test.
constexpr UINT kAbout = 40005;
constexpr UINT kQuit = 40007;

// Serves both the registered resource and TemplatePlace, so the pixel positions in the checks come
// from the same units the dialog was built with.
winapi::DialogTemplate PreferencesTemplate() {
  winapi::DialogTemplate dialog =
      kit::Dialog("Preferences", 223, 309,
                  {kit::DefaultButton("OK", IDOK, 110, 285), kit::Button("Apply", kApply, 54, 285),
                   kit::Button("Cancel", IDCANCEL, 166, 285), kit::Combo(kDriverType, 20, 35),
                   kit::Label("Driver Type", 22, 25), kit::CheckBox("Mono Input", kMono, 135, 127),
                   kit::GroupBox("Audio Device Settings", 5, 10, 210, 170)});
  // DS_CENTER centres the dialog on the screen, and WS_VISIBLE shows it on creation so the user
  // side can find it by title.
  dialog.style |= DS_CENTER | WS_VISIBLE;
  return dialog;
}

class WindowsOnScreenTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Open returns null when there is no display or no XTest, and the test is then skipped rather
    // than failed.
    driver = X11TestDriver::Open();
    if (!driver) GTEST_SKIP() << "no X display with XTest";
    std::string error;
    // Connects the window model to the X display. On failure, the error text goes into the report.
    ASSERT_TRUE(winapi::AttachX11Display(&error)) << error;
    // Registered once per test, so RunPreferences can create the dialog by its id.
    winapi::RegisterDialogTemplate(kPreferences, PreferencesTemplate());
  }
  void TearDown() override {
    // Windows are destroyed and the queue drained while the display is still attached, and only
    // then is it detached.
    ModelTest::TearDown();
    winapi::DetachX11Display();
  }

  INT_PTR RunPreferences(ScriptedDialog& script, HWND owner = nullptr) {
    // DialogBoxParamA runs the modal loop and returns only after EndDialog. The user lambda in
    // WithUser has to bring the dialog to an end.
    return DialogBoxParamA(nullptr, MAKEINTRESOURCE(kPreferences), owner,
                           &ScriptedDialog::Procedure, reinterpret_cast<LPARAM>(&script));
  }

  // A control's place in its dialog, in pixels, from the template.
  static RECT TemplatePlace(int x, int y, int cx, int cy) {
    // Converts dialog units to pixels with base units taken from the template's font, the same as
    // the dialog itself uses.
    return winapi::BaseUnits::ForTemplate(PreferencesTemplate()).ToPixels(x, y, cx, cy);
  }

  std::unique_ptr<X11TestDriver> driver;
};

// The Preferences dialog's procedure for these tests: fills the driver list
// and, on OK, notes what the controls hold.
struct PreferencesState {
  // -1 stays when the dialog ends without the handler reading the controls.
  LRESULT driverType = -1;
  LRESULT mono = -1;
};

ScriptedDialog::Handler PreferencesHandler(PreferencesState& state) {
  // state is captured by reference, so it must outlive the script that holds this handler.
  return [&state](HWND window, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) {
      for (const char* driver : {"DirectSound", "ASIO"}) {
        SendDlgItemMessageA(window, kDriverType, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(driver));
      }
      // Selects entry 0, so a later reading of 1 shows that the second entry was picked.
      SendDlgItemMessageA(window, kDriverType, CB_SETCURSEL, 0, 0);
      return TRUE;
    }
    if (message != WM_COMMAND || (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)) {
      return FALSE;
    }
    // Read on both OK and Cancel, before EndDialog takes the controls down.
    state.driverType = SendDlgItemMessageA(window, kDriverType, CB_GETCURSEL, 0, 0);
    state.mono = SendDlgItemMessageA(window, kMono, BM_GETCHECK, 0, 0);
    EndDialog(window, LOWORD(wParam));
    return TRUE;
  };
}

TEST_F(WindowsOnScreenTest, ADialogIsDrawnWhereItsTemplatePutsItAndTakesRealInput) {
  PreferencesState state;
  ScriptedDialog script(PreferencesHandler(state));
  gfx::Surface shot;
  X11TestDriver::Geometry window;
  // The first lambda acts as the user on the display, while the second runs the program and gives
  // back the modal result.
  const INT_PTR result = driver->WithUser<INT_PTR>(
      [&](X11TestDriver& user) {
        window = user.WaitForDialog("Preferences");
        // A dialog not seen in time leaves id zero. The user side then stops, and the ASSERT below
        // reports it.
        if (!window.id) return;
        // Taken before any input, so it shows the dialog as first drawn, with OK as the default
        // button.
        shot = user.Screenshot(window.id);
        // A click on the combo box opens its list; a click picks "ASIO".
        const RECT combo = TemplatePlace(20, 35, 100, 100);
        // 20 pixels in and 8 down from the combo box's template corner, shifted by the window's
        // screen position, lands in its field.
        user.Click(window.x + combo.left + 20, window.y + combo.top + 8);
        const X11TestDriver::Geometry list = user.WaitForPopup();
        if (!list.id) return;
        const int row = Look::ListRowHeight(winapi::BaseUnits::FontFor(PreferencesTemplate()));
        // Below the list's one-pixel border, row 0 takes one row height, so 1 + row + row / 2 is
        // the middle of row 1. With a 16-pixel row that is 25 pixels down.
        user.Click(list.x + list.width / 2, list.y + 1 + row + row / 2);
        // Waits for the list to close before keys go to the dialog.
        user.WaitForGone();
        // Tab from the combo box to the check box, Space ticks it, Enter is
        // OK from the default button.
        user.Key("Tab");
        user.Key("space");
        user.Key("Return");
      },
      [&] { return RunPreferences(script); });

  EXPECT_EQ(IDOK, result);
  // Index 1 is the entry clicked in the list.
  EXPECT_EQ(1, state.driverType);
  EXPECT_EQ(BST_CHECKED, state.mono);
  ASSERT_NE(0u, window.id);
  EXPECT_EQ(335, window.width);
  EXPECT_EQ(502, window.height);
  // DS_CENTER on the 1280-pixel-wide screen that ModelTest::SetUp sets gives (1280 - 335) / 2 =
  // 472.
  EXPECT_EQ((1280 - 335) / 2, window.x) << "DS_CENTER";
  ASSERT_EQ(335, shot.Width());
  // The OK button's frame lies on its template rectangle, lit as the default.
  const RECT ok = TemplatePlace(110, 285, 50, 14);
  // OK and Apply share y 285 and height 14, so one middle row serves both.
  const int middle = (ok.top + ok.bottom) / 2;
  EXPECT_EQ(Look::kBackground, shot.GetPixel(ok.left - 1, middle));
  EXPECT_EQ(Look::kHighlight, shot.GetPixel(ok.left, middle));
  EXPECT_EQ(Look::kHighlight, shot.GetPixel(ok.right - 1, middle));
  const RECT apply = TemplatePlace(54, 285, 50, 14);
  EXPECT_EQ(Look::kBorder, shot.GetPixel(apply.left, middle));
  // The combo box's field, and the label's text above it.
  const RECT combo = TemplatePlace(20, 35, 100, 100);
  EXPECT_EQ(Look::kField, shot.GetPixel(combo.left + 2, combo.top + 2));
  // More than 30 non-background pixels inside the label's template rectangle counts as its text.
  const RECT label = TemplatePlace(22, 25, 38, 8);
  int ink = 0;
  for (int y = label.top; y < label.bottom; ++y) {
    for (int x = label.left; x < label.right; ++x) ink += shot.GetPixel(x, y) != Look::kBackground;
  }
  EXPECT_GT(ink, 30) << "the label's text";
}

TEST_F(WindowsOnScreenTest, EscapeTheCloseBoxAndEnterOnAFocusedButton) {
  struct Case {
    const char* name;
    std::function<void(X11TestDriver&, unsigned long)> answer;
    INT_PTR result;
  };
  // Each case runs a fresh modal Preferences dialog, and its result is what EndDialog was given.
  const Case cases[] = {
      {"Escape", [](X11TestDriver& user, unsigned long) { user.Key("Escape"); }, IDCANCEL},
      {"the close box",
       [](X11TestDriver& user, unsigned long window) { user.RequestClose(window); }, IDCANCEL},
      {"Tab twice to Cancel, Enter",
       [](X11TestDriver& user, unsigned long) {
         // Focus starts on OK, the first tab stop in template order. Two Tabs pass Apply and land
         // on Cancel, and Enter presses the focused button.
         user.Key("Tab");
         user.Key("Tab");
         user.Key("Return");
       },
       IDCANCEL},
      {"Shift+Tab back to OK from Apply, Enter",
       [](X11TestDriver& user, unsigned long) {
         user.Key("Tab");
         // Shift is held across the Tab, so focus steps backwards from Apply to OK.
         user.KeyDown("Shift_L");
         user.Key("Tab");
         user.KeyUp("Shift_L");
         user.Key("Return");
       },
       IDOK},
  };
  for (const Case& c : cases) {
    PreferencesState state;
    ScriptedDialog script(PreferencesHandler(state));
    const INT_PTR result = driver->WithUser<INT_PTR>(
        [&](X11TestDriver& user) {
          const X11TestDriver::Geometry window = user.WaitForDialog("Preferences");
          if (window.id) c.answer(user, window.id);
        },
        [&] { return RunPreferences(script); });
    EXPECT_EQ(c.result, result) << c.name;
    // Each case waits until its dialog has left the screen, so the next case starts with no
    // Preferences window showing.
    EXPECT_TRUE(driver->WaitForGone("Preferences")) << c.name;
  }
}

TEST_F(WindowsOnScreenTest, AMainWindowWithMenuBarAndAChildInItsFixedClientArea) {
  winapi::RegisterMenuTemplate(kMainMenu,
                               {{"&File", {{"&Quit", kQuit}}}, {"&Help", {{"&About", kAbout}}}});
  // A template with no controls serves as the main window, and its menu comes from the menu
  // template registered above.
  winapi::DialogTemplate dialog = kit::Dialog("BrivoxAxebench", 728, 609, {});
  dialog.menu = kMainMenu;
  std::unique_ptr<gfx::X11Window> child;
  int watch = 0;
  std::vector<std::string> about;
  bool cancelled = false;
  HWND holder = nullptr;
  ScriptedDialog script([&](HWND window, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    switch (message) {
      case WM_INITDIALOG: {
        // An editor's window goes into the client area; then the window
        // gets a client area of exactly 728 x 609 and is shown.
        gfx::WindowOptions options;
        // The child's parent is the native window of the dialog's client area, so the child sits
        // below the menu bar.
        options.parent = winapi::ClientAreaNativeWindow(window);
        // The child takes no keyboard input, so keys such as Alt+F go to the dialog.
        options.keyboard = false;
        options.width = 728;
        options.height = 609;
        child = gfx::X11Window::Open(options);
        if (child) {
          gfx::Surface red(728, 609);
          red.Clear(gfx::Color::FromArgb(255, 255, 0, 0));
          child->Show(red, red.Bounds());
          // As an editor's run loop is served: its window repaints itself
          // when it comes into view.
          watch = winapi::WatchReadable(child->Fd(),
                                        [&] { child->PollEvents([](const gfx::WindowEvent&) {}); });
        }
        RECT outer{};
        RECT client{};
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        const int sx = GetSystemMetrics(SM_CXSCREEN);
        const int sy = GetSystemMetrics(SM_CYSCREEN);
        // Outer size minus client size is the frame plus the menu bar, added back onto 728 x 609
        // so the client area gets exactly that size. On a 1280-pixel-wide screen the left edge is
        // 640 - 364 = 276.
        MoveWindow(window, sx / 2 - 364, sy / 2 - 304,
                   728 + (outer.right - outer.left) - client.right,
                   609 + (outer.bottom - outer.top) - client.bottom, FALSE);
        ShowWindow(window, SW_SHOW);
        return TRUE;
      }
      case WM_COMMAND:
        // Escape, from a user who gave up, ends the run too, but not as Quit.
        cancelled = cancelled || LOWORD(wParam) == IDCANCEL;
        // Destroying the window brings WM_DESTROY, whose PostQuitMessage ends the message loop
        // below.
        if (LOWORD(wParam) == kQuit || LOWORD(wParam) == IDCANCEL) DestroyWindow(window);
        if (LOWORD(wParam) == kAbout) {
          // The editor's window stands for the window that holds it.
          holder = child ? winapi::WindowOfNative(child->Id()) : nullptr;
          // The hook records the box's text and answers IDOK itself, so the user side never has to
          // press anything for the About box.
          winapi::SetMessageBoxHook([&](HWND, const std::string& text, const std::string&, UINT) {
            about.push_back(text);
            return IDOK;
          });
          MessageBoxA(window, "BrivoxAxebench 1.2.0", "Brivox", MB_OK);
        }
        return FALSE;
      case WM_DESTROY:
        // Code 0 comes back as message.wParam when GetMessageA returns zero on WM_QUIT.
        PostQuitMessage(0);
        return FALSE;
      default:
        return FALSE;
    }
  });
  gfx::Surface shot;
  X11TestDriver::Geometry window;
  std::vector<long> hints;
  const int quit = driver->WithUser<int>(
      [&](X11TestDriver& user) {
        window = user.WaitForDialog("BrivoxAxebench");
        if (!window.id) return;
        // The child draws itself once it is in view.
        // Exposed parts may come a piece at a time: both corners.
        const gfx::Color red = gfx::Color::FromArgb(255, 255, 0, 0);
        // Screenshots are taken again until both the top-left and the bottom-right client pixels
        // are red.
        X11TestDriver::WaitFor([&] {
          shot = user.Screenshot(window.id);
          return shot.GetPixel(0, Look::kMenuBarHeight) == red &&
                 shot.GetPixel(727, Look::kMenuBarHeight + 608) == red;
        });
        // Read as 32-bit values in the standard size-hints layout, in which indices 5 to 8 hold
        // the minimum and maximum width and height.
        hints = user.Property32(window.id, "WM_NORMAL_HINTS");
        const int barMiddle = window.y + Look::kMenuBarHeight / 2;
        user.Click(window.x + 60, barMiddle);  // "Help"
        const X11TestDriver::Geometry menu = user.WaitForPopup();
        // The popup's middle hits its only item.
        user.Click(menu.x + menu.width / 2, menu.y + menu.height / 2);  // "About"
        user.WaitForGone();
        // File > Quit from the keyboard: Alt+F opens the menu, Q picks Quit.
        user.MoveTo(window.x + 300, window.y + 300);
        user.KeyDown("Alt_L");
        user.Key("f");
        user.KeyUp("Alt_L");
        // Q is sent only once the File popup is open, otherwise the user side stops.
        if (!user.WaitForPopup().id) return;
        user.Key("q");
      },
      [&] {
        // GetDesktopWindow as parent makes this a top-level window. Open returns at once because
        // the dialog is modeless, and the loop below runs it.
        Open(kMain, dialog, script, GetDesktopWindow());
        MSG message{};
        while (GetMessageA(&message, nullptr, 0, 0)) {
          // IsDialogMessageA gives the dialog its keyboard handling, including Escape as IDCANCEL;
          // messages it does not take are translated and dispatched.
          if (!IsDialogMessageA(script.window, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
          }
        }
        // The watch's callback uses child, so it is stopped once the loop ends.
        winapi::StopWatching(watch);
        return static_cast<int>(message.wParam);
      });

  // 0 is the code that WM_DESTROY passed to PostQuitMessage.
  EXPECT_EQ(0, quit);
  EXPECT_FALSE(cancelled) << "File > Quit by Alt+F, Q";
  EXPECT_EQ(std::vector<std::string>{"BrivoxAxebench 1.2.0"}, about) << "Help > About";
  EXPECT_EQ(script.window, holder);
  ASSERT_NE(0u, window.id);
  EXPECT_EQ(728, window.width);
  EXPECT_EQ(609 + Look::kMenuBarHeight, window.height);
  // 1280 / 2 - 364 = 276, the x that MoveWindow set in WM_INITDIALOG.
  EXPECT_EQ(1280 / 2 - 364, window.x);
  // Fixed: the smallest and the largest size are the size.
  ASSERT_GE(hints.size(), 9u);
  EXPECT_EQ(728, hints[5]);
  EXPECT_EQ(609 + Look::kMenuBarHeight, hints[6]);
  EXPECT_EQ(728, hints[7]);
  EXPECT_EQ(609 + Look::kMenuBarHeight, hints[8]);
  // The child fills the client area below the menu bar.
  const gfx::Color red = gfx::Color::FromArgb(255, 255, 0, 0);
  // x 700, y 2 lies in the menu bar, above the child.
  EXPECT_EQ(Look::kMenuBar, shot.GetPixel(700, 2));
  EXPECT_EQ(red, shot.GetPixel(0, Look::kMenuBarHeight));
  EXPECT_EQ(red, shot.GetPixel(727, Look::kMenuBarHeight + 608));
}

TEST_F(WindowsOnScreenTest, AMessageBoxOnScreen) {
  ScriptedDialog ownerScript;
  // An owner window for the message box, made top-level like the main window above.
  const HWND owner =
      Open(kMain, kit::Dialog("Main", 200, 100, {}), ownerScript, GetDesktopWindow());
  ShowWindow(owner, SW_SHOW);
  X11TestDriver::Geometry box;
  const int answer = driver->WithUser<int>(
      [&](X11TestDriver& user) {
        box = user.WaitForDialog("Brivox");
        user.Key("Return");
      },
      [&] { return MessageBoxA(owner, "BrivoxAxebench 1.2.0\nVisit us", "Brivox", MB_OK); });
  EXPECT_EQ(IDOK, answer);
  EXPECT_NE(0u, box.id);
  // However the box treated its owner while open, the owner is enabled once the box returns.
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(WindowsOnScreenTest, AnotherProgramsWindowIsFoundByTitleAndRaised) {
  // A window from outside the model, which the driver places at 100, 100.
  const std::unique_ptr<gfx::X11Window> other = driver->OpenPlacedWindow(100, 100, "Other Program");
  ASSERT_TRUE(other);
  const gfx::Rect screen = other->ScreenBounds();
  // The model reports the same screen size as the X screen that the outside window is on.
  EXPECT_EQ(screen.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(screen.Height(), GetSystemMetrics(SM_CYSCREEN));
  // The title differs in case from the window's, so the match ignores case.
  const HWND found = FindWindowA(nullptr, "other program");
  ASSERT_NE(nullptr, found);
  EXPECT_TRUE(IsWindow(found));
  EXPECT_EQ(found, winapi::WindowOfNative(other->Id())) << "one handle stands for it";
  EXPECT_EQ(nullptr, FindWindowA(nullptr, "No Such Program"));
  EXPECT_TRUE(SetForegroundWindow(found));
  // Raising goes through the X display, so the driver's focus window is polled until it becomes
  // the other window.
  EXPECT_TRUE(X11TestDriver::WaitFor([&] { return driver->FocusWindow() == other->Id(); }));
}

}  // namespace
