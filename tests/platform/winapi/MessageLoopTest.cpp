// A program's message loop over the model: posted and thread messages,
// WM_QUIT, the walk from a window to its dialog, and destruction.

#include <unistd.h>

#include <thread>

#include "WinapiTestKit.h"
#include "platform/winapi/NativeHost.h"

namespace {

// Id of the button placed in the "Main" dialogs.
constexpr int kButton = 40100;

class MessageLoopTest : public ModelTest {};

// WM_QUIT waits until the queue is empty: both posted messages and the thread message come first,
// then GetMessageA returns FALSE.
TEST_F(MessageLoopTest, QuitComesOncePostedMessagesAreTaken) {
  ScriptedDialog script;
  const HWND window = Open(500, kit::Dialog("Main", 100, 100, {}), script, GetDesktopWindow());
  PostMessageA(window, WM_APP, 1, 0);
  PostQuitMessage(5);
  PostMessageA(window, WM_APP, 2, 0);
  PostThreadMessageA(GetCurrentThreadId(), WM_APP + 1, 3, 0);
  std::vector<WPARAM> taken;
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0)) {
    taken.push_back(message.wParam);
    if (message.message == WM_APP + 1) {
      // A thread message carries no window.
      EXPECT_EQ(nullptr, message.hwnd);
    }
    DispatchMessageA(&message);
  }
  EXPECT_EQ((std::vector<WPARAM>{1, 2, 3}), taken);
  // After the loop, message holds WM_QUIT, whose wParam is the code given to PostQuitMessage.
  EXPECT_EQ(5u, message.wParam);
}

TEST_F(MessageLoopTest, AnotherThreadWakesTheLoopWithThreadMessages) {
  const DWORD loopThread = GetCurrentThreadId();
  // A thread id with no queue makes posting fail with ERROR_INVALID_THREAD_ID.
  EXPECT_FALSE(PostThreadMessageA(loopThread + 100000, WM_APP, 0, 0));
  EXPECT_EQ(ERROR_INVALID_THREAD_ID, GetLastError());
  // GetMessageA blocks until the other thread posts; WM_APP then WM_QUIT arrive in that order.
  std::thread poster([loopThread] {
    PostThreadMessageA(loopThread, WM_APP, 42, 0);
    PostThreadMessageA(loopThread, WM_QUIT, 9, 0);
  });
  MSG message{};
  ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(static_cast<UINT>(WM_APP), message.message);
  EXPECT_EQ(42u, message.wParam);
  // WM_QUIT posted as a thread message ends GetMessageA just as PostQuitMessage does, its wParam 9
  // kept.
  EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(9u, message.wParam);
  poster.join();
}

TEST_F(MessageLoopTest, WindowsWalkUpToTheirDialog) {
  // The walk of a program's loop: GetParent from a control to its dialog
  // (class atom 32770), from an owned pop-up to its owner, and to nothing
  // from a dialog of the desktop.
  ScriptedDialog mainScript;
  const HWND main = Open(501, kit::Dialog("Main", 100, 100, {kit::Button("Go", kButton, 5, 5)}),
                         mainScript, GetDesktopWindow());
  ScriptedDialog ownedScript;
  const HWND owned = Open(502, kit::Dialog("Owned", 50, 50, {}), ownedScript, main);
  const HWND button = GetDlgItem(main, kButton);
  EXPECT_EQ(main, GetParent(button));
  EXPECT_EQ(nullptr, GetParent(main));
  EXPECT_EQ(main, GetParent(owned));
  // 32770 is the dialog class atom; the button's class differs.
  EXPECT_EQ(32770u, GetClassLongA(main, GCW_ATOM));
  EXPECT_NE(32770u, GetClassLongA(button, GCW_ATOM));
  EXPECT_TRUE(GetWindowLongA(button, GWL_STYLE) & WS_CHILD);
  EXPECT_FALSE(GetWindowLongA(owned, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(GetWindowLongA(owned, GWL_STYLE) & WS_POPUP);
}

TEST_F(MessageLoopTest, DestroyWindowTakesOwnedWindowsFirstAndChildrenAfterTheirParent) {
  std::vector<std::string> destroyed;
  // Notes whether the button still exists when main hears WM_DESTROY, then queues the quit that
  // the last line reads.
  ScriptedDialog mainScript([&](HWND window, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_DESTROY) {
      destroyed.push_back(GetDlgItem(window, kButton) ? "main, its button still there" : "main");
      PostQuitMessage(0);
    }
    return message == WM_INITDIALOG;
  });
  const HWND main = Open(503, kit::Dialog("Main", 100, 100, {kit::Button("Go", kButton, 5, 5)}),
                         mainScript, GetDesktopWindow());
  ScriptedDialog ownedScript([&](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_DESTROY) destroyed.push_back("owned");
    return message == WM_INITDIALOG;
  });
  const HWND owned = Open(504, kit::Dialog("Owned", 50, 50, {}), ownedScript, main);
  const HWND button = GetDlgItem(main, kButton);
  EXPECT_TRUE(DestroyWindow(main));
  // The owned pop-up goes first; the child button is still there while its parent handles
  // WM_DESTROY.
  EXPECT_EQ((std::vector<std::string>{"owned", "main, its button still there"}), destroyed);
  for (const HWND gone : {main, owned, button}) EXPECT_FALSE(IsWindow(gone));
  // A second destroy finds no window and sets ERROR_INVALID_WINDOW_HANDLE.
  EXPECT_FALSE(DestroyWindow(main));
  EXPECT_EQ(ERROR_INVALID_WINDOW_HANDLE, GetLastError());
  MSG message{};
  // The WM_QUIT queued from WM_DESTROY makes GetMessageA return FALSE at once.
  EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
}

