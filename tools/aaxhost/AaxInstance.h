#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/aax/AAX_ContextNodes.h"
#include "platform/aax/AAX_IEffectParameters.h"
#include "tools/aaxhost/HostController.h"
#include "tools/aaxhost/HostDescription.h"
#include "tools/shellhost/FloatBlocks.h"
#include "tools/vst3host/AudioData.h"

namespace aaxhost {

// One instance of a described effect, made for one of its components as an
// AAX host makes it: the create-parameters procedure, Initialize with the
// host's controller, a context record laid out as the component describes
// it (its private data filled by the instance), and blocks rendered through
// the component's render callback. Release when it goes.
class AaxInstance {
 public:
  // Throws HostError when the effect has no such component or procedure,
  // when the procedure gives no instance, or when Initialize fails.
  AaxInstance(const HostEffectDescriptor& effect, int component, double sampleRate,
              int maxFrames);
  ~AaxInstance();
  AaxInstance(const AaxInstance&) = delete;
  AaxInstance& operator=(const AaxInstance&) = delete;

  AAX_IEffectParameters* Parameters() const { return mParameters; }
  HostController& Controller() { return *mController; }
  int InputChannels() const { return mBlocks->InputChannels(); }
  int OutputChannels() const { return mBlocks->OutputChannels(); }
  // The context record, one slot per field.
  void* const* Context() const { return mContext.data(); }

  // Runs input, which must have InputChannels() channels, through the render
  // callback in blocks of the largest size.
  vst3host::AudioData Render(const vst3host::AudioData& input);

 private:
  void LayOutContext(const HostComponent& component);

  const HostComponent* mComponent;
  AAX_IEffectParameters* mParameters = nullptr;
  std::unique_ptr<HostController> mController;
  HostTransport mTransport;
  AAX_MIDINode mMidiNode;

  std::unique_ptr<shellhost::FloatBlocks> mBlocks;
  std::int32_t mFrames = 0;
  std::map<AAX_CFieldIndex, std::vector<unsigned char>> mPrivateData;
  std::map<AAX_CFieldIndex, std::vector<float>> mMeters;
  std::vector<void*> mContext;
};

}  // namespace aaxhost
