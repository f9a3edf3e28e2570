#pragma once

#include <cstdint>

#include "platform/framework/PlugEditorWindow.h"

// A plug-in format's view interface (the AAX editor, the RTAS custom view)
// over a PlugEditorWindow: what both formats name alike is done here, the
// run-loop calls going straight to the window; the format's class answers
// the rest with its own results.
template <class ViewInterface>
class PlugEditorView : public ViewInterface {
 public:
  // The window closes as the view goes.
  void Release() override { delete this; }
  std::int32_t GetViewDescriptor() override { return mWindow.Descriptor(); }
  void OnWindowEvents() override { mWindow.OnWindowEvents(); }
  void OnTimer() override { mWindow.OnTimer(); }

 protected:
  ~PlugEditorView() override = default;

  PlugEditorWindow mWindow;
};
