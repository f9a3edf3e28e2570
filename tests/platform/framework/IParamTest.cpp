/*
 * Tests IParam's mapping between normalised 0..1 values and a parameter's range: only enum and
 * bool kinds are rounded, results are clamped, NaN becomes the minimum and a shape exponent bends
 * the curve. It also checks initialisation, cutting names to 31 characters, precision taken from
 * the step, display strings and the parsing of typed text. Small factories build an enum with
 * texts, a switch and three continuous parameters.
 */
#include "platform/framework/IParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Values 0 to 5, each with its own display text.
IParam SixTubes() {
  IParam param;
  param.InitEnum("High Gain tube type", 0, 6);
  const char* texts[] = {"12AX7", "ECC83", "ECC81", "12AY7", "12AT7", "7025"};
  for (int i = 0; i < 6; ++i) param.SetDisplayText(i, texts[i]);
  return param;
}

IParam Switch() {
  IParam param;
  param.InitBool("Amp Simulation", true);
  return param;
}

IParam Angle() {
  IParam param;
  param.InitDouble("Mic. Angle", 30.0, 0.0, 45.0, 0.1, "deg.");
  return param;
}

IParam Level() {
  IParam param;
  param.InitDouble("Input", 0.0, -30.0, 15.0, 0.1, "dB");
  return param;
}

IParam Fine() {
  IParam param;
  param.InitDouble("Fine", 0.0, 0.0, 10.0, 0.01);
  return param;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(IParam, NormalizedToValueRoundsOnlySteppedKinds) {
  struct Case {
    const char* what;
    IParam param;
    double normalized;
    double expected;
  };
  // Enums round halves up: 0.5 × 5 = 2.5 gives 3, 0.4 gives 2.0, 0.1 gives 0.5 which becomes 1;
  // continuous values are not snapped to the step, so 0.123 × 45 = 5.535 stays as is.
  const Case cases[] = {
      {"enum half step rounds up", SixTubes(), 0.5, 3.0},
      {"enum below half rounds down", SixTubes(), 0.4, 2.0},
      {"enum 0.9 gives 4.5 up", SixTubes(), 0.9, 5.0},
      {"enum 0.1 gives 0.5 up", SixTubes(), 0.1, 1.0},
      {"enum top", SixTubes(), 1.0, 5.0},
      {"switch just below half", Switch(), 0.49, 0.0},
      {"switch at half", Switch(), 0.5, 1.0},
      {"continuous not rounded", Angle(), 0.5, 22.5},
      {"continuous off the step grid", Angle(), 0.123, 0.123 * 45.0},
      {"negative range bottom", Level(), 0.0, -30.0},
      {"negative range top", Level(), 1.0, 15.0},
      {"above one stays at max", SixTubes(), 1.7, 5.0},
      {"below zero stays at min", Level(), -0.3, -30.0},
      {"not a number gives min", Level(), kNaN, -30.0},
  };
  for (const Case& c : cases) {
    IParam param = c.param;
    EXPECT_DOUBLE_EQ(param.FromNormalized(c.normalized), c.expected) << c.what;
    // SetNormalized must store exactly what FromNormalized returns.
    param.SetNormalized(c.normalized);
    EXPECT_DOUBLE_EQ(param.Value(), c.expected) << c.what;
  }
}

TEST(IParam, ValueToNormalizedIsLinearAndClamped) {
  struct Case {
    double value;
    double expected;
  };
  // Range -30..15 spans 45, so 0 dB maps to 30/45 = 2/3; values outside clamp to 0 or 1.
  const Case cases[] = {{0.0, 2.0 / 3.0}, {-30.0, 0.0}, {15.0, 1.0}, {-99.0, 0.0}, {99.0, 1.0}};
  const IParam level = Level();
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(level.ToNormalized(c.value), c.expected) << c.value;
  }
  IParam param = Level();
  // Set clamps as well: NaN stores the minimum and 99 the maximum.
  param.Set(kNaN);
  EXPECT_EQ(param.Value(), -30.0);
  EXPECT_EQ(param.GetNormalized(), 0.0);
  param.Set(99.0);
  EXPECT_EQ(param.Value(), 15.0);
  EXPECT_EQ(param.GetNormalized(), 1.0);
}

TEST(IParam, ShapeBendsBothDirections) {
  IParam param;
  // Shape 2 squares the position: 0.5 gives 0.25 × 100 = 25, and ToNormalized takes the square
  // root back to 0.5.
  param.InitDouble("Curve", 0.0, 0.0, 100.0, 1.0, "", "", 2.0);
  EXPECT_DOUBLE_EQ(param.FromNormalized(0.5), 25.0);
  EXPECT_DOUBLE_EQ(param.ToNormalized(25.0), 0.5);
}

