#pragma once

#include <atomic>

#include "platform/framework/editor/IColor.h"
#include "platform/framework/editor/IControl.h"
#include "platform/framework/editor/IRECT.h"

// A scrolling bar graph of the plug-in's output level. The audio thread
// hands it every output sample; each window of 512 samples becomes one bar,
// its mean in decibels over a 60 dB range, signed like the mean. Bars fill
// the width from the left; once it is full, each new bar enters at the left
// and pushes the others to the right.
//
// Threads. SetValueFromPlug runs on the audio thread, Draw on the GUI
// thread, without a lock between them: the history is published under a
// sequence counter (odd while the audio thread rewrites it), and Draw copies
// it until it gets a copy during which the counter did not move.
class IOscilloscopeControl : public IControl {
 public:
  static constexpr int kHistorySize = 1024;
  static constexpr int kWindowSize = 512;
  static constexpr int kBarStep = 4;  // a bar 3 pixels wide and a gap of 1
  static constexpr int kBarWidth = 3;
  static constexpr double kRangeDb = 60.0;

  IOscilloscopeControl(IPlugBase* pPlug, const IRECT& rect, const IColor& color);

  bool Draw(IGraphics* pGraphics) override;
  void SetValueFromPlug(double sample) override;
  void GrayOut(bool gray) override;

  // A consistent copy of the bars, each -1..1, the leftmost first; answers
  // how many there are. Safe on any thread while the audio thread feeds.
  int Snapshot(double (&values)[kHistorySize]) const;

 private:
  static double ScopeValue(double mean);
  void Append(double value);

  IColor mColor;
  std::atomic<double> mHistory[kHistorySize];
  std::atomic<int> mCount{0};
  std::atomic<bool> mGrayedOut{false};
  // Audio thread only: the window being summed.
  int mSampleCount = 0;
  double mSum = 0.0;
  std::atomic<unsigned> mSequence{0};
};
