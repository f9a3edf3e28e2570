/*
 * Helpers through which the format wrappers apply and show parameter values.
 */
#include "platform/framework/HostParameters.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/IPlugBase.h"
#include "platform/framework/editor/IGraphics.h"

void SetParameterFromHost(IPlugBase* pPlug, int idx, double normalized) {
  IParam* pParam = pPlug->GetParam(idx);
  // The values are compared in plain form, so a normalised value that lands on the current step
  // does nothing.
  if (pParam->FromNormalized(normalized) == pParam->Value()) return;
  pParam->SetNormalized(normalized);
  pPlug->OnParamChange(idx);
  if (IGraphics* pGraphics = pPlug->GetGUI()) {
    pGraphics->SetParameterFromPlug(idx, pParam->GetNormalized(), true);
  }
}

bool CopyHostText(const std::string& text, char* pDest, int size) {
  if (!pDest || size < 1) return false;
  // One byte is kept for the 0: a size of 1 gives an empty string.
  const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(pDest, text.data(), length);
  pDest[length] = '\0';
  return true;
}

std::string HostParameterText(IPlugBase* pPlug, int idx, double normalized) {
  const IParam* pParam = pPlug->GetParam(idx);
  std::string text = pParam->GetDisplayString(pParam->FromNormalized(normalized));
  // An empty label adds nothing, not even the blank.
  if (*pParam->GetLabel()) text += std::string(" ") + pParam->GetLabel();
  return text;
}
