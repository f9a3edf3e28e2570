#pragma once

#include "platform/aax/AAX_IEffectGUI.h"
#include "tools/aaxhost/HostDescription.h"
#include "tools/shellhost/HostedView.h"

namespace aaxhost {

// An instance's editor as an AAX host opens it: the create-GUI procedure,
// Initialize with the instance's parameters, then the view opened and
// served as every shell's (HostedView).
class AaxEditor : public shellhost::HostedView<AAX_IEffectGUI> {
 public:
  // Throws HostError when the effect has no create-GUI procedure, it gives
  // no editor, the editor refuses the instance, or HostedView's does.
  AaxEditor(const HostEffectDescriptor& effect, AAX_IEffectParameters* parameters);

  AAX_IEffectGUI* Gui() const { return Get(); }
};

}  // namespace aaxhost

extern template class shellhost::HostedView<AAX_IEffectGUI>;
