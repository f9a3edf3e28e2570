/*
 * Renders the reference the shell tests compare with. The phrase is synthesised and rounded to
 * float. The plug-in is built in-process, set up and given parameter values, then run block by
 * block on double buffers, with each output rounded to float as a host buffer would be.
 */
#include "tests/tools/shellhost/DirectPlug.h"

#include <algorithm>
#include <memory>

#include "platform/framework/HostSamples.h"
#include "plugin/BrivoxAxebench.h"
#include "plugin/MakePlug.h"
#include "plugin/PlugModuleHandle.h"
#include "tools/phrase/PhraseSynth.h"

using vst3host::AudioData;

AudioData FloatPhrase(double sampleRate) {
  PhraseSynth::Settings settings;
  settings.sampleRate = sampleRate;
  AudioData phrase;
  phrase.sampleRate = sampleRate;
  phrase.channels.push_back(PhraseSynth::Render(settings));
  // Rounding through float leaves each double at the value a host's float buffer holds, so shell
  // and direct render start from the same samples.
  for (double& sample : phrase.channels[0]) sample = static_cast<float>(sample);
  return phrase;
}

AudioData DirectRender(const AudioData& input, int outChannels, int maxFrames,
                       const ParamValues& values) {
  // The module handle is pointed at the resource folder before the plug-in is made.
  PlugModuleHandle = AXEBENCH_RESOURCES_DIR;
  std::unique_ptr<BrivoxAxebench> plug(MakePlug());
  plug->SetSampleRate(input.sampleRate);
  plug->SetBlockSize(maxFrames);
  plug->Reset();
  for (const auto& [idx, normalized] : values) {
    IParam* pParam = plug->GetParam(idx);
    // Values the parameter already holds are skipped, so OnParamChange fires only on a real
    // change.
    if (pParam->FromNormalized(normalized) == pParam->Value()) continue;
    pParam->SetNormalized(normalized);
    plug->OnParamChange(idx);
  }

  const size_t frames = static_cast<size_t>(maxFrames);
  // Both input and output buffers always have two channels of maxFrames. The last block may be
  // shorter: 264600 frames in blocks of 512 end with a block of 408.
  std::vector<std::vector<double>> in(2, std::vector<double>(frames));
  std::vector<std::vector<double>> out(2, std::vector<double>(frames));
  double* inputs[2] = {in[0].data(), in[1].data()};
  double* outputs[2] = {out[0].data(), out[1].data()};
  std::vector<float> floats(frames);
  AudioData output;
  output.sampleRate = input.sampleRate;
  output.channels.assign(static_cast<size_t>(outChannels),
                         std::vector<double>(static_cast<size_t>(input.Frames())));
  for (long start = 0; start < input.Frames(); start += maxFrames) {
    const int block = static_cast<int>(std::min<long>(maxFrames, input.Frames() - start));
    for (size_t c = 0; c < 2; ++c) {
      // The channel index is clamped to the last input channel, so a mono input feeds both inputs.
      const std::vector<double>& source = input.channels[std::min(c, input.channels.size() - 1)];
      std::copy_n(source.begin() + start, block, in[c].begin());
    }
    plug->ProcessDoubleReplacing(inputs, outputs, block);
    for (int c = 0; c < outChannels; ++c) {
      // Each output block is rounded to float through WriteFloatSamples before it is copied into
      // place at start.
      WriteFloatSamples(out[static_cast<size_t>(c)].data(), block, floats.data());
      std::copy_n(floats.begin(), block, output.channels[static_cast<size_t>(c)].begin() + start);
    }
  }
  return output;
}
