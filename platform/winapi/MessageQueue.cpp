/*
 * Gives each thread one message queue, made on first use by ForCurrentThread and listed in a
 * global map so any thread can post into it. Posted messages sit in a deque under mMutex, and an
 * eventfd counter wakes the owner's poll after each post, quit or new watch. Next is the loop
 * behind GetMessageA: posted messages, then a quit, then queued input routes, then desktop garbage
 * collection and the presenter's events and update, then due timers, then the idle hook, and last
 * a poll on the eventfd, the presenter's descriptors and watched descriptors until the nearest
 * timer. Input routes, watchers and timers are kept without a lock.
 */
#include "platform/winapi/MessageQueue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "platform/winapi/Desktop.h"
#include "platform/winapi/WinBase.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

// Queues by thread, for posting from other threads.
std::mutex gQueuesMutex;
// Entries are added by each queue's constructor and removed by its destructor.
std::map<DWORD, MessageQueue*> gQueues;

DWORD MilliTime() {
  using namespace std::chrono;
  // Milliseconds on the steady clock, cut to 32 bits, so the value wraps.
  return static_cast<DWORD>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool Passes(const MSG& message, HWND window, UINT filterMin, UINT filterMax) {
  if (window && message.hwnd != window) return false;
  // Both bounds 0 means no filter by message number.
  if (filterMin == 0 && filterMax == 0) return true;
  return message.message >= filterMin && message.message <= filterMax;
}

}  // namespace

MessageQueue::MessageQueue() : mThread(SystemThreadId()) {
  // Non-blocking: DrainWake's read returns at once on a zero counter, and Wake's write fails
  // rather than blocks on a full one.
  mWakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  std::lock_guard<std::mutex> lock(gQueuesMutex);
  gQueues[mThread] = this;
}

MessageQueue::~MessageQueue() {
  {
    std::lock_guard<std::mutex> lock(gQueuesMutex);
    gQueues.erase(mThread);
  }
  if (mWakeFd >= 0) close(mWakeFd);
}

DWORD MessageQueue::SystemThreadId() {
  // The kernel's id for the calling thread, fetched once per thread.
  thread_local const DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
  return id;
}

MessageQueue& MessageQueue::ForCurrentThread() {
  // The queue lives until the thread ends; its destructor then takes it off gQueues.
  thread_local std::unique_ptr<MessageQueue> queue = std::make_unique<MessageQueue>();
  return *queue;
}

bool MessageQueue::PostToThread(DWORD thread, const MSG& message, const KeyState& keys) {
  // The lock is held through Post, so the queue cannot be unregistered and destroyed halfway,
  // since the destructor takes the same lock.
  std::lock_guard<std::mutex> lock(gQueuesMutex);
  const auto found = gQueues.find(thread);
  if (found == gQueues.end()) return false;
  found->second->Post(message, keys);
  return true;
}

// ---- Posting

void MessageQueue::Post(const MSG& message, const KeyState& keys) {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    Entry entry{message, keys};
    entry.message.time = MilliTime();
    mPosted.push_back(std::move(entry));
  }
  Wake();
}

void MessageQueue::PostNext(const MSG& message) {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    // Takes the keys of the message last taken, so a WM_CHAR from TranslateMessage carries its
    // key-down's state.
    Entry entry{message, mLastKeys};
    entry.message.time = MilliTime();
    mPosted.push_front(std::move(entry));
  }
  Wake();
}

void MessageQueue::PostQuit(int exitCode) {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mQuit = true;
    mQuitCode = exitCode;
  }
  Wake();
}

void MessageQueue::Wake() {
  const std::uint64_t one = 1;
  // A full counter already wakes the owner, so a failed write loses nothing.
  [[maybe_unused]] const ssize_t written = write(mWakeFd, &one, sizeof one);
}

// ---- Taking

bool MessageQueue::Take(MSG& message, HWND window, UINT filterMin, UINT filterMax) {
  std::lock_guard<std::mutex> lock(mMutex);
  // The first message that passes, in posting order; those that fail stay queued where they are.
  for (auto entry = mPosted.begin(); entry != mPosted.end(); ++entry) {
    if (!Passes(entry->message, window, filterMin, filterMax)) continue;
    message = entry->message;
    // Recorded so KeysOf can recognise this message later.
    mLastTaken = message;
    mLastKeys = std::move(entry->keys);
    mPosted.erase(entry);
    return true;
  }
  return false;
}

