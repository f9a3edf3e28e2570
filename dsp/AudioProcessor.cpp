/*
 * Lifts each block to the working rate by holding every frame for the oversampling factor and
 * low-passing it. It then runs the stage's ProcessSamples there, with the dry signal blended back
 * by the mix, and low-passes again before keeping every factor-th frame. The setters keep the
 * resampling filters, the work and dry buffers and the stage's rate-dependent state in step.
 */
#include "dsp/AudioProcessor.h"

#include <algorithm>
#include <cstddef>

AudioProcessor::AudioProcessor() = default;

void AudioProcessor::SetOversampling(int factor) {
  mOversampling = std::max(factor, 1);
  // The filters and buffers for the new factor must exist before Prepare lets the stage redesign
  // for the new working rate.
  DesignResamplingFilters();
  SizeScratch();
  Prepare();
}

void AudioProcessor::SetMix(double mix) { mMix = mix; }

void AudioProcessor::Reset() {
  mUpsampleFilter.Reset();
  mDownsampleFilter.Reset();
  // Both filters are emptied first; designing afterwards still does nothing at factor 1.
  DesignResamplingFilters();
}

void AudioProcessor::Rest() {
  mUpsampleFilter.Reset();
  mDownsampleFilter.Reset();
  RestStage();
}

void AudioProcessor::SetSampleRate(int rate) { mSampleRate = rate; }

void AudioProcessor::SetChannels(int channels) {
  mChannels = channels;
  SizeScratch();
}

void AudioProcessor::SetMaxBlockSize(int frames, int maxOversampling) {
  mMaxBlockFrames = std::max(frames, 0);
  mMaxOversampling = std::max(maxOversampling, 1);
  SizeScratch();
}

void AudioProcessor::Process(double* samples, int frames) {
  if (frames <= 0) {
    return;
  }
  // This is grown before mWork.data() is read, since a resize can move the buffer.
  if (frames > mMaxBlockFrames) {
    mMaxBlockFrames = frames;
    SizeScratch();
  }
  // At factor 1 both resampling filters are skipped, and they may never have been designed.
  if (mOversampling < 2) {
    ProcessMixed(samples, frames);
    return;
  }
  // For example, 256 frames at factor 4 become 1024 working frames in mWork.
  const int workingFrames = frames * mOversampling;
  double* work = mWork.data();
  Upsample(samples, work, frames);
  ProcessMixed(work, workingFrames);
  Downsample(work, samples, workingFrames);
}

// At a mix of 1 the dry signal has no share, and the copy and the mix are
// left out: the same output for every finite input.
void AudioProcessor::ProcessMixed(double* samples, int frames) {
  if (mMix == 1.0) {
    ProcessSamples(samples, frames);
    return;
  }
  // The dry copy must be taken before ProcessSamples overwrites the block in place.
  const int count = MixSamples(frames);
  std::copy(samples, samples + count, mDry.data());
  ProcessSamples(samples, frames);
  MixInto(samples, count);
}

void AudioProcessor::Upsample(const double* in, double* out, int frames) {
  const int factor = mOversampling;
  // Stereo holds each frame factor times, still interleaved, and then filters the whole working
  // block: at factor 2, L0 R0 L1 R1 becomes L0 R0 L0 R0 L1 R1 L1 R1.
  if (mChannels == 2.0) {
    for (int frame = 0; frame < frames; ++frame) {
      const double left = in[2 * frame];
      const double right = in[2 * frame + 1];
      double* group = out + 2 * frame * factor;
      for (int copy = 0; copy < factor; ++copy) {
        group[2 * copy] = left;
        group[2 * copy + 1] = right;
      }
    }
    mUpsampleFilter.Process(frames * factor, out, 0);
  } else {
    mUpsampleFilter.ProcessHeld(frames, factor, in, out);
  }
}

void AudioProcessor::Downsample(double* in, double* out, int frames) {
  const int factor = mOversampling;
  if (mChannels != 2.0) {
    mDownsampleFilter.ProcessDecimated(frames, factor, in, out);
    return;
  }
  mDownsampleFilter.Process(frames, in, 0);
  // Keeps the first frame of each group of factor frames, so 8 working frames at factor 4 give 2
  // output frames.
  const int groups = frames / factor;
  for (int group = 0; group < groups; ++group) {
    out[2 * group] = in[2 * group * factor];
    out[2 * group + 1] = in[2 * group * factor + 1];
  }
}

void AudioProcessor::DesignResamplingFilters() {
  if (mOversampling < 2) {
    return;
  }
  const int workingRate = mSampleRate * mOversampling;
  // The base Nyquist over the working rate reduces to 0.5 / factor, which is 0.125 at factor 4.
  const double cutoff = mSampleRate * 0.5 / workingRate;
  mUpsampleFilter.Setup(kResamplingOrder, 1.0, cutoff, kResamplingStopBandDb);
  mDownsampleFilter.Setup(kResamplingOrder, 1.0, cutoff, kResamplingStopBandDb);
}

void AudioProcessor::SizeScratch() {
  // Sized for the larger of the current and the announced factor: 512 frames at factors 2 and 4 in
  // stereo give 2048 working frames and 4096 doubles.
  const int workingFrames = mMaxBlockFrames * std::max(mOversampling, mMaxOversampling);
  const std::size_t size = static_cast<std::size_t>(workingFrames) * SamplesPerFrame();
  mWork.resize(size);
  mDry.resize(size);
  ReserveScratch(workingFrames);
}

// Up- and down-sampling write one sample per frame even when the channel count
// is below 1, so the buffers never hold less than that.
int AudioProcessor::SamplesPerFrame() const { return std::max(static_cast<int>(mChannels), 1); }

int AudioProcessor::MixSamples(int frames) const {
  return std::max(frames * static_cast<int>(mChannels), 0);
}

void AudioProcessor::MixInto(double* wet, int count) {
  const double* dry = mDry.data();
  const double dryShare = 1.0 - mMix;
  for (int i = 0; i < count; ++i) {
    // A mix of 0.25 keeps a quarter of the wet signal and three quarters of the dry.
    wet[i] = wet[i] * mMix + dry[i] * dryShare;
  }
}
