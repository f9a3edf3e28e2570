#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "tools/shellhost/ViewLoop.h"
#include "tools/vst3host/HostError.h"
#include "tools/vst3host/HostWindow.h"

namespace shellhost {

// The calls a format's view names in its own way; each format host
// specialises it for its view interface.
template <class View>
struct ViewCalls;

// A plug-in's view as a test host shows it, once the format's host has
// made it and bound it to its instance: opened in a host window of its
// size, served by a ViewLoop on this thread. Closing closes and releases
// the view, which must happen before the instance goes.
template <class View>
class HostedView {
 public:
  // Takes over the bound view. Throws HostError, the view released, when it
  // reports no size, there is no display, or it does not open.
  HostedView(View* view, const char* windowTitle);
  ~HostedView() { Close(); }
  HostedView(const HostedView&) = delete;
  HostedView& operator=(const HostedView&) = delete;

  View* Get() const { return mView; }
  vst3host::HostWindow& Window() { return *mWindow; }

  // Serves the view until done holds (checked between rounds) or timeout
  // passes; answers done's last answer.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  void RunFor(std::chrono::milliseconds duration) {
    RunUntil([] { return false; }, duration);
  }

 private:
  void Open(const char* windowTitle);
  void Close();

  View* mView;
  bool mOpen = false;
  std::unique_ptr<vst3host::HostWindow> mWindow;
};

template <class View>
HostedView<View>::HostedView(View* view, const char* windowTitle) : mView(view) {
  try {
    Open(windowTitle);
  } catch (...) {
    Close();
    throw;
  }
}

template <class View>
void HostedView<View>::Open(const char* windowTitle) {
  std::int32_t width = 0, height = 0;
  if (!ViewCalls<View>::Size(mView, &width, &height) || width < 1 || height < 1) {
    throw vst3host::HostError("the view reports no size");
  }
  mWindow = std::make_unique<vst3host::HostWindow>(width, height, windowTitle);
  void* parent = reinterpret_cast<void*>(static_cast<std::uintptr_t>(mWindow->Id()));
  if (!ViewCalls<View>::Open(mView, parent)) throw vst3host::HostError("the view does not open");
  mOpen = true;
}

template <class View>
void HostedView<View>::Close() {
  if (mView) {
    if (mOpen) ViewCalls<View>::Close(mView);
    mView->Release();
  }
  mView = nullptr;
  mOpen = false;
  mWindow.reset();
}

template <class View>
bool HostedView<View>::RunUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds timeout) {
  ViewLoop loop;
  loop.descriptor = [this] { return mView->GetViewDescriptor(); };
  loop.framesPerSecond = ViewCalls<View>::FramesPerSecond(mView);
  loop.events = [this] { mView->OnWindowEvents(); };
  loop.timer = [this] { mView->OnTimer(); };
  return loop.RunUntil(done, timeout);
}

}  // namespace shellhost
