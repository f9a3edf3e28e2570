/*
 * Runs the renderer's set-up and each block while holding the plug-in mutex, so neither overlaps a
 * locked parameter change.
 */
#include "platform/framework/IPlugShell.h"

#include "platform/framework/IMutexLock.h"

bool IPlugShell::SetupRendering(double sampleRate, int maxFrames, int inChannels, int outChannels) {
  IMutexLock lock(this);
  return mRenderer.SetUp(this, sampleRate, maxFrames, inChannels, outChannels);
}

void IPlugShell::RenderAudio(const float* const* inputs, float* const* outputs, int frames) {
  IMutexLock lock(this);
  mRenderer.Render(this, inputs, outputs, frames);
}
