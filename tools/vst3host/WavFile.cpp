/*
 * Reads any sound file libsndfile can open into one vector of doubles per channel, and writes such
 * audio back as a WAV file of 32-bit floats. Both directions go through an interleaved scratch
 * buffer, because libsndfile reads and writes whole frames with the channels side by side. Every
 * failure becomes a HostError carrying libsndfile's message.
 */
#include "tools/vst3host/WavFile.h"

#include <sndfile.h>

#include <memory>

#include "tools/vst3host/HostError.h"

namespace vst3host {

namespace {

// Lets unique_ptr close the file with sf_close on every way out of Read and Write, the throws
// included, so no path leaves a handle open.
struct FileCloser {
  void operator()(SNDFILE* pFile) const { sf_close(pFile); }
};
using SoundFile = std::unique_ptr<SNDFILE, FileCloser>;

}  // namespace

AudioData WavFile::Read(const std::string& path) {
  SF_INFO info{};
  SoundFile file(sf_open(path.c_str(), SFM_READ, &info));
  // No file handle exists yet, so sf_strerror(nullptr) reports why the last sf_open failed.
  if (!file) throw HostError("cannot read " + path + ": " + sf_strerror(nullptr));
  if (info.channels < 1 || info.samplerate < 1) throw HostError(path + " holds no audio");
  AudioData audio;
  audio.sampleRate = info.samplerate;
  audio.channels.assign(static_cast<size_t>(info.channels), {});
  // Holds 4096 frames per round, and a frame holds one sample per channel: a stereo file needs
  // 8192 doubles.
  std::vector<double> interleaved(static_cast<size_t>(info.channels) * 4096);
  for (;;) {
    const sf_count_t frames = sf_readf_double(file.get(), interleaved.data(), 4096);
    if (frames <= 0) break;
    for (sf_count_t i = 0; i < frames; ++i) {
      for (int c = 0; c < info.channels; ++c) {
        // Sample c of frame i sits at i*channels+c, so in stereo the right sample of frame 3 is at
        // 3*2+1 = 7.
        audio.channels[static_cast<size_t>(c)].push_back(
            interleaved[static_cast<size_t>(i * info.channels + c)]);
      }
    }
  }
  return audio;
}

void WavFile::Write(const std::string& path, const AudioData& audio) {
  if (audio.Channels() < 1) throw HostError("no audio to write to " + path);
  SF_INFO info{};
  // Rounds the rate to the nearest whole hertz: 44099.6 becomes 44100.
  info.samplerate = static_cast<int>(audio.sampleRate + 0.5);
  info.channels = audio.Channels();
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SoundFile file(sf_open(path.c_str(), SFM_WRITE, &info));
  if (!file) throw HostError("cannot write " + path + ": " + sf_strerror(nullptr));
  std::vector<double> interleaved(static_cast<size_t>(audio.Frames() * audio.Channels()));
  for (long i = 0; i < audio.Frames(); ++i) {
    for (int c = 0; c < audio.Channels(); ++c) {
      interleaved[static_cast<size_t>(i * audio.Channels() + c)] =
          audio.channels[static_cast<size_t>(c)][static_cast<size_t>(i)];
    }
  }
  // A short count means libsndfile stopped partway; sf_strerror on the open file then reports that
  // file's error.
  if (sf_writef_double(file.get(), interleaved.data(), audio.Frames()) != audio.Frames()) {
    throw HostError("cannot write " + path + ": " + sf_strerror(file.get()));
  }
}

}  // namespace vst3host
