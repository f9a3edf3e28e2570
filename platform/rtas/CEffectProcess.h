#pragma once

#include "platform/rtas/CEffectType.h"
#include "platform/rtas/RTAS.h"

// One instance of an effect type as the host drives it: made by the type's
// process creator, initialised by the library, then set up, rendered and
// given control values (normalised to 0..1) by the host. Texts are copied
// into the caller's buffer of size bytes, cut and always ended by a 0.
class CEffectProcess {
 public:
  CEffectProcess() = default;
  CEffectProcess(const CEffectProcess&) = delete;
  CEffectProcess& operator=(const CEffectProcess&) = delete;

  // Set by the library before EffectInit.
  void SetEffectType(const CEffectType* pType) { mType = pType; }
  virtual const CEffectType* GetEffectType() const { return mType; }

  // The library's last step in making the process; a failure makes the
  // library free the process and report kRTASFailure.
  virtual ComponentResult EffectInit() = 0;
  // Frees the process; the host must not use it afterwards.
  virtual void Release() = 0;

  virtual ComponentResult SetupRendering(double sampleRate, std::int32_t maxFrames) = 0;
  // One block of the type's stems.
  virtual void RenderAudio(const float* const* inputs, float* const* outputs,
                           std::int32_t frames) = 0;

  virtual std::int32_t GetNumControls() = 0;
  virtual ComponentResult GetControlName(std::int32_t index, char* name, std::int32_t size) = 0;
  virtual ComponentResult GetControlValueString(std::int32_t index, double normalized, char* text,
                                                std::int32_t size) = 0;
  virtual ComponentResult GetControlNormalized(std::int32_t index, double* normalized) = 0;
  virtual ComponentResult SetControlNormalized(std::int32_t index, double normalized) = 0;

 protected:
  virtual ~CEffectProcess() = default;

 private:
  const CEffectType* mType = nullptr;
};
