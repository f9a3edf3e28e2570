/*
 * Holds one parameter's range, step, shape, texts and value. Every Init form ends in Init, which
 * resets the fields and texts and limits the default. Values entering through Set, SetNormalized
 * or StringToValue all pass Limit. Normalised values also pass the shape curve and, for on/off and
 * enumerated kinds, RoundToStep. Display looks in the text table first and falls back to
 * FormatNumber, with the precision derived from the step.
 */
#include "platform/framework/IParam.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string Cut(const char* text, size_t maxLength) {
  std::string s = text ? text : "";
  if (s.size() > maxLength) s.resize(maxLength);
  return s;
}

// The number of decimals needed to write the step: 0.1 gives 1, 0.25 gives 2.
int DecimalsOf(double step, int maxDecimals) {
  double scaled = std::fabs(step);
  for (int decimals = 0; decimals < maxDecimals; ++decimals) {
    // The tolerance is relative. A step of 0.25 fails at 0.25 and at 2.5 and passes at 25, giving
    // 2; a step of 0 passes at once, giving 0.
    if (std::fabs(scaled - std::round(scaled)) <= 1e-9 * scaled) return decimals;
    scaled *= 10.0;
  }
  // Steps with no short decimal form, such as 1/3, stop at maxDecimals.
  return maxDecimals;
}

std::string FormatNumber(double value, int decimals) {
  // Measures the text first with a null buffer, then writes it into a string one byte longer for
  // the terminator, which is dropped afterwards.
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  std::snprintf(&text[0], text.size(), "%.*f", decimals, value);
  text.resize(text.size() - 1);
  // A small negative value rounds to "-0.0"; show it as the zero it reads as.
  if (!text.empty() && text[0] == '-' &&
      text.find_first_not_of("0.", 1) == std::string::npos) {
    text.erase(0, 1);
  }
  return text;
}

}  // namespace

void IParam::InitBool(const char* name, bool defaultValue, const char* label,
                      const char* group) {
  Init(kTypeBool, name, defaultValue ? 1.0 : 0.0, 0.0, 1.0, 1.0, label, group, 1.0);
  SetDisplayText(0, "off");
  SetDisplayText(1, "on");
}

void IParam::InitEnum(const char* name, int defaultValue, int nEnums, const char* label,
                      const char* group) {
  // One enum or fewer gives the range 0..0.
  const double maxValue = nEnums > 1 ? nEnums - 1 : 0;
  Init(kTypeEnum, name, defaultValue, 0.0, maxValue, 1.0, label, group, 1.0);
}

void IParam::InitDouble(const char* name, double defaultValue, double minValue,
                        double maxValue, double step, const char* label, const char* group,
                        double shape) {
  Init(kTypeDouble, name, defaultValue, minValue, maxValue, step, label, group, shape);
}

void IParam::Init(EParamType type, const char* name, double defaultValue, double minValue,
                  double maxValue, double step, const char* label, const char* group,
                  double shape) {
  assert(minValue <= maxValue);
  mType = type;
  mName = Cut(name, kMaxNameLength);
  mLabel = Cut(label, kMaxNameLength);
  mGroup = Cut(group, kMaxNameLength);
  mMin = minValue;
  mMax = maxValue;
  mStep = step;
  // A shape of zero or below becomes 1, the linear curve.
  mShape = shape > 0.0 ? shape : 1.0;
  mPrecision = DecimalsOf(step, kMaxPrecision);
  // Cleared so that a second Init starts without the old texts.
  mDisplayTexts.clear();
  // Comes after mMin and mMax are set, since Limit reads them.
  mDefault = Limit(defaultValue);
  mValue = mDefault;
}

void IParam::SetDisplayText(int value, const char* text) {
  // A value already present keeps its place in the order and gets the new text.
  for (auto& entry : mDisplayTexts) {
    if (entry.first == value) {
      entry.second = text ? text : "";
      return;
    }
  }
  mDisplayTexts.emplace_back(value, text ? text : "");
}

