#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dsp/AudioProcessor.h"
#include "dsp/CabSim.h"
#include "dsp/MicSim.h"
#include "plugin/BrivoxAxebench.h"

// A plug-in made the way hosts make it, with the source tree's pictures.
std::unique_ptr<BrivoxAxebench> NewPlug();
// The same after a Reset at the rate, as a host does before the first block.
std::unique_ptr<BrivoxAxebench> ResetPlug(double sampleRate = 44100.0, int blockSize = 512);

// One stereo block in and out of the plug-in.
struct StereoBlock {
  explicit StereoBlock(int frames, double left = 0.0, double right = 0.0);
  void Run(BrivoxAxebench& plug);
  void Run(BrivoxAxebench& plug, int frames);

  std::vector<double> inLeft, inRight, outLeft, outRight;
};

// Reads what the stages keep to themselves.
struct StagePeek : AudioProcessor {
  static int Factor(const AudioProcessor& stage) { return stage.*(&StagePeek::mOversampling); }
  static int Rate(const AudioProcessor& stage) { return stage.*(&StagePeek::mSampleRate); }
};
struct MicPeek : MicSim::MicSim {
  static int Type(const ::MicSim::MicSim& mic) { return mic.*(&MicPeek::mMicType); }
};
struct CabPeek : CabSim::CabSim {
  static int Speaker(const ::CabSim::CabSim& cab) { return cab.*(&CabPeek::mSpeaker); }
};

// Sets a parameter's plain value and applies it, as a preset restore does.
void SetParam(BrivoxAxebench& plug, int idx, double value);

// A file name in the test temporary folder, unique to the running test.
std::string TempFile(const std::string& name);
