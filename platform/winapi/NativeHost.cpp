/*
 * Connects the model to an X display and to another program's run loop. A single presenter, held
 * in a function-local static, is made by AttachX11Display and given to the Desktop. The
 * native-window lookups go through it and answer nothing while it is absent. The loop calls work
 * on the calling thread's MessageQueue: a host waits on the descriptors MessageLoopDescriptors
 * gives, then calls ServeMessagesWithoutWaiting to drain what is ready.
 */
#include "platform/winapi/NativeHost.h"

#include <memory>

#include "platform/winapi/Desktop.h"
#include "platform/winapi/DialogBehavior.h"
#include "platform/winapi/MessageQueue.h"
#include "platform/winapi/WinUser.h"
#include "platform/winapi/X11Presenter.h"

namespace winapi {

namespace {

std::unique_ptr<X11Presenter>& CurrentPresenter() {
  static std::unique_ptr<X11Presenter> presenter;
  return presenter;
}

}  // namespace

bool AttachX11Display(std::string* pError) {
  // A second attach keeps the first display and reports success.
  if (CurrentPresenter()) return true;
  std::unique_ptr<X11Desktop> desktop = X11Desktop::Open(pError);
  if (!desktop) return false;
  CurrentPresenter() = std::make_unique<X11Presenter>(std::move(desktop));
  Desktop::Instance().SetPresenter(CurrentPresenter().get());
  return true;
}

void DetachX11Display() {
  // The desktop's pointer is cleared before the presenter is destroyed, so it never points at a
  // freed presenter.
  Desktop::Instance().SetPresenter(nullptr);
  CurrentPresenter().reset();
}

unsigned long ClientAreaNativeWindow(HWND window) {
  const Window* pWindow = Desktop::Instance().Find(window);
  return pWindow && CurrentPresenter() ? CurrentPresenter()->ClientHost(*pWindow) : 0;
}

HWND WindowOfNative(unsigned long native) {
  if (!CurrentPresenter() || !native) return nullptr;
  const HWND ours = CurrentPresenter()->WindowHolding(native);
  // A window that isn't ours gets the desktop's handle for foreign windows.
  return ours ? ours : Desktop::Instance().ForeignHandle(native);
}

bool X11DisplayAttached() { return CurrentPresenter() != nullptr; }

std::vector<int> MessageLoopDescriptors(bool* pReady) {
  std::vector<pollfd> waits;
  const bool ready = MessageQueue::ForCurrentThread().CollectWaits(waits);
  if (pReady) *pReady = ready;
  std::vector<int> fds;
  // Only the descriptors are handed out; the event masks CollectWaits set are dropped.
  for (const pollfd& wait : waits) fds.push_back(wait.fd);
  return fds;
}

void ServeMessagesWithoutWaiting() {
  MessageQueue& queue = MessageQueue::ForCurrentThread();
  MSG message{};
  while (queue.GetWithoutWaiting(message)) {
    const HWND dialog = DialogBehavior::DialogOf(message.hwnd);
    // A message that its dialog's IsDialogMessageA took is neither translated nor dispatched.
    if (dialog && IsDialogMessageA(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // What the turn changed is shown before the host's loop waits again.
  if (Presenter* pPresenter = Desktop::Instance().GetPresenter()) pPresenter->Update();
}

int WatchReadable(int fd, std::function<void()> onReadable) {
  return MessageQueue::ForCurrentThread().Watch(fd, std::move(onReadable));
}

void StopWatching(int watch) { MessageQueue::ForCurrentThread().Unwatch(watch); }

}  // namespace winapi
