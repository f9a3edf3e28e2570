/*
 * Turns scripted user actions into the input a real mouse or keyboard gives and hands it to
 * UserInput. That input is always aimed at the top-level window, in that window's coordinates. An
 * action of several steps does its first step at once and puts the next step at the front of a
 * thread-local deque of actions. The thread's MessageQueue runs those actions through an idle
 * hook, which is installed when the first action is scheduled. RunUntilIdle serves messages,
 * giving each to its dialog first, then collects the desktop's garbage. The remaining functions
 * read back windows and combo texts, or set the shared Hooks and the screen size.
 */
#include "tests/platform/winapi/support/SimulatedUser.h"

#include <cctype>
#include <cstring>
#include <deque>
#include <utility>

#include "platform/winapi/ComboBoxBehavior.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/DialogBehavior.h"
#include "platform/winapi/DropDownListBehavior.h"
#include "platform/winapi/Hooks.h"
#include "platform/winapi/MenuBarLayout.h"
#include "platform/winapi/MenuPopupBehavior.h"
#include "platform/winapi/MenuTable.h"
#include "platform/winapi/MessageQueue.h"
#include "platform/winapi/UserInput.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

// The user actions scripted on this thread, run by its queue when it next
// runs dry, as a user acts once the screen has settled.
std::deque<std::function<void()>>& UserActions() {
  // thread_local, so each thread keeps its own script; a deque, so a follow-up step can go to the
  // front while ordinary actions queue at the back.
  thread_local std::deque<std::function<void()>> actions;
  return actions;
}

// The idle hook: runs at most one action per call and returns whether one ran, false on an empty
// deque.
bool RunUserAction() {
  std::deque<std::function<void()>>& actions = UserActions();
  if (actions.empty()) return false;
  // The action is moved out and popped before it runs, so an action that schedules more, such as
  // ClickListEntry scheduling itself again, edits the deque without touching the one running.
  const std::function<void()> action = std::move(actions.front());
  actions.pop_front();
  action();
  return true;
}

// first puts the action ahead of the others (the next step of an action
// under way).
void ScheduleUserAction(std::function<void()> action, bool first = false) {
  // A thread_local initialised by a lambda installs the hook once per thread, on the first action
  // scheduled; later calls skip it.
  thread_local const bool hooked = [] {
    MessageQueue::ForCurrentThread().SetIdleHook(&RunUserAction);
    return true;
  }();
  (void)hooked;
  // first is used for the later step of an action already under way, so that step runs before
  // anything the test queued, e.g. the list pick after ChooseComboItem's click.
  if (first) {
    UserActions().push_front(std::move(action));
  } else {
    UserActions().push_back(std::move(action));
  }
}

// A press and release at a point of the screen, on the top-level window that
// window lies in.
// press: kDown, or kDoubleClick for the second click of a double click.
void ClickOnScreen(const Window& window, POINT screen,
                   UserInput::Mouse press = UserInput::Mouse::kDown) {
  // The screen point is made relative to the top-level window's outer rectangle: a point (150, 80)
  // over a top-level window at (100, 50) becomes (50, 30).
  const Window& top = window.TopLevel();
  const RECT outer = top.ScreenRect();
  const int x = screen.x - outer.left;
  const int y = screen.y - outer.top;
  UserInput::MouseAt(top.Handle(), press, x, y);
  UserInput::MouseAt(top.Handle(), UserInput::Mouse::kUp, x, y);
}

