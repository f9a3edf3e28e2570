#pragma once

#include <string>
#include <utility>
#include <vector>

// One parameter of the plug-in: its kind, range, step, shape, current value and
// the texts shown for it. Values live in their plain form (decibels, an enum's
// index); hosts and controls talk in the normalised form 0..1.
class IParam {
 public:
  enum EParamType { kTypeNone, kTypeBool, kTypeEnum, kTypeDouble };

  // Names, labels and groups are cut to this many characters.
  static constexpr int kMaxNameLength = 31;
  static constexpr int kMaxPrecision = 6;

  // Range 0..1, step 1, display texts "off" and "on".
  void InitBool(const char* name, bool defaultValue, const char* label = "",
                const char* group = "");
  // Range 0..nEnums - 1, step 1; the texts follow through SetDisplayText.
  void InitEnum(const char* name, int defaultValue, int nEnums, const char* label = "",
                const char* group = "");
  void InitDouble(const char* name, double defaultValue, double minValue, double maxValue,
                  double step, const char* label = "", const char* group = "",
                  double shape = 1.0);

  // Adds (or replaces) the text shown for a whole value.
  void SetDisplayText(int value, const char* text);

  // Stores a plain value, limited to the range; not rounded to the step.
  void Set(double value);
  // Stores the plain value of a normalised one (see FromNormalized).
  void SetNormalized(double normalizedValue);
  void SetToDefault() { mValue = mDefault; }

  double Value() const { return mValue; }
  bool Bool() const { return mValue >= 0.5; }
  // Truncated; a non-number (a damaged saved state can hold one) reads as 0.
  int Int() const { return mValue == mValue ? static_cast<int>(mValue) : 0; }
  double GetNormalized() const { return ToNormalized(mValue); }

  // (value - min) / (max - min) through the shape, limited to 0..1.
  double ToNormalized(double value) const;
  // min + normalised × (max - min) through the shape; on/off and enumerated
  // values go to the nearest whole step, halves upward; limited to the range.
  double FromNormalized(double normalizedValue) const;

  EParamType Type() const { return mType; }
  double GetDefault() const { return mDefault; }
  double GetDefaultNormalized() const { return ToNormalized(mDefault); }
  double GetMin() const { return mMin; }
  double GetMax() const { return mMax; }
  double GetStep() const { return mStep; }
  double GetShape() const { return mShape; }
  int GetPrecision() const { return mPrecision; }
  const char* GetName() const { return mName.c_str(); }
  const char* GetLabel() const { return mLabel.c_str(); }
  const char* GetGroup() const { return mGroup.c_str(); }

  int NDisplayTexts() const { return static_cast<int>(mDisplayTexts.size()); }
  // The idx-th text in the order added, and its value; null out of range.
  const char* GetDisplayTextAtIdx(int idx, double* pValue = nullptr) const;
  // The text for a value, or null when it has none.
  const char* GetDisplayText(double value) const;

  // What the editor and hosts show, without the label: the display text when
  // the value has one, else the number with GetPrecision() decimals.
  std::string GetDisplayString(double value) const;
  std::string GetDisplayString() const { return GetDisplayString(mValue); }

  // The value whose display text is exactly text.
  bool MapDisplayText(const char* text, double* pValue) const;
  // Reads a typed text: a display text, else a leading number (a label may
  // follow), rounded as FromNormalized rounds and limited to the range.
  bool StringToValue(const char* text, double* pValue) const;

 private:
  void Init(EParamType type, const char* name, double defaultValue, double minValue,
            double maxValue, double step, const char* label, const char* group,
            double shape);
  bool IsStepped() const { return mType == kTypeBool || mType == kTypeEnum; }
  double Limit(double value) const;
  double RoundToStep(double value) const;

  EParamType mType = kTypeNone;
  std::string mName;
  std::string mLabel;
  std::string mGroup;
  double mValue = 0.0;
  double mDefault = 0.0;
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mShape = 1.0;
  int mPrecision = 0;
  std::vector<std::pair<double, std::string>> mDisplayTexts;
};
