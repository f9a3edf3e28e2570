#pragma once

#include <atomic>

#include "platform/vst3/IPlugView.h"
#include "platform/vst3/IRunLoop.h"

class IPlugVST3;
class IPlugVST3RunLoopHandler;

// The editor as a VST3 host sees it: a fixed-size X11 child window showing
// the plug-in's editor surface, kept alive by the host's run loop (a timer
// at the surface's frame rate and the window's X connection). A host may
// create, attach and remove views many times in one plug-in's life; each
// view holds a reference to the plug-in, so the editor surface outlives it.
class IPlugVST3View final : public Steinberg::IPlugView,
                            public Steinberg::IPlugViewContentScaleSupport {
 public:
  using tresult = Steinberg::tresult;

  // Starts with one reference, the host's.
  explicit IPlugVST3View(IPlugVST3* pPlug);

  IPlugVST3View(const IPlugVST3View&) = delete;
  IPlugVST3View& operator=(const IPlugVST3View&) = delete;

  // From the run loop, on the UI thread.
  void OnTimer();
  void OnWindowEvents();

  tresult queryInterface(const Steinberg::TUID queryIid, void** obj) override;
  Steinberg::uint32 addRef() override;
  Steinberg::uint32 release() override;

  // IPlugView
  tresult isPlatformTypeSupported(Steinberg::FIDString type) override;
  tresult attached(void* parent, Steinberg::FIDString type) override;
  tresult removed() override;
  tresult onWheel(float distance) override;
  tresult onKeyDown(Steinberg::char16 key, Steinberg::int16 keyCode,
                    Steinberg::int16 modifiers) override;
  tresult onKeyUp(Steinberg::char16 key, Steinberg::int16 keyCode,
                  Steinberg::int16 modifiers) override;
  tresult getSize(Steinberg::ViewRect* size) override;
  tresult onSize(Steinberg::ViewRect* newSize) override;
  tresult onFocus(Steinberg::TBool state) override;
  tresult setFrame(Steinberg::IPlugFrame* frame) override;
  tresult canResize() override;
  tresult checkSizeConstraint(Steinberg::ViewRect* rect) override;

  // IPlugViewContentScaleSupport: the bitmaps have one size only.
  tresult setContentScaleFactor(ScaleFactor factor) override;

 private:
  ~IPlugVST3View();

  Steinberg::ViewRect EditorRect() const;
  // The host's run loop: asked of the frame, else of the context initialize
  // got, else of the one the factory got. Null when none answers.
  Steinberg::Linux::IRunLoop* FindRunLoop();
  static Steinberg::Linux::IRunLoop* RunLoopOf(Steinberg::FUnknown* pObject);
  void RegisterWithRunLoop();
  void UnregisterFromRunLoop();

  std::atomic<Steinberg::uint32> mRefCount{1};
  IPlugVST3* mPlug;
  Steinberg::IPlugFrame* mFrame = nullptr;
  bool mAttached = false;
  // Where the handler is registered: kept, since a host may clear the frame
  // before it removes the view.
  Steinberg::Linux::IRunLoop* mRunLoop = nullptr;
  IPlugVST3RunLoopHandler* mHandler = nullptr;
  bool mTimerRegistered = false;
  bool mEventsRegistered = false;
};
