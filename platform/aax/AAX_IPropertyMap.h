#pragma once

#include "platform/aax/AAX.h"

// The properties of a component's render callback, made by the component
// descriptor; the host owns it.
class AAX_IPropertyMap {
 public:
  virtual AAX_Result AddProperty(AAX_Property property, std::int32_t value) = 0;

 protected:
  virtual ~AAX_IPropertyMap() = default;
};