POINT Middle(const RECT& rect) {
  // Integer midpoint: {left 10, top 20, right 31, bottom 41} gives (20, 30).
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Walks combo, its behavior, its drop-down list window, then that list's behavior; any missing
// link (the list not open yet, or not a combo) returns silently.
void ClickListEntry(HWND combo, int index) {
  Window* pCombo = Desktop::Instance().Find(combo);
  ComboBoxBehavior* pBehavior = pCombo ? pCombo->BehaviorAs<ComboBoxBehavior>() : nullptr;
  Window* pList = pBehavior ? Desktop::Instance().Find(pBehavior->List()) : nullptr;
  DropDownListBehavior* pListBehavior = pList ? pList->BehaviorAs<DropDownListBehavior>() : nullptr;
  if (!pListBehavior) return;
  const RECT client = pList->ClientScreenRect();
  const int first = pListBehavior->FirstVisible();
  // RowRect is in the list's client coordinates and depends on FirstVisible, so a row scrolled out
  // of view lies outside the client area.
  const RECT row = pListBehavior->RowRect(*pList, index);
  const POINT middle = Middle(row);
  // A row above the first visible one, or one whose middle is at or below the client's bottom
  // edge, cannot be clicked yet.
  if (index < first || middle.y >= pList->ClientHeight()) {
    // Out of view: a turn of the wheel, then a look again.
    UserInput::MouseAt(pList->Handle(), UserInput::Mouse::kWheel, 2, 2, index < first ? 1 : -1);
    ScheduleUserAction([=] { ClickListEntry(combo, index); }, true);
    return;
  }
  // The row's client-relative middle plus the list's client origin gives the screen point.
  ClickOnScreen(*pList, POINT{client.left + middle.x, client.top + middle.y});
}

// The open drop-down menu, of a menu bar or on its own: the frontmost.
Window* OpenMenu() {
  // The first top-level window whose behavior is a MenuPopupBehavior wins, so the order of
  // TopLevels decides which one counts as frontmost.
  for (Window* pWindow : Desktop::Instance().TopLevels()) {
    if (pWindow->BehaviorAs<MenuPopupBehavior>()) return pWindow;
  }
  return nullptr;
}

void ClickMenuEntry(UINT command) {
  Window* pPopup = OpenMenu();
  MenuPopupBehavior* pBehavior = pPopup ? pPopup->BehaviorAs<MenuPopupBehavior>() : nullptr;
  // Does nothing if no popup is open or its menu handle is not in the MenuTable.
  const Menu* pMenu = pBehavior ? MenuTable::Instance().Find(pBehavior->MenuHandle()) : nullptr;
  if (!pMenu) return;
  for (int i = 0; i < pMenu->Count(); ++i) {
    // Only the first non-separator item with the command is clicked; if none matches, nothing
    // happens.
    if (pMenu->Items()[i].id != command || pMenu->Items()[i].separator) continue;
    // The popup's layout gives the row in client coordinates, which are shifted to the screen by
    // the popup's client origin.
    const gfx::Rect& row = pBehavior->Layout().RowRect(i);
    const RECT client = pPopup->ClientScreenRect();
    ClickOnScreen(*pPopup, POINT{client.left + (row.left + row.right) / 2,
                                 client.top + (row.top + row.bottom) / 2});
    return;
  }
}

// The text a key types, as a keyboard with a US layout gives it.
std::string TextOf(WPARAM key, bool shift) {
  // Without shift, a letter is made lowercase by adding 32: 'A' (65) gives 'a' (97). Digits ignore
  // shift, and any other key types nothing.
  if (key >= 'A' && key <= 'Z') return std::string(1, static_cast<char>(shift ? key : key + 32));
  if (key >= '0' && key <= '9') return std::string(1, static_cast<char>(key));
  if (key == VK_SPACE) return " ";
  return "";
}

}  // namespace

void ClickAt(HWND window, int x, int y) {
  const Window* pWindow = Desktop::Instance().Find(window);
  if (!pWindow) return;
  const RECT client = pWindow->ClientScreenRect();
  // x, y are client coordinates, moved to the screen by the client origin and then to the
  // top-level window's frame by ClickOnScreen.
  ClickOnScreen(*pWindow, POINT{client.left + x, client.top + y});
}

void Click(HWND window) {
  const Window* pWindow = Desktop::Instance().Find(window);
  // The middle of the whole window rectangle, frame included, not of the client area.
  if (pWindow) ClickOnScreen(*pWindow, Middle(pWindow->ScreenRect()));
}

void DoubleClickAt(HWND window, int x, int y) {
  const Window* pWindow = Desktop::Instance().Find(window);
  if (!pWindow) return;
  const RECT client = pWindow->ClientScreenRect();
  const POINT screen{client.left + x, client.top + y};
  ClickOnScreen(*pWindow, screen);
  // A complete first click, then a second press at the same point sent as kDoubleClick.
  ClickOnScreen(*pWindow, screen, UserInput::Mouse::kDoubleClick);
}

void ChooseComboItem(HWND combo, int index) {
  Click(combo);
  // The list opens only once the loop serves the click's input, so the pick waits for idle and
  // goes first.
  ScheduleUserAction([=] { ClickListEntry(combo, index); }, true);
}

