#include "platform/framework/HostBlockRenderer.h"

#include <algorithm>
#include <new>

#include "platform/framework/HostSamples.h"
#include "platform/framework/IPlugBase.h"
#include "platform/framework/ProcessingLimits.h"

bool HostBlockRenderer::SetUp(IPlugBase* pPlug, double sampleRate, int maxFrames, int inChannels,
                              int outChannels) {
  if (!IsSupportedSampleRate(sampleRate) || !IsSupportedBlockSize(maxFrames) ||
      !pPlug->LegalIO(inChannels, outChannels)) {
    return false;
  }
  const auto frames = static_cast<size_t>(maxFrames);
  // Made aside and swapped in last, so that running out of memory leaves
  // the set-up before.
  std::vector<std::vector<double>> inputs(static_cast<size_t>(pPlug->NInChannels()),
                                          std::vector<double>(frames));
  std::vector<std::vector<double>> outputs(static_cast<size_t>(pPlug->NOutChannels()),
                                           std::vector<double>(frames));
  std::vector<double*> inputPtrs, outputPtrs;
  for (auto& buffer : inputs) inputPtrs.push_back(buffer.data());
  for (auto& buffer : outputs) outputPtrs.push_back(buffer.data());
  const double previousRate = pPlug->GetSampleRate();
  const int previousBlockSize = pPlug->GetBlockSize();
  try {
    pPlug->SetSampleRate(sampleRate);
    pPlug->SetBlockSize(maxFrames);
    pPlug->Reset();
  } catch (const std::bad_alloc&) {
    // The reset may have left the plug-in partly at the refused set-up:
    // nothing is rendered until a set-up succeeds.
    pPlug->SetSampleRate(previousRate);
    pPlug->SetBlockSize(previousBlockSize);
    mMaxFrames = 0;
    throw;
  }
  mInputs = std::move(inputs);
  mOutputs = std::move(outputs);
  mInputPtrs = std::move(inputPtrs);
  mOutputPtrs = std::move(outputPtrs);
  mHostInputs = inChannels;
  mHostOutputs = outChannels;
  mMaxFrames = maxFrames;
  return true;
}

void HostBlockRenderer::Render(IPlugBase* pPlug, const float* const* inputs,
                               float* const* outputs, int frames) {
  if (frames < 1 || !outputs || mMaxFrames < 1) return;
  for (int offset = 0; offset < frames; offset += mMaxFrames) {
    const int slice = std::min(mMaxFrames, frames - offset);
    ReadInputs(inputs, offset, slice);
    pPlug->ProcessDoubleReplacing(mInputPtrs.data(), mOutputPtrs.data(), slice);
    WriteOutputs(outputs, offset, slice);
  }
}

// Copies the host's input first, so that a host rendering in place cannot
// have it overwritten before it is read. A mono input carries one signal,
// not the left half of a stereo one: it feeds every input of the plug-in.
void HostBlockRenderer::ReadInputs(const float* const* inputs, int offset, int frames) {
  for (size_t c = 0; c < mInputs.size(); ++c) {
    double* pDest = mInputs[c].data();
    const int hostChannel = mHostInputs == 1 ? 0 : static_cast<int>(c);
    const float* pSource = inputs && hostChannel < mHostInputs ? inputs[hostChannel] : nullptr;
    if (pSource) {
      ReadHostSamples(pSource + offset, frames, pDest);
    } else {
      std::fill(pDest, pDest + frames, 0.0);
    }
  }
}

void HostBlockRenderer::WriteOutputs(float* const* outputs, int offset, int frames) {
  for (int c = 0; c < mHostOutputs; ++c) {
    float* pDest = outputs[c];
    if (!pDest) continue;
    if (static_cast<size_t>(c) < mOutputs.size()) {
      WriteFloatSamples(mOutputs[c].data(), frames, pDest + offset);
    } else {
      std::fill(pDest + offset, pDest + offset + frames, 0.0f);
    }
  }
}
