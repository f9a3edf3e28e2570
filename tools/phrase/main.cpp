// phrase_gen: writes the test guitar phrase as a mono WAV file of 32-bit
// floats: phrase_gen OUT.wav [SAMPLE_RATE]

#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/phrase/PhraseSynth.h"

// Takes the output path and an optional sample rate, renders the phrase with the default settings
// otherwise, and writes it through libsndfile as a one-channel float WAV, then reports its length.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: phrase_gen OUT.wav [SAMPLE_RATE]\n", stderr);
    return 2;
  }
  PhraseSynth::Settings settings;
  if (argc == 3) {
    settings.sampleRate = std::atof(argv[2]);
    // The range test is negated so that both NaN and a non-number, which atof turns into 0, are
    // rejected.
    if (!(settings.sampleRate >= 8000.0 && settings.sampleRate <= 384000.0)) {
      std::fputs("phrase_gen: the sample rate goes from 8000 to 384000 Hz\n", stderr);
      return 2;
    }
  }
  const std::vector<double> samples = PhraseSynth::Render(settings);
  SF_INFO info{};
  // The file header gets the rate truncated to whole hertz, while the rendering used the exact
  // value.
  info.samplerate = static_cast<int>(settings.sampleRate);
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* pFile = sf_open(argv[1], SFM_WRITE, &info);
  if (!pFile) {
    std::fprintf(stderr, "phrase_gen: cannot write %s: %s\n", argv[1], sf_strerror(nullptr));
    return 1;
  }
  const auto frames = static_cast<sf_count_t>(samples.size());
  const bool written = sf_writef_double(pFile, samples.data(), frames) == frames;
  sf_close(pFile);
  if (!written) {
    std::fprintf(stderr, "phrase_gen: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%s: %.2f s at %.0f Hz\n", argv[1], static_cast<double>(frames) / settings.sampleRate,
              settings.sampleRate);
  return 0;
}
