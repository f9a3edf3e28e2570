#pragma once

#include <vector>

#include "platform/filters/ChebyIILowPass.h"

// Base of the DSP stages: base sample rate, integer oversampling factor,
// channel count and dry/wet mix, plus the two resampling filters that lift a
// block to the working rate (base rate x factor) and bring it back down.
//
// A stage supplies ProcessSamples (one block in place at the working rate) and
// Prepare (recompute everything that depends on the working rate); the owner
// calls Process once per block at the base rate.
//
// Scratch memory: the work and dry buffers belong to this object and are sized
// outside the audio path. SetMaxBlockSize announces the largest block Process
// will see; SetOversampling and SetChannels re-size for it. Process allocates
// nothing while blocks stay within the announced maximum; a larger block grows
// the buffers once, before any sample is touched. Stages with scratch of their
// own size it in ReserveScratch, which is called on every re-size with the
// largest block in working-rate frames.
//
// At factor 1 the resampling filters are never run and are not designed: a
// design for a cut-off at the Nyquist frequency is degenerate. They are
// designed by the first SetOversampling or Reset that finds a factor of 2 or
// more.
class AudioProcessor {
 public:
  AudioProcessor();

  virtual void SetOversampling(int factor);
  virtual void SetMix(double mix);
  virtual void Reset();
  virtual void SetSampleRate(int rate);
  virtual void SetChannels(int channels);
  virtual void ProcessSamples(double* samples, int frames) = 0;
  virtual void Prepare() = 0;

  // Largest block, in base-rate frames, that Process is going to be given,
  // and the largest factor the owner may set before the next call: the
  // buffers are sized for both, so a later SetOversampling up to that factor
  // (a parameter change on the audio thread) allocates nothing.
  void SetMaxBlockSize(int frames, int maxOversampling = 1);

  void Process(double* samples, int frames);
  // Puts the stage where a reset and a long silence leave it: the resampling
  // filters empty and the stage's own state at rest (RestStage), so that a
  // stage switched back on plays nothing of what it held when it was switched
  // off. Designs nothing and allocates nothing: it runs on the audio thread.
  void Rest();
  void Upsample(const double* in, double* out, int frames);
  void Downsample(double* in, double* out, int frames);

 protected:
  // The stages are owned by value and never deleted through this class.
  ~AudioProcessor() = default;

  virtual void ReserveScratch(int workingFrames) { (void)workingFrames; }
  // The stage's own part of Rest.
  virtual void RestStage() {}

  int mSampleRate = 44100;
  int mOversampling = 1;
  double mChannels = 1.0;
  double mMix = 1.0;
  Dsp::ChebyIILowPass mUpsampleFilter;
  Dsp::ChebyIILowPass mDownsampleFilter;

 private:
  static constexpr int kResamplingOrder = 6;
  static constexpr double kResamplingStopBandDb = 9.0;

  void DesignResamplingFilters();
  void SizeScratch();
  int SamplesPerFrame() const;
  // Samples the copy and mix loops cover for `frames` frames.
  int MixSamples(int frames) const;
  void MixInto(double* wet, int count);
  // ProcessSamples with the dry signal mixed back in.
  void ProcessMixed(double* samples, int frames);

  int mMaxBlockFrames = 0;
  int mMaxOversampling = 1;
  std::vector<double> mWork;
  std::vector<double> mDry;
};
