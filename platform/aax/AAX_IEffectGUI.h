#pragma once

#include "platform/aax/AAX.h"
#include "platform/aax/AAX_IEffectParameters.h"

// An instance's editor, made by the effect's create-GUI procedure and bound
// to the instance's parameters object. The view lives in an X11 window
// inside the host's: the host watches the view's descriptor and calls
// OnWindowEvents when it is readable, and calls OnTimer at its frame rate.
// Everything here runs on the host's UI thread.
class AAX_IEffectGUI {
 public:
  // Closes the view when open and frees the editor.
  virtual void Release() = 0;
  virtual AAX_Result Initialize(AAX_IEffectParameters* parameters) = 0;
  virtual AAX_Result GetViewSize(std::int32_t* width, std::int32_t* height) = 0;
  // Opens the view in the window whose XID parentWindow carries.
  virtual AAX_Result CreateViewContainer(void* parentWindow) = 0;
  virtual AAX_Result DeleteViewContainer() = 0;
  // -1 while no view is open.
  virtual std::int32_t GetViewDescriptor() = 0;
  virtual std::int32_t GetViewFramesPerSecond() = 0;
  virtual void OnWindowEvents() = 0;
  virtual void OnTimer() = 0;

 protected:
  virtual ~AAX_IEffectGUI() = default;
};

// The effect's create-GUI procedure: a new editor, or null.
using AAX_CreateGUIProc = AAX_IEffectGUI* (*)();
