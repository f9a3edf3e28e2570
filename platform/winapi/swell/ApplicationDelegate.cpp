/*
 * Runs the application's life: Run records the running delegate, hooks termination signals, builds
 * the menu bar window, launches, then serves messages one at a time until the program lets it
 * terminate, and finally sends kAppDestroy and takes the bar down. Each step reaches the program
 * through Send, which gives 0 when the program has no handler. A request to terminate, from a
 * signal or from the bar, posts one quit message; when GetMessageA returns it, the loop asks
 * kAppMayTerminate and carries on if the program refuses.
 */
#include "platform/winapi/swell/ApplicationDelegate.h"

#include <memory>

#include "platform/winapi/Desktop.h"
#include "platform/winapi/DialogBehavior.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/MenuTable.h"
#include "platform/winapi/swell/CurrentMenuBar.h"
#include "platform/winapi/swell/MenuBarWindowBehavior.h"
#include "platform/winapi/swell/TerminationSignals.h"

namespace swell {

namespace {

ApplicationDelegate* gRunning = nullptr;

winapi::MenuItem Command(const std::string& text, UINT id) {
  winapi::MenuItem item;
  item.text = text;
  item.id = id;
  return item;
}

winapi::MenuItem Separator() {
  winapi::MenuItem item;
  item.separator = true;
  return item;
}

bool IsKeyEvent(const MSG& message) {
  return message.message == WM_KEYDOWN || message.message == WM_KEYUP ||
         message.message == WM_SYSKEYDOWN;
}

}  // namespace

ApplicationDelegate::ApplicationDelegate(const SwellApplication& application)
    : mApplication(application) {}

ApplicationDelegate* ApplicationDelegate::Running() { return gRunning; }

INT_PTR ApplicationDelegate::Send(int message, UINT_PTR parameter) const {
  return mApplication.handleAppMessage ? mApplication.handleAppMessage(message, parameter) : 0;
}

int ApplicationDelegate::Run(const std::vector<std::string>& files) {
  gRunning = this;
  mQuitPosted = false;
  mTerminating = false;
  // A signal leads only to RequestTerminate, which posts a quit for the loop below to meet.
  const TerminationSignals signals([this] { RequestTerminate(); });
  OpenMenuBar();
  Launch(files);
  while (ServeOne()) {
  }
  Send(kAppDestroy, 0);
  CloseMenuBar();
  gRunning = nullptr;
  return 0;
}

void ApplicationDelegate::RequestTerminate() {
  // Ignored once terminating or while a quit is pending, so repeated requests post a single quit.
  if (mTerminating || mQuitPosted) return;
  // The quit message ends every modal run on its way to the event loop.
  mQuitPosted = true;
  PostQuitMessage(0);
}

// ---- The menu bar

HMENU ApplicationDelegate::MakeApplicationMenu() const {
  winapi::MenuTable& table = winapi::MenuTable::Instance();
  // A null name gives an empty string, so the items read "About " and "Quit ".
  const std::string name = mApplication.name ? mApplication.name : "";
  winapi::Menu& items = table.Create();
  items.Append(Command("About " + name, mApplication.aboutCommand));
  items.Append(Separator());
  items.Append(Command("Preferences...", mApplication.preferencesCommand));
  items.Append(Separator());
  items.Append(Command("Quit " + name, mApplication.quitCommand));
  // The bar holds one item, named after the application, whose submenu is the items above.
  winapi::Menu& bar = table.Create();
  winapi::MenuItem application = Command(name, 0);
  application.submenu = items.Handle();
  bar.Append(application);
  return bar.Handle();
}

void ApplicationDelegate::OpenMenuBar() {
  mMenu = MakeApplicationMenu();
  winapi::Desktop& desktop = winapi::Desktop::Instance();
  const RECT screen = desktop.Screen();
  winapi::WindowSpec spec;
  spec.style = WS_POPUP;
  spec.text = mApplication.name ? mApplication.name : "";
  // The bar spans the screen's width at its top, kMenuBarHeight tall.
  spec.rect =
      RECT{screen.left, screen.top, screen.right, screen.top + winapi::Look::kMenuBarHeight};
  spec.menu = mMenu;
  auto behavior = std::make_unique<MenuBarWindowBehavior>(
      [this](UINT command) { Send(kAppCommand, command); }, [this] { RequestTerminate(); });
  mBar = desktop.Create(std::move(behavior), spec).Handle();
  CurrentMenuBar& current = CurrentMenuBar::Instance();
  current.SetApplicationMenu(mMenu);
  // From here on, a change of the current menu is shown on the bar at once.
  current.SetOnChange([this] { ShowCurrentMenu(); });
}

void ApplicationDelegate::CloseMenuBar() {
  CurrentMenuBar& current = CurrentMenuBar::Instance();
  current.SetOnChange(nullptr);
  current.SetApplicationMenu(nullptr);
  current.SetDefaultModalMenu(nullptr);
  // The bar shows menus that are other windows'; they stay theirs.
  if (winapi::Desktop::Instance().Find(mBar)) {
    SetMenu(mBar, nullptr);
    DestroyWindow(mBar);
  }
  DestroyMenu(mMenu);
  mBar = nullptr;
  mMenu = nullptr;
}

void ApplicationDelegate::ShowCurrentMenu() {
  if (!winapi::Desktop::Instance().Find(mBar)) return;
  const HMENU current = CurrentMenuBar::Instance().Current();
  if (GetMenu(mBar) != current) SetMenu(mBar, current);
}

// ---- Launching

void ApplicationDelegate::Launch(const std::vector<std::string>& files) {
  Send(kAppLoad, 0);
  for (const std::string& file : files) {
    Send(kAppOpenFile, reinterpret_cast<UINT_PTR>(file.c_str()));
  }
  // With no files, an untitled document opens only when the program answers kAppShouldOpenUntitled
  // with non-zero.
  if (files.empty() && Send(kAppShouldOpenUntitled, 0) != 0) Send(kAppOpenUntitled, 0);
  ShowWindow(mBar, SW_SHOW);
  Send(kAppLoaded, 0);
  BecomeActive();
}

void ApplicationDelegate::BecomeActive() {
  // The display does not tell when another program comes to the front, so
  // the application is active from its launch on.
  if (Send(kAppActivation, 1) != 0) return;
  std::vector<HWND> windows;
  for (const winapi::Window* pWindow : winapi::Desktop::Instance().TopLevels()) {
    windows.push_back(pWindow->Handle());
  }
  for (const HWND window : windows) {
    if (IsWindow(window)) SendMessageA(window, WM_ACTIVATEAPP, TRUE, 0);
  }
}

// ---- The event loop

bool ApplicationDelegate::ServeOne() {
  // The bar is brought up to the current menu before each wait for a message.
  ShowCurrentMenu();
  MSG message{};
  // GetMessageA gives 0 for the quit message; clearing mQuitPosted lets a refused termination be
  // asked again, and the loop goes on unless the program allows it.
  if (!GetMessageA(&message, nullptr, 0, 0)) {
    mQuitPosted = false;
    return !MayTerminate();
  }
  // A key message that the program claims with a non-zero answer is not dispatched.
  if (IsKeyEvent(message) && Send(kAppKeyEvent, reinterpret_cast<UINT_PTR>(&message)) != 0) {
    return true;
  }
  Dispatch(message);
  return true;
}

bool ApplicationDelegate::MayTerminate() {
  if (Send(kAppMayTerminate, 0) != 0) return false;
  mTerminating = true;
  return true;
}

void ApplicationDelegate::Dispatch(MSG& message) {
  // The dialog that a message's window lies in takes it first, as a key
  // window takes its keys.
  const winapi::Window* pWindow = winapi::Desktop::Instance().Find(message.hwnd);
  const winapi::Window* pTop = pWindow ? &pWindow->TopLevel() : nullptr;
  if (pTop && pTop->BehaviorAs<winapi::DialogBehavior>() &&
      IsDialogMessageA(pTop->Handle(), &message)) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

}  // namespace swell
