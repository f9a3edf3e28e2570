#pragma once

#include <poll.h>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/winapi/KeyState.h"
#include "platform/winapi/WinTypes.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

// A thread's message queue: posted messages and input in the order they
// came, and the quit request. Posting is safe from any thread and wakes the
// owner; everything else belongs to the owning thread.
class MessageQueue {
 public:
  MessageQueue();
  ~MessageQueue();
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  // The calling thread's queue, made on first use.
  static MessageQueue& ForCurrentThread();
  // The system's id of the calling thread.
  static DWORD SystemThreadId();
  // False when the thread has no queue.
  static bool PostToThread(DWORD thread, const MSG& message, const KeyState& keys = {});

  void Post(const MSG& message, const KeyState& keys = {});
  // Ahead of everything posted, for a character that the key just taken
  // types.
  void PostNext(const MSG& message);
  void PostQuit(int exitCode);
  // The user's input, taken as Windows takes it: once no posted message is
  // waiting, one at a time, so that it goes where the mouse capture and the
  // focus are when it is taken. route posts the messages it becomes.
  void PostInput(std::function<void()> route);

  // Waits for a message that passes the filter (window null: any; min and
  // max 0: any); serves the display and runs the idle hook while it waits.
  // False for WM_QUIT, which comes once nothing else is posted.
  bool Get(MSG& message, HWND window, UINT filterMin, UINT filterMax);
  // As Get, for a loop that another program's run loop drives: answers
  // false at once where Get would wait, WM_QUIT included.
  bool GetWithoutWaiting(MSG& message);
  // What Get waits on: the wake-up, the display and the watched descriptors;
  // true when events have arrived already, so that there is no waiting.
  bool CollectWaits(std::vector<pollfd>& waits);
  // Takes the next message, WM_QUIT included, without waiting or serving
  // the display; routes waiting input and runs the idle hook when nothing
  // else is there. False when nothing is left.
  bool TryGet(MSG& message);

  // The keys that went with a message when it is the one last taken; none
  // for any other (a message a program made up).
  const KeyState& KeysOf(const MSG& message) const;

  // Timers (SetTimer): WM_TIMER comes when one is due and nothing else is
  // waiting, one at a time however long it was due.
  UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
  bool KillTimer(HWND window, UINT_PTR id);
  void KillTimers(HWND window);

  // A descriptor watched while the loop waits: onReadable runs on this
  // thread, between messages, whenever it has something to read.
  int Watch(int fd, std::function<void()> onReadable);
  void Unwatch(int watch);

  // Runs each time the queue runs dry, before it waits: a test plays the
  // user from here, as a user acts once the screen has settled. It answers
  // whether it did something, so that the queue looks again. The products
  // set none.
  void SetIdleHook(std::function<bool()> hook) { mIdleHook = std::move(hook); }

 private:
  struct Entry {
    MSG message;
    KeyState keys;
  };
  struct Timer {
    HWND window;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC procedure;
    std::chrono::steady_clock::time_point due;
  };
  struct Watcher {
    int id;
    int fd;
    std::function<void()> onReadable;
  };

  bool Take(MSG& message, HWND window, UINT filterMin, UINT filterMax);
  bool TakeQuit(MSG& message);
  bool RunIdleHook();
  bool RouteInput();
  bool TakeTimer(MSG& message);
  // Milliseconds until the next timer is due; -1 without timers.
  int NextTimeout() const;
  void ServeWatches(const std::vector<pollfd>& waits, size_t first);
  // Serves the display and what is due until a message passes the filter
  // (true) or, without wait, until nothing is left (false).
  bool Next(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool wait);
  void Wait();
  void DrainWake();
  void Wake();

  DWORD mThread;
  int mWakeFd = -1;
  mutable std::mutex mMutex;
  std::deque<Entry> mPosted;
  bool mQuit = false;
  int mQuitCode = 0;
  MSG mLastTaken{};
  KeyState mLastKeys;
  std::deque<std::function<void()>> mInput;
  std::vector<Timer> mTimers;
  UINT_PTR mNextTimerId = 1;
  std::vector<Watcher> mWatchers;
  int mNextWatch = 1;
  std::function<bool()> mIdleHook;
};

}  // namespace winapi
