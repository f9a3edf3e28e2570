#pragma once

#include "plugin/EParams.h"

// One row of the parameter table: everything the constructor needs to
// define a parameter.
struct ParamSpec {
  enum Kind { kOnOff, kEnumerated, kContinuous };

  // An enumerated parameter has at most this many values.
  static constexpr int kMaxTexts = 6;

  const char* name;
  Kind kind;
  double defaultValue;
  // For on/off and enumerated parameters the range follows from the kind and
  // the texts; the table still spells it out so that every row reads whole.
  double minValue;
  double maxValue;
  double step;
  const char* label;
  // Enumerated parameters: the text of each value from 0; unused entries
  // stay null. On/off parameters get "off" and "on" from the framework.
  const char* texts[kMaxTexts];

  int NumTexts() const;
};

// The 23 parameters, in EParams order.
extern const ParamSpec kParamTable[kNumParams];
