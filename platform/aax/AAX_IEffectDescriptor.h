#pragma once

#include "platform/aax/AAX.h"
#include "platform/aax/AAX_IComponentDescriptor.h"

// One effect as the module describes it to the host: names, category,
// procedures and algorithm components. Made by the collection; the host owns
// it.
class AAX_IEffectDescriptor {
 public:
  virtual AAX_Result AddName(const char* name) = 0;
  virtual AAX_Result AddCategory(std::uint32_t category) = 0;
  virtual AAX_Result AddProcPtr(AAX_ProcPtr proc, AAX_ProcID id) = 0;
  // Null when the host has none to give.
  virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
  virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) = 0;

 protected:
  virtual ~AAX_IEffectDescriptor() = default;
};