TEST_F(MessageLoopTest, FindWindowByTitleWithoutRegardToCase) {
  ScriptedDialog script;
  const HWND main =
      Open(505, kit::Dialog("BrivoxAxebench", 100, 100, {}), script, GetDesktopWindow());
  EXPECT_EQ(main, FindWindowA(nullptr, "BrivoxAxebench"));
  EXPECT_EQ(main, FindWindowA(nullptr, "brivoxaxebench"));
  EXPECT_EQ(main, FindWindowA("#32770", "BrivoxAxebench"));
  // A class filter that does not match hides the window; "#32770" matches the dialog.
  EXPECT_EQ(nullptr, FindWindowA("Button", "BrivoxAxebench"));
  // The whole title must match; a prefix of it finds nothing.
  EXPECT_EQ(nullptr, FindWindowA(nullptr, "Brivox"));
  EXPECT_TRUE(SetForegroundWindow(main));
}

TEST_F(MessageLoopTest, TranslateMessageTypesTheCharacterOfAKey) {
  ScriptedDialog script;
  const HWND window = Open(506, kit::Dialog("Keys", 100, 100, {}), script, GetDesktopWindow());
  ShowWindow(window, SW_SHOW);
  winapi::PressKey(window, 'Q', true);
  // Alt with 'F' gives WM_SYSKEYDOWN and a lower-case WM_SYSCHAR; in the calls below, Ctrl with
  // 'A' gives character 1, while Ctrl with '1' and F10 give no character.
  winapi::PressKey(window, 'F', false, false, true);
  winapi::PressKey(window, 'A', false, true);
  winapi::PressKey(window, '1', false, true);
  winapi::PressKey(window, VK_F10);
  std::vector<std::pair<UINT, WPARAM>> seen;
  MSG message{};
  // Eight messages: five key-downs and the three characters TranslateMessage adds.
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    seen.emplace_back(message.message, message.wParam);
    // The character is queued so that the next GetMessageA returns it straight after its key-down.
    TranslateMessage(&message);
  }
  const std::vector<std::pair<UINT, WPARAM>> expected{
      {WM_KEYDOWN, 'Q'}, {WM_CHAR, 'Q'}, {WM_SYSKEYDOWN, 'F'}, {WM_SYSCHAR, 'f'},
      {WM_KEYDOWN, 'A'}, {WM_CHAR, 1},   {WM_KEYDOWN, '1'},    {WM_KEYDOWN, VK_F10}};
  EXPECT_EQ(expected, seen);
}

TEST_F(MessageLoopTest, TimersAndWatchedDescriptorsRunFromTheLoop) {
  // What serves another library's window from the loop: its descriptor,
  // and a timer for its redraws.
  static int ticks = 0;
  // Static so the captureless timer procedure can reach them; reset for repeated runs.
  static std::string read;
  ticks = 0;
  read.clear();
  // Every 10 ms; the quit comes after at least three ticks once both bytes are read, or at tick
  // 500.
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT message, UINT_PTR, DWORD) {
    // Five seconds at the most.
    if (message == WM_TIMER && ++ticks >= 3 && (read.size() == 2 || ticks == 500)) {
      PostQuitMessage(0);
    }
  });
  ASSERT_NE(0u, timer);
  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  // Each call reads a single byte, so "ab" needs two calls.
  const int watch = winapi::WatchReadable(fds[0], [&] {
    char c = 0;
    if (::read(fds[0], &c, 1) == 1) read += c;
  });
  std::thread writer([&] { EXPECT_EQ(2, write(fds[1], "ab", 2)); });
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0)) DispatchMessageA(&message);
  writer.join();
  EXPECT_LE(3, ticks);
  EXPECT_TRUE(KillTimer(nullptr, timer));
  // A timer already killed cannot be killed again.
  EXPECT_FALSE(KillTimer(nullptr, timer));
  // The descriptor was served while the loop waited for the timer.
  EXPECT_EQ("ab", read);
  // Watching stops before the descriptors close, so no callback sees a closed one.
  winapi::StopWatching(watch);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