void IParam::Set(double value) { mValue = Limit(value); }

void IParam::SetNormalized(double normalizedValue) { mValue = FromNormalized(normalizedValue); }

double IParam::ToNormalized(double value) const {
  // Also true for an empty range or a NaN bound, which give 0.
  if (!(mMax > mMin)) return 0.0;
  double normalized = (value - mMin) / (mMax - mMin);
  // Catches NaN as well as values below the minimum.
  if (!(normalized > 0.0)) return 0.0;
  if (normalized > 1.0) return 1.0;
  // With shape 2, a plain value halfway gives 0.5^(1/2), about 0.707, the inverse of
  // FromNormalized's power.
  if (mShape != 1.0) normalized = std::pow(normalized, 1.0 / mShape);
  return normalized;
}

double IParam::FromNormalized(double normalizedValue) const {
  // Anything not in 0..1, a non-number included, would land outside the range.
  double normalized = normalizedValue >= 0.0 ? std::min(normalizedValue, 1.0) : 0.0;
  if (mShape != 1.0) normalized = std::pow(normalized, mShape);
  double value = mMin + normalized * (mMax - mMin);
  // An enum of 0..3 at 0.5 gives 0 + 0.5 × 3 = 1.5, rounded to 2.
  if (IsStepped()) value = RoundToStep(value);
  return Limit(value);
}

// A value that is not a number (from a damaged state, say) becomes the
// minimum, as a normalised NaN does: stored, it would reach the plug-in's
// enumerations as an index out of any table.
double IParam::Limit(double value) const {
  if (!(value >= mMin)) return mMin;
  if (value > mMax) return mMax;
  return value;
}

double IParam::RoundToStep(double value) const {
  if (!(mStep > 0.0)) return value;
  // floor(x + 0.5) rounds halves upward, and the grid starts at mMin.
  return mMin + std::floor((value - mMin) / mStep + 0.5) * mStep;
}

const char* IParam::GetDisplayTextAtIdx(int idx, double* pValue) const {
  if (idx < 0 || idx >= NDisplayTexts()) return nullptr;
  if (pValue) *pValue = mDisplayTexts[idx].first;
  return mDisplayTexts[idx].second.c_str();
}

const char* IParam::GetDisplayText(double value) const {
  for (const auto& entry : mDisplayTexts) {
    if (entry.first == value) return entry.second.c_str();
  }
  // A stepped value off its grid (a restored state is clamped, not rounded)
  // acts as its whole part, so it shows that value's text.
  if (IsStepped() && std::isfinite(value)) {
    // A value of 1.7 looks up the text of 1.
    const double whole = std::trunc(value);
    for (const auto& entry : mDisplayTexts) {
      if (entry.first == whole) return entry.second.c_str();
    }
  }
  return nullptr;
}

std::string IParam::GetDisplayString(double value) const {
  if (const char* text = GetDisplayText(value)) return text;
  return FormatNumber(value, mPrecision);
}

bool IParam::MapDisplayText(const char* text, double* pValue) const {
  if (!text) return false;
  for (const auto& entry : mDisplayTexts) {
    // An exact, case-sensitive match.
    if (entry.second == text) {
      if (pValue) *pValue = entry.first;
      return true;
    }
  }
  return false;
}

bool IParam::StringToValue(const char* text, double* pValue) const {
  if (!text) return false;
  double value = 0.0;
  if (!MapDisplayText(text, &value)) {
    char* end = nullptr;
    // strtod reads the leading number, so "3 dB" gives 3.
    value = std::strtod(text, &end);
    // Text where nothing was read, or that reads as an infinity or NaN, is refused.
    if (end == text || !std::isfinite(value)) return false;
    if (IsStepped()) value = RoundToStep(value);
  }
  if (pValue) *pValue = Limit(value);
  return true;
}