void PressKey(HWND window, WPARAM key, bool shift, bool ctrl, bool alt) {
  const Window* pWindow = Desktop::Instance().Find(window);
  if (!pWindow) return;
  KeyState keys;
  keys.shift = shift;
  keys.ctrl = ctrl;
  keys.alt = alt;
  // Keys other than letters, digits and Space carry empty text.
  keys.text = TextOf(key, shift);
  UserInput::Key(pWindow->TopLevel().Handle(), key, keys);
}

void TypeText(HWND window, const std::string& text) {
  const Window* pWindow = Desktop::Instance().Find(window);
  if (!pWindow) return;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    KeyState keys;
    // Shift is held for uppercase letters and for the symbols a US layout types with Shift.
    keys.shift = std::isupper(u) || std::strchr("~!@#$%^&*()_+{}|:\"<>?", c);
    keys.text = std::string(1, c);
    // Letters and digits carry their uppercase key code ('a' gives 'A'), a space carries VK_SPACE,
    // and anything else carries key 0 with only its text.
    const WPARAM key = std::isalnum(u) ? static_cast<WPARAM>(std::toupper(u)) : 0;
    UserInput::Key(pWindow->TopLevel().Handle(), c == ' ' ? VK_SPACE : key, keys);
  }
}

void PickMenuItem(HWND window, UINT command) {
  const Window* pWindow = Desktop::Instance().Find(window);
  const Menu* pMenu = pWindow ? MenuTable::Instance().Find(pWindow->TopLevel().Menu()) : nullptr;
  if (!pMenu) return;
  const Window& top = pWindow->TopLevel();
  // Index of the menu-bar title whose submenu holds command; a negative value means no title does,
  // and nothing is clicked.
  const int title = pMenu->SubmenuHolding(command);
  if (title < 0) return;
  // The title's rectangle is taken relative to the top-level window's outer rectangle, so the
  // click adds the outer screen origin, not the client's.
  const gfx::Rect rect = MenuBarLayout(*pMenu).Rects()[title];
  const RECT outer = top.ScreenRect();
  ClickOnScreen(top, POINT{outer.left + (rect.left + rect.right) / 2,
                           outer.top + (rect.top + rect.bottom) / 2});
  // The popup exists only after the title click has been served, so the entry click waits for
  // idle.
  ScheduleUserAction([=] { ClickMenuEntry(command); }, true);
}

void ClickCloseBox(HWND window) {
  const Window* pWindow = Desktop::Instance().Find(window);
  if (pWindow) UserInput::Close(pWindow->TopLevel().Handle());
}

void WhenIdle(std::function<void()> action) { ScheduleUserAction(std::move(action)); }

void RunUntilIdle() {
  MessageQueue& queue = MessageQueue::ForCurrentThread();
  MSG message{};
  while (queue.TryGet(message)) {
    // WM_QUIT is posted again so the caller's own loop still sees it; the run stops there without
    // collecting garbage.
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    // The dialog the message's window belongs to takes it first.
    HWND dialog = nullptr;
    // Climbs the parent chain and stops at the first dialog-class window that is not WS_CHILD. A
    // child dialog inside a top-level dialog therefore yields the top-level dialog.
    for (HWND window = message.hwnd; window; window = GetParent(window)) {
      if (GetClassLongA(window, GCW_ATOM) != DialogBehavior::kAtom) continue;
      dialog = window;
      if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) break;
    }
    // A message the dialog takes is neither translated nor dispatched.
    if (dialog && IsDialogMessageA(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // Collected once, after the queue is drained, not between messages.
  Desktop::Instance().CollectGarbage();
}

std::vector<HWND> ChildWindows(HWND window) {
  std::vector<HWND> children;
  if (const Window* pWindow = Desktop::Instance().Find(window)) {
    // Only direct children, in the order Children() gives.
    for (const Window* pChild : pWindow->Children()) children.push_back(pChild->Handle());
  }
  return children;
}

std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // The buffer is sized from CB_GETLBTEXTLEN plus one for the terminator; pushing c_str() cuts
    // at the first NUL, so no trailing zero is kept.
    std::string text(SendMessageA(combo, CB_GETLBTEXTLEN, i, 0) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
    items.push_back(text.c_str());
  }
  return items;
}

void SetMessageBoxHook(MessageBoxHook hook) { Hooks::Instance().messageBox = std::move(hook); }

void SetDebugOutputHook(DebugOutputHook hook) { Hooks::Instance().debugOutput = std::move(hook); }

void SetScreenSize(int width, int height) { Desktop::Instance().SetDefaultScreen(width, height); }

}  // namespace winapi
