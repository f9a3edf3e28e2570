#include "plugin/IOscilloscopeControl.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/framework/editor/IGraphics.h"

namespace {

// 20 / ln 10: ln |x| times this is 20 log10 |x|.
constexpr double kLnToDb = 8.685889638065037;

}  // namespace

IOscilloscopeControl::IOscilloscopeControl(IPlugBase* pPlug, const IRECT& rect, const IColor& color)
    : IControl(pPlug, &rect, -1, IChannelBlend(IChannelBlend::kBlendNone, 1.0f)), mColor(color) {
  // The scope only shows; the mouse goes to whatever lies below.
  SetTargetArea(IRECT(0, 0, 0, 0));
  for (std::atomic<double>& value : mHistory) {
    value.store(0.0, std::memory_order_relaxed);
  }
}

void IOscilloscopeControl::SetValueFromPlug(double sample) {
  if (mSampleCount < kWindowSize) {
    mSum += sample;
    ++mSampleCount;
    return;
  }
  // The window's 513th sample closes it without being counted anywhere.
  const double mean = mSum * (1.0 / kWindowSize);
  mSampleCount = 0;
  mSum = 0.0;
  Append(ScopeValue(mean));
  SetDirty(false);
  Redraw();
}

double IOscilloscopeControl::ScopeValue(double mean) {
  const double sign = mean < 0.0 ? -1.0 : 1.0;
  double db = std::log(std::fabs(mean)) * kLnToDb;
  // Written so that a mean of 0 (-inf dB) lands on the floor; a NaN mean
  // stays NaN and spoils this bar only.
  if (db < -kRangeDb) {
    db = -kRangeDb;
  } else if (db > 0.0) {
    db = 0.0;
  }
  return (db + kRangeDb) / kRangeDb * sign;
}

void IOscilloscopeControl::Append(double value) {
  // Every store after the odd count is a release, so a reader that loads
  // any of them also finds the count moved when it checks again. Ordered
  // stores and loads, not fences: they cost nothing more on x86, and the
  // thread sanitizer follows them.
  const unsigned sequence = mSequence.load(std::memory_order_relaxed);
  mSequence.store(sequence + 1, std::memory_order_relaxed);

  const int count = mCount.load(std::memory_order_relaxed);
  // The history's size also bounds a scope wider than 4096 pixels.
  const bool filling = count * kBarStep < GetRECT().W() && count < kHistorySize;
  if (filling) {
    mHistory[count].store(value, std::memory_order_release);
    mCount.store(count + 1, std::memory_order_release);
  } else {
    for (int i = count - 1; i > 0; --i) {
      mHistory[i].store(mHistory[i - 1].load(std::memory_order_relaxed),
                        std::memory_order_release);
    }
    mHistory[0].store(value, std::memory_order_release);
  }

  mSequence.store(sequence + 2, std::memory_order_release);
}

int IOscilloscopeControl::Snapshot(double (&values)[kHistorySize]) const {
  for (;;) {
    const unsigned before = mSequence.load(std::memory_order_acquire);
    if (before & 1u) {
      std::this_thread::yield();  // the audio thread is halfway through a bar
      continue;
    }
    // Acquire loads: the check below cannot move ahead of them.
    const int count = mCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i) {
      values[i] = mHistory[i].load(std::memory_order_acquire);
    }
    if (mSequence.load(std::memory_order_relaxed) == before) {
      return count;
    }
  }
}

bool IOscilloscopeControl::Draw(IGraphics* pGraphics) {
  if (mGrayedOut.load(std::memory_order_relaxed)) {
    return true;
  }
  double values[kHistorySize];
  const int count = Snapshot(values);
  const IRECT rect = GetRECT();
  const double height = rect.B - rect.T;
  const double half = height / 2.0;
  const double centre = rect.T + half;
  for (int i = 0; i < count; ++i) {
    const int x = rect.L + kBarStep * i;
    if (std::isnan(values[i])) {
      continue;  // a window that summed a non-number has no height to show
    }
    const double h = std::clamp(half * values[i] + half, 0.0, height);
    const bool rising = h >= half;
    const IRECT bar(x, static_cast<int>(rising ? rect.B - h : centre), x + kBarWidth,
                    static_cast<int>(rising ? centre : rect.B - h));
    pGraphics->FillIRect(&mColor, &bar);
  }
  return true;
}

void IOscilloscopeControl::GrayOut(bool gray) { mGrayedOut.store(gray, std::memory_order_relaxed); }
