#pragma once

#include <atomic>
#include <functional>

#include "platform/vst3/IPlugView.h"
#include "platform/vst3/IRunLoop.h"

namespace vst3host {

// The host's frame around an editor view. A view that asks to be resized
// gets the host window resized and then onSize with the new size; the
// frame also answers for the host's run loop, where plug-ins look for it.
class PlugFrame : public Steinberg::IPlugFrame {
 public:
  using ResizeWindow = std::function<void(int width, int height)>;

  PlugFrame(Steinberg::Linux::IRunLoop* pRunLoop, ResizeWindow resizeWindow);
  PlugFrame(const PlugFrame&) = delete;
  PlugFrame& operator=(const PlugFrame&) = delete;
  virtual ~PlugFrame() = default;

  int ResizeCount() const { return mResizeCount; }
  Steinberg::uint32 RefCount() const { return mRefCount.load(); }

  Steinberg::tresult queryInterface(const Steinberg::TUID queryIid, void** obj) override;
  Steinberg::uint32 addRef() override { return ++mRefCount; }
  Steinberg::uint32 release() override { return --mRefCount; }

  Steinberg::tresult resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

 private:
  Steinberg::Linux::IRunLoop* mRunLoop;
  ResizeWindow mResizeWindow;
  int mResizeCount = 0;
  std::atomic<Steinberg::uint32> mRefCount{1};
};

}  // namespace vst3host
