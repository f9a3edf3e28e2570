#pragma once

#include <string>

#include "platform/framework/PlugEditorView.h"
#include "platform/rtas/CCustomView.h"

// The editor of a process as an RTAS host opens it: the plug-in's editor
// surface in an X11 window inside the host's (PlugEditorView). It must be
// released before the process it is attached to.
class IPlugDigiView final : public PlugEditorView<CCustomView> {
 public:
  // The module handle of the view's window: the folder of the file's
  // pictures, set by the group; a surface without a folder of its own
  // takes it.
  static std::string sModuleHandle;

  IPlugDigiView() = default;

  // Refused for a process of another module and for a plug-in without an
  // editor.
  ComponentResult AttachProcess(CEffectProcess* process) override;
  ComponentResult GetViewSize(std::int32_t* width, std::int32_t* height) override;
  ComponentResult Open(void* parentWindow) override;
  void Close() override;
  std::int32_t GetFramesPerSecond() override;
};