bool MessageQueue::TakeQuit(MSG& message) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (!mQuit) return false;
  // Several quits before one is taken give a single WM_QUIT with the last code.
  mQuit = false;
  message = MSG{};
  message.message = WM_QUIT;
  message.wParam = static_cast<WPARAM>(mQuitCode);
  message.time = MilliTime();
  mLastTaken = message;
  mLastKeys = KeyState{};
  return true;
}

const KeyState& MessageQueue::KeysOf(const MSG& message) const {
  static const KeyState kNone;
  // Matched by window, message and wParam only.
  const bool current = mLastTaken.hwnd == message.hwnd && mLastTaken.message == message.message &&
                       mLastTaken.wParam == message.wParam;
  return current ? mLastKeys : kNone;
}

bool MessageQueue::TryGet(MSG& message) {
  for (;;) {
    // Never waits and never reads the presenter or timers; it keeps routing input and running the
    // idle hook until neither has work.
    if (Take(message, nullptr, 0, 0) || TakeQuit(message)) return true;
    if (RouteInput()) continue;
    if (!RunIdleHook()) return false;
  }
}

bool MessageQueue::Get(MSG& message, HWND window, UINT filterMin, UINT filterMax) {
  if (!Next(message, window, filterMin, filterMax, true)) return false;
  // WM_QUIT still fills message but returns false.
  return message.message != WM_QUIT;
}

bool MessageQueue::GetWithoutWaiting(MSG& message) {
  // A leftover wake count is cleared first so it cannot make a later poll return at once for
  // nothing.
  DrainWake();
  return Next(message, nullptr, 0, 0, false);
}

bool MessageQueue::Next(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool wait) {
  Desktop& desktop = Desktop::Instance();
  for (;;) {
    if (Take(message, window, filterMin, filterMax)) return true;
    // A quit belongs to the loop that waits: a host's loop leaves it.
    if (wait && TakeQuit(message)) return true;
    if (RouteInput()) continue;
    desktop.CollectGarbage();
    if (Presenter* pPresenter = desktop.GetPresenter()) {
      pPresenter->ServeEvents();
      // Serving events may queue input; it is routed before the presenter updates.
      if (!mInput.empty()) continue;
      pPresenter->Update();
    }
    if (TakeTimer(message)) return true;
    // The idle hook returning true means it did work, so the loop starts over.
    if (RunIdleHook()) continue;
    if (!wait) return false;
    Wait();
  }
}

// ---- Input and waiting

void MessageQueue::PostInput(std::function<void()> route) { mInput.push_back(std::move(route)); }

bool MessageQueue::RouteInput() {
  if (mInput.empty()) return false;
  // Moved out and popped before the call, so a route that queues more input or reenters the loop
  // leaves the deque consistent.
  const std::function<void()> route = std::move(mInput.front());
  mInput.pop_front();
  route();
  return true;
}

bool MessageQueue::RunIdleHook() { return mIdleHook && mIdleHook(); }

bool MessageQueue::CollectWaits(std::vector<pollfd>& waits) {
  waits.push_back(pollfd{mWakeFd, POLLIN, 0});
  bool ready = false;
  if (Presenter* pPresenter = Desktop::Instance().GetPresenter()) {
    // When the presenter already has work, Wait polls with a zero timeout.
    ready = pPresenter->CollectWaits(waits);
  }
  return ready;
}

void MessageQueue::Wait() {
  std::vector<pollfd> waits;
  const bool ready = CollectWaits(waits);
  // Where the watched descriptors start, so ServeWatches skips the wake and presenter entries.
  const size_t firstWatch = waits.size();
  for (const Watcher& watcher : mWatchers) waits.push_back(pollfd{watcher.fd, POLLIN, 0});
  // A timer due in 15 ms gives 16; no timers give -1, waiting with no limit.
  const int timeout = ready ? 0 : NextTimeout();
  // Any other poll error returns without draining or serving watches; an interrupted poll goes on.
  if (poll(waits.data(), waits.size(), timeout) < 0 && errno != EINTR) return;
  DrainWake();
  ServeWatches(waits, firstWatch);
}

