#pragma once

#include "platform/rtas/CEffectGroup.h"

// The plug-in's group for an RTAS host: who makes it, one real-time effect
// type per channel pair of the plug-in's layouts, and its editor view. It
// keeps nothing of its own; the library's group holds it all.
class IPlugGroup : public CEffectGroup {
 public:
  IPlugGroup();
  ~IPlugGroup() override;

  // The library's initialisation, then the editor view, registered once the
  // effect types exist.
  ComponentResult InitGroup() override;
  void RegisterEffectTypes() override;
};

// RegisterEffectTypes with the channel layouts given.
void AddEffectTypes(CEffectGroup* pGroup, const char* channelIOConfigs);
