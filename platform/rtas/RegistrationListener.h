#pragma once

#include "platform/rtas/CEffectType.h"

// What a host may hand the library while it opens a plug-in file, to hear
// of each effect type and custom view as the group registers it.
class IRegistrationListener {
 public:
  virtual void EffectTypeAdded(const CEffectType* pType) = 0;
  virtual void CustomViewRegistered(const char* name) = 0;

 protected:
  virtual ~IRegistrationListener() = default;
};

// The listener of the registration under way; null outside one.
IRegistrationListener* CurrentRegistrationListener();
void SetCurrentRegistrationListener(IRegistrationListener* pListener);
