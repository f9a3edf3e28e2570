// The message calls of WinUser.h over the thread's queue.

#include <cctype>

#include "platform/graphics/Utf8.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/MessageQueue.h"
#include "platform/winapi/WinBase.h"
#include "platform/winapi/WinUser.h"

using winapi::Desktop;
using winapi::MessageQueue;
using winapi::Window;

namespace {

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG result{};
  result.hwnd = window;
  result.message = message;
  result.wParam = wParam;
  result.lParam = lParam;
  return result;
}

// The character a key message types: its text, or the control character of
// Enter, Escape, Tab and Backspace; 0 when none. With Ctrl held a letter
// types its control character (Ctrl+A is 1) and any other key nothing, as
// on Windows.
char32_t CharacterOf(WPARAM key, const winapi::KeyState& keys) {
  const std::string& text = keys.text;
  if (!text.empty() && keys.ctrl) {
    // With Ctrl, one letter gives its control character: "a" or "A" gives 'A' - 'A' + 1 = 1; a
    // digit or longer text gives 0.
    const unsigned char letter = static_cast<unsigned char>(text[0]);
    return text.size() == 1 && std::isalpha(letter) ? std::toupper(letter) - 'A' + 1 : 0;
  }
  if (!text.empty()) {
    const std::u32string decoded = gfx::DecodeUtf8(text);
    // Text that decodes to more than one code point types nothing.
    return decoded.size() == 1 ? decoded[0] : 0;
  }
  switch (key) {
    case VK_RETURN:
      return U'\r';
    case VK_ESCAPE:
      return 0x1B;
    case VK_TAB:
      return U'\t';
    case VK_BACK:
      return 0x08;
    default:
      return 0;
  }
}

}  // namespace

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* pWindow = Desktop::Instance().Find(window);
  if (!pWindow) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return Desktop::Instance().Send(*pWindow, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window posts to the calling thread as a thread message.
  if (!window) return PostThreadMessageA(GetCurrentThreadId(), message, wParam, lParam);
  const DWORD thread = Desktop::Instance().ThreadOf(window);
  // Fails when the window's thread is unknown (0) or that thread has no registered queue.
  if (!thread ||
      !MessageQueue::PostToThread(thread, MakeMessage(window, message, wParam, lParam))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!MessageQueue::PostToThread(threadId, MakeMessage(nullptr, message, wParam, lParam))) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return TRUE;
}

void PostQuitMessage(int exitCode) { MessageQueue::ForCurrentThread().PostQuit(exitCode); }

BOOL GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
  if (!message || (window && !Desktop::Instance().Find(window))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    // -1 in a BOOL, so a caller's loop on "!= 0" would not stop on this error.
    return -1;
  }
  // Get gives false for WM_QUIT, which returns FALSE and ends the caller's loop.
  return MessageQueue::ForCurrentThread().Get(*message, window, filterMin, filterMax) ? TRUE
                                                                                      : FALSE;
}

BOOL TranslateMessage(const MSG* message) {
  if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) {
    return FALSE;
  }
  MessageQueue& queue = MessageQueue::ForCurrentThread();
  // KeysOf gives the key state only when this is the message last taken from the queue; otherwise
  // no text, and only Enter, Escape, Tab and Backspace type.
  const char32_t character = CharacterOf(message->wParam, queue.KeysOf(*message));
  if (!character) return FALSE;
  const UINT charMessage = message->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // Put at the front, so the character is handled right after its key-down; wParam carries the
  // code point.
  queue.PostNext(MakeMessage(message->hwnd, charMessage, character, message->lParam));
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* message) {
  if (!message) return 0;
  // A timer with a procedure carries it in lParam, put there by MessageQueue::TakeTimer; it is
  // called directly with the message time, and no window gets the message.
  if (message->message == WM_TIMER && message->lParam) {
    const auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
    procedure(message->hwnd, WM_TIMER, message->wParam, message->time);
    return 0;
  }
  // Thread messages have no window to go to.
  if (!message->hwnd) return 0;
  Window* pWindow = Desktop::Instance().Find(message->hwnd);
  if (!pWindow) return 0;
  return Desktop::Instance().Send(*pWindow, message->message, message->wParam, message->lParam);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  if (window && !Desktop::Instance().Find(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return MessageQueue::ForCurrentThread().SetTimer(window, id, elapse, procedure);
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  return MessageQueue::ForCurrentThread().KillTimer(window, id) ? TRUE : FALSE;
}
