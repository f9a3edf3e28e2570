/*
 * Shared helpers for the plug-in tests: building a plug-in through the same entry point a host
 * uses, resetting it at a rate and block size, and running one stereo block through
 * ProcessDoubleReplacing. The kit also applies parameter changes and names a temporary file for
 * each test.
 */
#include "PlugTestKit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "plugin/MakePlug.h"
#include "plugin/PlugModuleHandle.h"

std::unique_ptr<BrivoxAxebench> NewPlug() {
  // The module handle must be set before MakePlug, so that the plug-in loads its pictures from the
  // source resource folder.
  PlugModuleHandle = AXEBENCH_RESOURCES_DIR;
  return std::unique_ptr<BrivoxAxebench>(MakePlug());
}

std::unique_ptr<BrivoxAxebench> ResetPlug(double sampleRate, int blockSize) {
  std::unique_ptr<BrivoxAxebench> plug = NewPlug();
  plug->SetSampleRate(sampleRate);
  plug->SetBlockSize(blockSize);
  // Reset comes after the rate and block size, so the stages are prepared with both values.
  plug->Reset();
  return plug;
}

StereoBlock::StereoBlock(int frames, double left, double right)
    : inLeft(frames, left), inRight(frames, right), outLeft(frames, 0.0), outRight(frames, 0.0) {}

void StereoBlock::Run(BrivoxAxebench& plug) { Run(plug, static_cast<int>(inLeft.size())); }

// The frame count may be smaller than the vectors, but it must not exceed their size.
void StereoBlock::Run(BrivoxAxebench& plug, int frames) {
  double* inputs[] = {inLeft.data(), inRight.data()};
  double* outputs[] = {outLeft.data(), outRight.data()};
  plug.ProcessDoubleReplacing(inputs, outputs, frames);
}

void SetParam(BrivoxAxebench& plug, int idx, double value) {
  plug.GetParam(idx)->Set(value);
  // Set alone changes only the stored value; OnParamChange pushes it into the stages and the
  // editor.
  plug.OnParamChange(idx);
}

std::string TempFile(const std::string& name) {
  const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
  // The suite and test names plus the process id keep files apart across tests and across parallel
  // test processes.
  return ::testing::TempDir() + pInfo->test_suite_name() + "_" + pInfo->name() + "_" +
         std::to_string(getpid()) + "_" + name;
}
