#pragma once

#include "platform/aax/AAX.h"

// What the host tells an instance about where it runs, and hears from it:
// the edits the instance's editor makes (touch, values, release), which the
// host records as automation.
class AAX_IController {
 public:
  virtual AAX_Result GetSampleRate(double* sampleRate) = 0;
  // The most frames one render call brings.
  virtual AAX_Result GetMaxFramesPerRender(std::int32_t* frames) = 0;
  // The stems of the component the instance was made for.
  virtual AAX_Result GetInputStemFormat(AAX_EStemFormat* format) = 0;
  virtual AAX_Result GetOutputStemFormat(AAX_EStemFormat* format) = 0;

  virtual AAX_Result TouchParameter(std::int32_t id) = 0;
  virtual AAX_Result SetParameterFromInstance(std::int32_t id, double normalized) = 0;
  virtual AAX_Result ReleaseParameter(std::int32_t id) = 0;

 protected:
  virtual ~AAX_IController() = default;
};
