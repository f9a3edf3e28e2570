/*
 * Holds the parameter table as one constant array of ParamSpec rows, and counts an enumerated
 * row's texts. Each row gives the name, kind, default, range, step, label and the texts by value;
 * rows written with {} leave every text null, because aggregate initialization zeroes the missing
 * entries. In each enumerated row the max is one less than the number of texts: ToneStack Type
 * lists five texts and runs from 0 to 4. The K alias only shortens the kind names in the table.
 */
#include "plugin/ParamSpec.h"

// Counts the leading non-null texts, stopping at the first null or at kMaxTexts: a full row of six
// gives 6 without reading past the array, Cabinet type gives 2 and an on/off row gives 0.
int ParamSpec::NumTexts() const {
  int count = 0;
  while (count < kMaxTexts && texts[count]) {
    ++count;
  }
  return count;
}

namespace {

using K = ParamSpec;

}  // namespace

// clang-format off
const ParamSpec kParamTable[kNumParams] = {
  // name                   kind             default  min   max  step  label   display texts, by value from 0
  {"Input",                 K::kContinuous,  0,      -30,  15,  0.1,  "dB",   {}},
  {"Amp Simulation",        K::kOnOff,       1,       0,   1,   1,    "",     {}},
  {"Gain",                  K::kContinuous,  5,       0,   10,  0.1,  "",     {}},
  {"High Gain stage",       K::kOnOff,       1,       0,   1,   1,    "",     {}},
  {"High Gain tube type",   K::kEnumerated,  0,       0,   5,   1,    "",     {"12AX7", "ECC83", "ECC81", "12AY7", "12AT7", "7025"}},
  {"Pre Amp tube type",     K::kEnumerated,  0,       0,   5,   1,    "",     {"12AX7", "ECC83", "ECC81", "12AY7", "12AT7", "7025"}},
  {"ToneStack Type",        K::kEnumerated,  0,       0,   4,   1,    "",     {"Type F", "Type M", "Type MS", "Type V", "None"}},
  {"Low",                   K::kContinuous,  5,       0,   10,  0.1,  "",     {}},
  {"Mid",                   K::kContinuous,  5,       0,   10,  0.1,  "",     {}},
  {"High",                  K::kContinuous,  5,       0,   10,  0.1,  "",     {}},
  {"Presence",              K::kContinuous,  5,       0,   10,  0.1,  "",     {}},
  {"Master Volume",         K::kContinuous,  5,       0,   10,  0.1,  "",     {}},
  {"Power Amp tube type",   K::kEnumerated,  0,       0,   5,   1,    "",     {"6550", "EL34", "EL84", "6L6", "KT88", "KT66"}},
  {"Cabinet Emulation",     K::kOnOff,       1,       0,   1,   1,    "",     {}},
  {"Speaker model",         K::kEnumerated,  0,       0,   3,   1,    "",     {"Green M", "Cream 65", "Modern 75", "Vintage Reissue"}},
  {"Cabinet type",          K::kEnumerated,  1,       0,   1,   1,    "",     {"Open", "Closed"}},
  {"Mic. Emulation",        K::kOnOff,       1,       0,   1,   1,    "",     {}},
  {"Microphone Type",       K::kEnumerated,  0,       0,   3,   1,    "",     {"Dyn. 57", "Dyn. 421", "Cond. 414", "Cond. 87"}},
  {"Mic. Distance",         K::kContinuous,  5,       0,   30,  0.1,  "cm",   {}},
  {"Mic. Angle",            K::kContinuous,  30,      0,   45,  0.1,  "deg.", {}},
  {"Output",                K::kContinuous,  0,      -30,  15,  0.1,  "dB",   {}},
  {"High Quality",          K::kOnOff,       1,       0,   1,   1,    "",     {}},
  {"Input Filter Type",     K::kEnumerated,  0,       0,   3,   1,    "",     {"Type AB", "Type F", "Type M", "Type MS"}},
};
// clang-format on
