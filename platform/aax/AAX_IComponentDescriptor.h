#pragma once

#include "platform/aax/AAX.h"
#include "platform/aax/AAX_IPropertyMap.h"

// One algorithm component of an effect: the fields of its context record,
// its extra output stems and its render callback. Made by the effect
// descriptor; the host owns it.
class AAX_IComponentDescriptor {
 public:
  // Audio channels of the instance's input and output stems: in the field,
  // an array of one pointer per channel.
  virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
  // In the field, a pointer to the block's frame count (int32).
  virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
  // In the field, a pointer to bytes of the instance's own, filled by the
  // instance's parameters object (AAX_IEffectParameters::ResetFieldData).
  virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, std::int32_t bytes) = 0;
  // In the field, a pointer to the host's node of that type: MIDI
  // (AAX_MIDINode) or the transport (AAX_ITransport).
  virtual AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_ENodeType type, const char* name,
                                 std::uint32_t channelMask) = 0;
  // In the field, an array of count floats, one per meter identifier.
  virtual AAX_Result AddMeters(AAX_CFieldIndex field, const std::uint32_t* meterIds,
                               std::int32_t count) = 0;
  virtual AAX_Result AddAuxOutputStem(const char* name, AAX_EStemFormat format) = 0;

  virtual AAX_IPropertyMap* NewPropertyMap() = 0;
  virtual AAX_Result AddProcessProc(AAX_CRenderProc proc, AAX_IPropertyMap* properties) = 0;

 protected:
  virtual ~AAX_IComponentDescriptor() = default;
};
