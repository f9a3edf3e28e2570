#pragma once

#include <cstdint>

class IPlugBase;

// The editor-window driving that the AAX and RTAS views share: the
// plug-in's editor surface opened in an X11 window inside the host's, and
// served from the host's UI loop, which watches Descriptor and calls
// OnWindowEvents when it is readable, and calls OnTimer FramesPerSecond
// times a second. Everything here runs on the host's UI thread.
class PlugEditorWindow {
 public:
  PlugEditorWindow() = default;
  PlugEditorWindow(const PlugEditorWindow&) = delete;
  PlugEditorWindow& operator=(const PlugEditorWindow&) = delete;
  ~PlugEditorWindow() { Close(); }

  // Closes the window of the former plug-in first. Refused, changing
  // nothing, for no plug-in and for a plug-in without an editor.
  bool Bind(IPlugBase* pPlug);
  IPlugBase* Plug() const { return mPlug; }

  // The surface's size; needs a plug-in.
  void GetSize(std::int32_t* width, std::int32_t* height) const;
  // Shows the surface in the window whose XID parentWindow carries and
  // tells the plug-in; false without a plug-in or when no window opens.
  bool Open(void* parentWindow);
  // Nothing when not open.
  void Close();

  // -1 while not open.
  std::int32_t Descriptor() const;
  std::int32_t FramesPerSecond() const;
  void OnWindowEvents();
  void OnTimer();

 private:
  IPlugBase* mPlug = nullptr;
  bool mOpen = false;
};