TEST(IParam, InitSetsKindRangeDefaultAndTexts) {
  const IParam tubes = SixTubes();
  EXPECT_EQ(tubes.Type(), IParam::kTypeEnum);
  // Six entries give a maximum of 5 with step 1.
  EXPECT_EQ(tubes.GetMax(), 5.0);
  EXPECT_EQ(tubes.GetStep(), 1.0);
  EXPECT_EQ(tubes.NDisplayTexts(), 6);

  const IParam sw = Switch();
  EXPECT_EQ(sw.Value(), 1.0);
  EXPECT_EQ(sw.GetDefault(), 1.0);
  // A bool gets "off" and "on" as display texts.
  EXPECT_STREQ(sw.GetDisplayText(0.0), "off");
  EXPECT_STREQ(sw.GetDisplayText(1.0), "on");

  const IParam angle = Angle();
  EXPECT_EQ(angle.Value(), 30.0);
  EXPECT_STREQ(angle.GetLabel(), "deg.");
  EXPECT_EQ(angle.GetPrecision(), 1);

  IParam longNames;
  longNames.InitDouble("A name of forty characters, far too long", 0, 0, 1, 0.1,
                       "a label of more than thirty-one characters",
                       "and a group name that runs on past the limit");
  // Name, label and group are each cut to 31 characters.
  EXPECT_EQ(std::string(longNames.GetName()), "A name of forty characters, far");
  EXPECT_EQ(std::string(longNames.GetLabel()).size(), 31u);
  EXPECT_EQ(std::string(longNames.GetGroup()), "and a group name that runs on p");
}

TEST(IParam, PrecisionIsTheDecimalsOfTheStep) {
  struct Case {
    double step;
    int decimals;
  };
  // The decimals of the step give the precision: 0.25 gives 2, 0.3 gives 1, and 1e-9 is capped at
  // 6.
  const Case cases[] = {{0.1, 1}, {1.0, 0}, {0.25, 2}, {0.3, 1}, {0.001, 3}, {5.0, 0}, {1e-9, 6}};
  for (const Case& c : cases) {
    IParam param;
    param.InitDouble("x", 0, 0, 100, c.step);
    EXPECT_EQ(param.GetPrecision(), c.decimals) << c.step;
  }
}

TEST(IParam, DisplayStringUsesTextsOrStepDecimals) {
  struct Case {
    IParam param;
    double value;
    const char* expected;
  };
  IParam bare;
  bare.InitEnum("Bare", 0, 4);
  // 8.600000381469727 prints as "8.6" and -0.04 prints without a minus sign; enum 2.6 shows entry
  // 2, unlike typed "2.6" below, which rounds; an enum without texts prints the integer.
  const Case cases[] = {
      {Level(), 0.0, "0.0"},
      {Level(), -30.0, "-30.0"},
      {Level(), 8.600000381469727, "8.6"},
      {Level(), -0.04, "0.0"},
      {Fine(), 2.5, "2.50"},
      {SixTubes(), 2.0, "ECC81"},
      {SixTubes(), 2.6, "ECC81"},
      {Switch(), 1.0, "on"},
      {bare, 3.0, "3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.param.GetDisplayString(c.value), c.expected) << c.value;
  }
  // With no argument the current value is shown.
  EXPECT_EQ(Level().GetDisplayString() + " " + Level().GetLabel(), "0.0 dB");
}

TEST(IParam, TextEntryReadsDisplayTextsAndNumbers) {
  struct Case {
    IParam param;
    const char* text;
    bool accepted;
    double expected;
  };
  // Leading spaces and a trailing unit are allowed and out-of-range numbers are clamped; "nan" is
  // refused, and enum texts must match exactly, case included.
  const Case cases[] = {
      {Level(), "3.5 dB", true, 3.5},
      {Level(), "  -12", true, -12.0},
      {Level(), "-45", true, -30.0},
      {Level(), "abc", false, 0.0},
      {Level(), "", false, 0.0},
      {Level(), "nan", false, 0.0},
      {SixTubes(), "ECC81", true, 2.0},
      {SixTubes(), "2.6", true, 3.0},
      {SixTubes(), "9", true, 5.0},
      {SixTubes(), "ecc81", false, 0.0},
      {Switch(), "off", true, 0.0},
  };
  for (const Case& c : cases) {
    double value = 0.0;
    EXPECT_EQ(c.param.StringToValue(c.text, &value), c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_DOUBLE_EQ(value, c.expected) << c.text;
    }
  }
}
