/*
 * Provides the editor view a host embeds in an X11 parent window. Attaching opens the plug-in's
 * editor window and registers a run-loop handler for that window's file descriptor and a timer;
 * removing unregisters both before the window closes. Each timer tick redraws the editor and then
 * calls the plug-in's OnIdle, which tells the host what was kept. The view holds a reference to
 * the plug-in for its whole life and one to the frame it was given. Its size is fixed to the
 * editor's, and it declines resizing and host-delivered input.
 */
#include "platform/framework/vst3/IPlugVST3View.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/editor/IGraphics.h"
#include "platform/framework/vst3/IPlugVST3.h"
#include "platform/framework/vst3/IPlugVST3RunLoopHandler.h"
#include "platform/vst3/CPluginFactory.h"

using namespace Steinberg;

// The reference is released in the destructor, so the plug-in outlives every view.
IPlugVST3View::IPlugVST3View(IPlugVST3* pPlug) : mPlug(pPlug) { mPlug->addRef(); }

IPlugVST3View::~IPlugVST3View() {
  // A host that releases an attached view still gets its window closed.
  removed();
  // This drops the frame reference; the run-loop registration it triggers returns at once because
  // removed has cleared mAttached.
  setFrame(nullptr);
  mPlug->release();
}

tresult IPlugVST3View::queryInterface(const TUID queryIid, void** obj) {
  if (!obj) return kInvalidArgument;
  void* pInterface = nullptr;
  if (SameUid(queryIid, FUnknown::iid) || SameUid(queryIid, IPlugView::iid)) {
    pInterface = static_cast<IPlugView*>(this);
  } else if (SameUid(queryIid, IPlugViewContentScaleSupport::iid)) {
    pInterface = static_cast<IPlugViewContentScaleSupport*>(this);
  }
  *obj = pInterface;
  if (!pInterface) return kNoInterface;
  addRef();
  return kResultOk;
}

uint32 IPlugVST3View::addRef() { return ++mRefCount; }

uint32 IPlugVST3View::release() {
  const uint32 count = --mRefCount;
  if (count == 0) delete this;
  return count;
}

// With no editor GUI the rect is 0 by 0.
ViewRect IPlugVST3View::EditorRect() const {
  const IGraphics* pGraphics = mPlug->GetGUI();
  return ViewRect{0, 0, pGraphics ? pGraphics->Width() : 0, pGraphics ? pGraphics->Height() : 0};
}

tresult IPlugVST3View::isPlatformTypeSupported(FIDString type) {
  return type && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultTrue
                                                                      : kInvalidArgument;
}

tresult IPlugVST3View::attached(void* parent, FIDString type) {
  if (isPlatformTypeSupported(type) != kResultTrue) return kInvalidArgument;
  // A second attach without removed is refused and leaves the open window as it is.
  if (mAttached) return kResultFalse;
  // Registration comes only after the window exists, since the file descriptor is the window's.
  if (!mPlug->OpenEditorWindow(this, parent)) return kResultFalse;
  mAttached = true;
  RegisterWithRunLoop();
  return kResultOk;
}

tresult IPlugVST3View::removed() {
  if (!mAttached) return kResultOk;
  // The timer and handler go first, so no tick reaches an editor whose window is closing.
  UnregisterFromRunLoop();
  mPlug->CloseEditorWindow(this);
  mAttached = false;
  return kResultOk;
}

void IPlugVST3View::OnTimer() {
  if (IGraphics* pGraphics = mPlug->GetGUI()) pGraphics->OnWindowTimer();
  // Kept notices reach the host here, on the run loop's thread, after the redraw.
  mPlug->OnIdle();
}

void IPlugVST3View::OnWindowEvents() {
  if (IGraphics* pGraphics = mPlug->GetGUI()) pGraphics->OnWindowEvents();
}

// ---- Run loop

Linux::IRunLoop* IPlugVST3View::RunLoopOf(FUnknown* pObject) {
  Linux::IRunLoop* pRunLoop = nullptr;
  // A successful query adds a reference, which UnregisterFromRunLoop later releases.
  if (!pObject ||
      pObject->queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&pRunLoop)) !=
          kResultOk) {
    return nullptr;
  }
  return pRunLoop;
}

