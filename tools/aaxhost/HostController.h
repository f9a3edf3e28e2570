#pragma once

#include <mutex>
#include <vector>

#include "platform/aax/AAX_ContextNodes.h"
#include "platform/aax/AAX_IController.h"

namespace aaxhost {

// The host's side of one instance: where it runs, and the automation the
// instance's editor writes (touch, values, release), kept in order. The
// edits may come from any thread.
class HostController final : public AAX_IController {
 public:
  struct Edit {
    enum class Kind { kTouch, kValue, kRelease };
    Kind kind;
    std::int32_t id;
    double value;
  };

  HostController(double sampleRate, std::int32_t maxFrames, AAX_EStemFormat input,
                 AAX_EStemFormat output)
      : mSampleRate(sampleRate), mMaxFrames(maxFrames), mInput(input), mOutput(output) {}

  std::vector<Edit> Edits() const;
  int Count(Edit::Kind kind, std::int32_t id) const;

  AAX_Result GetSampleRate(double* sampleRate) override;
  AAX_Result GetMaxFramesPerRender(std::int32_t* frames) override;
  AAX_Result GetInputStemFormat(AAX_EStemFormat* format) override;
  AAX_Result GetOutputStemFormat(AAX_EStemFormat* format) override;
  AAX_Result TouchParameter(std::int32_t id) override;
  AAX_Result SetParameterFromInstance(std::int32_t id, double normalized) override;
  AAX_Result ReleaseParameter(std::int32_t id) override;

 private:
  void Record(Edit::Kind kind, std::int32_t id, double value);

  double mSampleRate;
  std::int32_t mMaxFrames;
  AAX_EStemFormat mInput;
  AAX_EStemFormat mOutput;
  mutable std::mutex mLock;
  std::vector<Edit> mEdits;
};

// The transport a host puts in a transport node: stopped, 120 beats per
// minute.
class HostTransport final : public AAX_ITransport {
 public:
  AAX_Result GetTempo(double* beatsPerMinute) override;
  AAX_Result IsPlaying(bool* playing) override;
};

}  // namespace aaxhost