void MessageQueue::DrainWake() {
  std::uint64_t count = 0;
  // Reading an eventfd resets its counter to 0.
  [[maybe_unused]] const ssize_t drained = read(mWakeFd, &count, sizeof count);
}

void MessageQueue::ServeWatches(const std::vector<pollfd>& waits, size_t first) {
  std::vector<int> ready;
  for (size_t i = first; i < waits.size(); ++i) {
    // Hang-up and error count as readable too, so the callback gets to see the end of its
    // descriptor.
    if (waits[i].revents & (POLLIN | POLLHUP | POLLERR)) ready.push_back(waits[i].fd);
  }
  // A watch may end, or start another, from its own call.
  for (const int fd : ready) {
    const auto found = std::find_if(mWatchers.begin(), mWatchers.end(),
                                    [fd](const Watcher& watcher) { return watcher.fd == fd; });
    if (found == mWatchers.end()) continue;
    // Copied, since the call may erase or add watchers and leave the iterator dangling.
    const std::function<void()> onReadable = found->onReadable;
    onReadable();
  }
}

int MessageQueue::Watch(int fd, std::function<void()> onReadable) {
  const int id = mNextWatch++;
  mWatchers.push_back(Watcher{id, fd, std::move(onReadable)});
  // The wake makes the next poll return at once, so the new descriptor joins the list it builds.
  Wake();
  return id;
}

void MessageQueue::Unwatch(int watch) {
  mWatchers.erase(std::remove_if(mWatchers.begin(), mWatchers.end(),
                                 [watch](const Watcher& watcher) { return watcher.id == watch; }),
                  mWatchers.end());
}

// ---- Timers

UINT_PTR MessageQueue::SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  // Windows' shortest timer.
  constexpr UINT kMinimumElapse = 10;
  // Elapse 0 becomes 10.
  elapse = std::max(elapse, kMinimumElapse);
  // A timer without a window gets a fresh id, whatever id was passed.
  if (!window) id = mNextTimerId++;
  const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(elapse);
  for (Timer& timer : mTimers) {
    // Same window and id replaces the timer and restarts its count.
    if (timer.window == window && timer.id == id) {
      timer = Timer{window, id, elapse, procedure, due};
      return id;
    }
  }
  mTimers.push_back(Timer{window, id, elapse, procedure, due});
  return id;
}

bool MessageQueue::KillTimer(HWND window, UINT_PTR id) {
  const auto found = std::find_if(mTimers.begin(), mTimers.end(), [&](const Timer& timer) {
    return timer.window == window && timer.id == id;
  });
  if (found == mTimers.end()) return false;
  mTimers.erase(found);
  return true;
}

void MessageQueue::KillTimers(HWND window) {
  mTimers.erase(std::remove_if(mTimers.begin(), mTimers.end(),
                               [window](const Timer& timer) { return timer.window == window; }),
                mTimers.end());
}

bool MessageQueue::TakeTimer(MSG& message) {
  const auto now = std::chrono::steady_clock::now();
  for (Timer& timer : mTimers) {
    // The first due timer in list order fires; its next due time counts from now, so missed
    // intervals give one message, not a burst.
    if (timer.due > now) continue;
    timer.due = now + std::chrono::milliseconds(timer.elapse);
    message = MSG{};
    message.hwnd = timer.window;
    message.message = WM_TIMER;
    message.wParam = timer.id;
    // The procedure rides in lParam for DispatchMessageA to call.
    message.lParam = reinterpret_cast<LPARAM>(timer.procedure);
    message.time = MilliTime();
    mLastTaken = message;
    mLastKeys = KeyState{};
    return true;
  }
  return false;
}

int MessageQueue::NextTimeout() const {
  if (mTimers.empty()) return -1;
  auto next = mTimers.front().due;
  for (const Timer& timer : mTimers) next = std::min(next, timer.due);
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
      next - std::chrono::steady_clock::now());
  // +1 rounds up so poll does not wake just short of the due time; overdue by 5 ms gives -4,
  // raised to 0.
  return static_cast<int>(std::max<long long>(0, wait.count() + 1));
}

}  // namespace winapi
