#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/filters/Cascade.h"

// Forms that compute a filter in another order than its own recursion (the
// closed-form resamplers) agree with it within rounding: every value within
// 1e-12 of the reference's peak.
inline void ExpectWithinRounding(const std::vector<double>& actual,
                                 const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  double peak = 0.0;
  for (double value : expected) {
    peak = std::max(peak, std::abs(value));
  }
  for (size_t i = 0; i < actual.size(); ++i) {
    ASSERT_NEAR(actual[i], expected[i], 1e-12 * peak) << i;
  }
}

// The states of every section of a filter, for comparing two runs.
inline std::vector<double> States(const Dsp::Cascade& filter) {
  std::vector<double> states;
  for (int s = 0; s < filter.NumSections(); ++s) {
    states.push_back(filter.Section(s).w1);
    states.push_back(filter.Section(s).w2);
  }
  return states;
}
