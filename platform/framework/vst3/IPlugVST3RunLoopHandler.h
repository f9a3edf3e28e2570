#pragma once

#include <atomic>

#include "platform/vst3/IRunLoop.h"

class IPlugVST3View;

// What a view registers with the host's run loop: one object that is both
// the timer and the file-descriptor handler. The host holds references to
// it while registered, so it may outlive its view; Detach makes later calls
// do nothing.
class IPlugVST3RunLoopHandler final : public Steinberg::Linux::IEventHandler,
                                      public Steinberg::Linux::ITimerHandler {
 public:
  // Starts with one reference, the view's.
  explicit IPlugVST3RunLoopHandler(IPlugVST3View* pView) : mView(pView) {}

  IPlugVST3RunLoopHandler(const IPlugVST3RunLoopHandler&) = delete;
  IPlugVST3RunLoopHandler& operator=(const IPlugVST3RunLoopHandler&) = delete;

  void Detach() { mView = nullptr; }

  Steinberg::tresult queryInterface(const Steinberg::TUID queryIid, void** obj) override;
  Steinberg::uint32 addRef() override;
  Steinberg::uint32 release() override;

  void onFDIsSet(Steinberg::Linux::FileDescriptor fd) override;
  void onTimer() override;

 private:
  ~IPlugVST3RunLoopHandler() = default;

  std::atomic<Steinberg::uint32> mRefCount{1};
  IPlugVST3View* mView;
};
