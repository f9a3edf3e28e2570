/*
 * Renders input through an instance in blocks of at most its maxBlockSize. For each block it
 * copies the input samples into one ProcessBuffers, calls process, and copies the result into an
 * output with the same frame count and sample rate. The changes are queued once before the loop,
 * and Call clears the input changes after each process, so they reach only the first block.
 * Example: 1200 frames at block size 512 give blocks of 512, 512 and 176.
 */
#include "tools/vst3host/Renderer.h"

#include <algorithm>

#include "tools/vst3host/HostError.h"
#include "tools/vst3host/ProcessBuffers.h"

using namespace Steinberg;

namespace vst3host {

AudioData Renderer::Render(PluginInstance& instance, const AudioData& input,
                           const std::vector<Change>& changes) {
  const ProcessConfig& config = instance.Config();
  if (input.Channels() != config.channels) {
    throw HostError("the input has " + std::to_string(input.Channels()) +
                    " channel(s), the plug-in was set up for " + std::to_string(config.channels));
  }
  ProcessBuffers buffers(config.channels, config.maxBlockSize, config.doublePrecision);
  for (const Change& change : changes) {
    // Every change goes in at offset 0, so a repeated id replaces the earlier value in its queue.
    if (!buffers.InputChanges().Add(change.first, change.second)) {
      throw HostError("too many parameter changes for one block");
    }
  }
  AudioData output;
  output.sampleRate = input.sampleRate;
  output.channels.assign(static_cast<size_t>(config.channels),
                         std::vector<double>(static_cast<size_t>(input.Frames())));
  // With zero input frames the loop never runs and process is never called; the output then has
  // the configured channels, each with no frames.
  for (long start = 0; start < input.Frames(); start += config.maxBlockSize) {
    const int frames =
        static_cast<int>(std::min<long>(config.maxBlockSize, input.Frames() - start));
    for (int c = 0; c < config.channels; ++c) {
      for (int i = 0; i < frames; ++i) {
        buffers.SetInput(c, i,
                         input.channels[static_cast<size_t>(c)][static_cast<size_t>(start + i)]);
      }
    }
    if (buffers.Process(instance.Processor(), frames, config.processMode) != kResultOk) {
      throw HostError("process fails at frame " + std::to_string(start));
    }
    for (int c = 0; c < config.channels; ++c) {
      for (int i = 0; i < frames; ++i) {
        output.channels[static_cast<size_t>(c)][static_cast<size_t>(start + i)] =
            buffers.Output(c, i);
      }
    }
  }
  return output;
}

}  // namespace vst3host
