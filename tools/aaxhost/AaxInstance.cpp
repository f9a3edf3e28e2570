/*
 * Builds one running instance of an AAX effect component and renders audio through it. The
 * constructor checks the component, creates and initializes the parameters object with a
 * HostController, sizes float blocks from the stem formats and lays out the context: one pointer
 * slot for each field index, pointed at the buffers, the frame count, the private data, the nodes
 * or the meters. Render sets mFrames and then calls the component's render callback with that
 * context for each block.
 */
#include "tools/aaxhost/AaxInstance.h"

#include <algorithm>

#include "tools/vst3host/HostError.h"

using vst3host::AudioData;
using vst3host::HostError;

namespace aaxhost {

AaxInstance::AaxInstance(const HostEffectDescriptor& effect, int component, double sampleRate,
                         int maxFrames) {
  // The component index is checked against the effect's list before it is used, so a negative or
  // too large index throws.
  if (component < 0 || component >= static_cast<int>(effect.components.size())) {
    throw HostError("the effect has no component " + std::to_string(component));
  }
  mComponent = effect.components[static_cast<size_t>(component)];
  // Both the render callback and the properties are needed: the properties give the stem formats
  // below.
  if (!mComponent->renderProc || !mComponent->properties) {
    throw HostError("the component has no render callback");
  }
  const auto proc = effect.procs.find(kAAX_ProcCreateEffectParameters);
  if (proc == effect.procs.end()) throw HostError("the effect has no create-parameters procedure");
  // Like every procedure here, the stored entry is cast to its type by the kind it is filed under.
  mParameters = reinterpret_cast<AAX_CreateParametersProc>(proc->second)();
  if (!mParameters) throw HostError("the create-parameters procedure gave no instance");

  const auto input = static_cast<AAX_EStemFormat>(mComponent->properties->Get(kAAX_PropInputStemFormat));
  const auto output = static_cast<AAX_EStemFormat>(mComponent->properties->Get(kAAX_PropOutputStemFormat));
  // The controller is built from the stem formats and must exist before Initialize, which receives
  // it.
  mController = std::make_unique<HostController>(sampleRate, maxFrames, input, output);
  const AAX_Result result = mParameters->Initialize(mController.get());
  if (result != kAAX_Success) {
    // A throwing constructor does not run the destructor, so the parameters object is released by
    // hand on this path and in the catch below.
    mParameters->Release();
    throw HostError("Initialize fails with " + std::to_string(result));
  }
  // The input and output channel counts come from the two stem formats, so mono in and stereo out
  // give one and two channels.
  mBlocks = std::make_unique<shellhost::FloatBlocks>(AAX_StemChannelCount(input),
                                                     AAX_StemChannelCount(output), maxFrames);
  try {
    LayOutContext(*mComponent);
  } catch (...) {
    mParameters->Release();
    throw;
  }
}

AaxInstance::~AaxInstance() {
  if (mParameters) mParameters->Release();
}

void AaxInstance::LayOutContext(const HostComponent& component) {
  // The last entry of fields has the highest index because fields is ordered by index. For indexes
  // 0, 2 and 5 the context gets 6 slots, and 1, 3 and 4 stay null.
  const AAX_CFieldIndex last = component.fields.empty() ? -1 : component.fields.rbegin()->first;
  mContext.assign(static_cast<size_t>(last + 1), nullptr);
  for (const auto& [field, record] : component.fields) {
    void*& slot = mContext[static_cast<size_t>(field)];
    switch (record.kind) {
      case FieldRecord::Kind::kAudioIn:
        slot = const_cast<float**>(mBlocks->InputPointers());
        break;
      case FieldRecord::Kind::kAudioOut:
        slot = const_cast<float**>(mBlocks->OutputPointers());
        break;
      case FieldRecord::Kind::kBufferLength:
        slot = &mFrames;
        break;
      case FieldRecord::Kind::kPrivateData: {
        std::vector<unsigned char>& data = mPrivateData[field];
        // The buffer is filled with 0xA5 bytes of the recorded size before ResetFieldData, which
        // may fill it; a refusal throws.
        data.assign(static_cast<size_t>(record.bytes), 0xA5);
        if (mParameters->ResetFieldData(field, data.data(), static_cast<std::uint32_t>(data.size())) !=
            kAAX_Success) {
          throw HostError("the instance refuses to fill field " + std::to_string(field));
        }
        slot = data.data();
        break;
      }
      case FieldRecord::Kind::kNode:
        // A transport node gets the host transport, seen as an AAX_ITransport; every other node
        // type gets the MIDI node.
        slot = record.nodeType == kAAX_NodeTransport
                   ? static_cast<void*>(static_cast<AAX_ITransport*>(&mTransport))
                   : static_cast<void*>(&mMidiNode);
        break;
      case FieldRecord::Kind::kMeters:
        // One float for each meter id, starting at 0.
        mMeters[field].assign(record.meterIds.size(), 0.0f);
        slot = mMeters[field].data();
        break;
    }
  }
}

AudioData AaxInstance::Render(const AudioData& input) {
  return mBlocks->Render(input, [this](const float* const*, float* const*, int frames) {
    // mFrames is set before the callback, because the buffer-length field's slot points at it.
    mFrames = frames;
    mComponent->renderProc(mContext.data());
  });
}

}  // namespace aaxhost
