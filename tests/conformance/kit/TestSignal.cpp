/*
 * Produces the same input on every run. Sample gives one value per channel for the chosen signal
 * kind. Fill writes every channel of a frame and then advances mFrame.
 */
#include "tests/conformance/kit/TestSignal.h"

const char* SignalName(Signal signal) {
  switch (signal) {
    case Signal::kNoise:
      return "noise";
    case Signal::kSilence:
      return "silence";
    case Signal::kDc:
      return "dc";
    case Signal::kSquare:
      return "square";
  }
  return "?";
}

TestSignal::TestSignal(Signal signal, std::uint64_t seed) : mSignal(signal), mState(seed) {}

double TestSignal::Sample(int channel) {
  switch (mSignal) {
    case Signal::kNoise: {
      // The noise state is shared by all channels, so channels draw successive values in turn.
      mState = mState * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<double>(mState >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }
    case Signal::kSilence:
      return 0.0;
    case Signal::kDc:
      return 0.5;
    case Signal::kSquare: {
      // Full scale, 100 samples a period (441 Hz at 44.1 kHz).
      const long phase = (mFrame + 7 * channel) % 100;
      return phase < 50 ? 1.0 : -1.0;
    }
  }
  return 0.0;
}

void TestSignal::Fill(vst3host::ProcessBuffers& buffers, int frames) {
  for (int i = 0; i < frames; ++i, ++mFrame) {
    for (int c = 0; c < buffers.Channels(); ++c) buffers.SetInput(c, i, Sample(c));
  }
}
