#pragma once

// The sample rates and the largest block that a set-up may bring: a rate or
// block size from outside is checked against them before anything is sized.
//
// Down to 1 kHz the chain still gives finite, sane output; below, the
// factor of its oversampled amplifier (the multiple of the rate nearest
// 352.8 kHz) and with it the buffers grow ever larger, to 352800 and
// gigabytes at 1 Hz. Up to 1536 kHz (32 x 48 kHz, above the 1234567.8 Hz
// that hosts' validators try) its level stays within 0.1 dB of that at
// 44.1 kHz; beyond, the filters, designed from ever smaller fractions of the
// rate, drift off.
constexpr double kMinSampleRate = 1000.0;
constexpr double kMaxSampleRate = 1536000.0;
// About six seconds at 44.1 kHz: hosts render offline in large blocks. The
// buffers grow with the block times the oversampling factor, to some 1.5 GB
// at this size and 1 kHz.
constexpr int kMaxBlockSize = 1 << 18;

// Written so that NaN fails every comparison and is refused.
inline bool IsSupportedSampleRate(double sampleRate) {
  return sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate;
}

inline bool IsSupportedBlockSize(int maxFrames) {
  return maxFrames >= 1 && maxFrames <= kMaxBlockSize;
}