Linux::IRunLoop* IPlugVST3View::FindRunLoop() {
  // Tries the frame first, then the context given to initialize, then the factory's host context;
  // each context reference is dropped right after the query, while the run loop's is kept.
  if (Linux::IRunLoop* pRunLoop = RunLoopOf(mFrame)) return pRunLoop;
  for (auto acquire : {+[](IPlugVST3* pPlug) { return pPlug->AcquireHostContext(); },
                       +[](IPlugVST3*) { return CPluginFactory::AcquireHostContext(); }}) {
    FUnknown* pContext = acquire(mPlug);
    Linux::IRunLoop* pRunLoop = RunLoopOf(pContext);
    if (pContext) pContext->release();
    if (pRunLoop) return pRunLoop;
  }
  return nullptr;
}

void IPlugVST3View::RegisterWithRunLoop() {
  // Both attached and setFrame call this; the guard skips it before attaching and after a
  // successful registration.
  if (!mAttached || mRunLoop) return;
  mRunLoop = FindRunLoop();
  if (!mRunLoop) return;
  const IGraphics* pGraphics = mPlug->GetGUI();
  mHandler = new IPlugVST3RunLoopHandler(this);
  // With no GUI or no descriptor, only the timer is registered.
  const int fd = pGraphics ? pGraphics->GetWindowFd() : -1;
  if (fd >= 0) {
    mEventsRegistered = mRunLoop->registerEventHandler(mHandler, fd) == kResultOk;
  }
  // The interval is 1000 / fps ms: 60 fps gives 16 ms. The clamp to 1 keeps the division off zero,
  // giving at most 1000 ms.
  const int fps = pGraphics ? std::max(pGraphics->FPS(), 1) : IGraphics::kDefaultFPS;
  // A host may refuse timers (a command-line validator does); the window
  // then only redraws on its own events.
  mTimerRegistered = mRunLoop->registerTimer(mHandler, 1000 / fps) == kResultOk;
  if (mTimerRegistered) mPlug->EditorTimerStarted();
}

void IPlugVST3View::UnregisterFromRunLoop() {
  if (!mRunLoop) return;
  if (mTimerRegistered) {
    mRunLoop->unregisterTimer(mHandler);
    // This balances EditorTimerStarted, so the courier takes over kept notices again.
    mPlug->EditorTimerStopped();
  }
  if (mEventsRegistered) mRunLoop->unregisterEventHandler(mHandler);
  mTimerRegistered = mEventsRegistered = false;
  // The host may still hold references and call the handler; detaching first keeps those calls
  // away from this view.
  mHandler->Detach();
  mHandler->release();
  mHandler = nullptr;
  mRunLoop->release();
  mRunLoop = nullptr;
}

// ---- Size, frame and input

tresult IPlugVST3View::getSize(ViewRect* size) {
  if (!size) return kInvalidArgument;
  *size = EditorRect();
  return kResultTrue;
}

tresult IPlugVST3View::onSize(ViewRect* newSize) {
  if (!newSize) return kInvalidArgument;
  const ViewRect rect = EditorRect();
  // Only the editor's own width and height are accepted.
  return newSize->getWidth() == rect.getWidth() && newSize->getHeight() == rect.getHeight()
             ? kResultTrue
             : kResultFalse;
}

tresult IPlugVST3View::checkSizeConstraint(ViewRect* rect) {
  if (!rect) return kInvalidArgument;
  const ViewRect editor = EditorRect();
  // Any requested rect is corrected to the editor's size, keeping its top-left corner.
  rect->right = rect->left + editor.getWidth();
  rect->bottom = rect->top + editor.getHeight();
  return kResultTrue;
}

tresult IPlugVST3View::canResize() { return kResultFalse; }

tresult IPlugVST3View::setFrame(IPlugFrame* frame) {
  // Adding the reference before releasing keeps a frame alive when the same one is passed twice.
  if (frame) frame->addRef();
  if (mFrame) mFrame->release();
  mFrame = frame;
  // Some hosts hand over the frame only after attaching.
  RegisterWithRunLoop();
  return kResultTrue;
}

// The editor window takes its mouse and keys from the X server itself.
tresult IPlugVST3View::onWheel(float /*distance*/) { return kResultFalse; }

tresult IPlugVST3View::onKeyDown(char16 /*key*/, int16 /*keyCode*/, int16 /*modifiers*/) {
  return kResultFalse;
}

tresult IPlugVST3View::onKeyUp(char16 /*key*/, int16 /*keyCode*/, int16 /*modifiers*/) {
  return kResultFalse;
}

tresult IPlugVST3View::onFocus(TBool /*state*/) { return kResultFalse; }

tresult IPlugVST3View::setContentScaleFactor(ScaleFactor /*factor*/) { return kResultFalse; }
