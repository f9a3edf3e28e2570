#pragma once

#include "platform/aax/AAX_IEffectGUI.h"
#include "platform/framework/PlugEditorView.h"

// The editor of an instance as an AAX host opens it: the plug-in's editor
// surface in an X11 window inside the host's (PlugEditorView). It must be
// released before the instance it was bound to.
class AAX_CEffectGUI_IPLUG final : public PlugEditorView<AAX_IEffectGUI> {
 public:
  AAX_CEffectGUI_IPLUG();
  AAX_CEffectGUI_IPLUG(const AAX_CEffectGUI_IPLUG&) = delete;
  AAX_CEffectGUI_IPLUG& operator=(const AAX_CEffectGUI_IPLUG&) = delete;

  // Binds the editor to an instance of this module; refused for any other
  // parameters object and for a plug-in without an editor.
  AAX_Result Initialize(AAX_IEffectParameters* parameters) override;
  AAX_Result GetViewSize(std::int32_t* width, std::int32_t* height) override;
  AAX_Result CreateViewContainer(void* parentWindow) override;
  AAX_Result DeleteViewContainer() override;
  std::int32_t GetViewFramesPerSecond() override;

 private:
  ~AAX_CEffectGUI_IPLUG() override;
};

// The effect's create-GUI procedure: a new editor, or null when there is no
// memory for one.
AAX_IEffectGUI* CreateEffectGUI();
