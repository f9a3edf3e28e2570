#pragma once

#include "platform/rtas/CEffectProcess.h"
#include "platform/rtas/RTAS.h"

// A plug-in's own view of a process, registered by name and made by the
// library when the host asks for it. It lives in an X11 window inside the
// host's: the host watches the view's descriptor and calls OnWindowEvents
// when it is readable, and calls OnTimer at the view's frame rate, all on
// its UI thread.
class CCustomView {
 public:
  CCustomView() = default;
  CCustomView(const CCustomView&) = delete;
  CCustomView& operator=(const CCustomView&) = delete;

  // Closes the view when open and frees it; before its process goes.
  virtual void Release() = 0;
  virtual ComponentResult AttachProcess(CEffectProcess* process) = 0;
  virtual ComponentResult GetViewSize(std::int32_t* width, std::int32_t* height) = 0;
  // Opens the view in the window whose XID parentWindow carries.
  virtual ComponentResult Open(void* parentWindow) = 0;
  virtual void Close() = 0;
  // -1 while closed.
  virtual std::int32_t GetViewDescriptor() = 0;
  virtual std::int32_t GetFramesPerSecond() = 0;
  virtual void OnWindowEvents() = 0;
  virtual void OnTimer() = 0;

 protected:
  virtual ~CCustomView() = default;
};
