#include "platform/winapi/MessageQueue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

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
std::map<DWORD, MessageQueue*> gQueues;

DWORD MilliTime() {
  using namespace std::chrono;
  return static_cast<DWORD>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool Passes(const MSG& message, HWND window, UINT filterMin, UINT filterMax) {
  if (window && message.hwnd != window) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return message.message >= filterMin && message.message <= filterMax;
}

}  // namespace

MessageQueue::MessageQueue() : mThread(SystemThreadId()) {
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
  thread_local const DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
  return id;
}

MessageQueue& MessageQueue::ForCurrentThread() {
  thread_local std::unique_ptr<MessageQueue> queue = std::make_unique<MessageQueue>();
  return *queue;
}

bool MessageQueue::PostToThread(DWORD thread, const MSG& message, const KeyState& keys) {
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
  for (auto entry = mPosted.begin(); entry != mPosted.end(); ++entry) {
    if (!Passes(entry->message, window, filterMin, filterMax)) continue;
    message = entry->message;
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
  const bool current = mLastTaken.hwnd == message.hwnd && mLastTaken.message == message.message &&
                       mLastTaken.wParam == message.wParam;
  return current ? mLastKeys : kNone;
}

bool MessageQueue::TryGet(MSG& message) {
  for (;;) {
    if (Take(message, nullptr, 0, 0) || TakeQuit(message)) return true;
    if (RouteInput()) continue;
    if (!RunUserAction()) return false;
  }
}

bool MessageQueue::Get(MSG& message, HWND window, UINT filterMin, UINT filterMax) {
  Desktop& desktop = Desktop::Instance();
  for (;;) {
    if (Take(message, window, filterMin, filterMax)) return message.message != WM_QUIT;
    if (TakeQuit(message)) return false;
    if (RouteInput()) continue;
    desktop.CollectGarbage();
    if (Presenter* pPresenter = desktop.GetPresenter()) {
      pPresenter->ServeEvents();
      if (!mInput.empty()) continue;
      pPresenter->Update();
    }
    if (RunUserAction()) continue;
    Wait();
  }
}

// ---- Input and waiting

void MessageQueue::PostInput(std::function<void()> route) { mInput.push_back(std::move(route)); }

bool MessageQueue::RouteInput() {
  if (mInput.empty()) return false;
  const std::function<void()> route = std::move(mInput.front());
  mInput.pop_front();
  route();
  return true;
}

void MessageQueue::ScheduleUserAction(std::function<void()> action, bool first) {
  if (first) {
    mUserActions.push_front(std::move(action));
  } else {
    mUserActions.push_back(std::move(action));
  }
}

bool MessageQueue::RunUserAction() {
  if (mUserActions.empty()) return false;
  const std::function<void()> action = std::move(mUserActions.front());
  mUserActions.pop_front();
  action();
  return true;
}

void MessageQueue::Wait() {
  std::vector<pollfd> waits{pollfd{mWakeFd, POLLIN, 0}};
  if (Presenter* pPresenter = Desktop::Instance().GetPresenter()) {
    pPresenter->CollectWaits(waits);
  }
  if (poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) return;
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t drained = read(mWakeFd, &count, sizeof count);
}

}  // namespace winapi
