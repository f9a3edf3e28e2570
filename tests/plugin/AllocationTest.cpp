#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "PlugTestKit.h"
#include "plugin/MakePlug.h"

// Every allocation of this test program goes through here, so a test can
// count them or make one fail.
namespace {

std::atomic<long> gAllocations{0};
// The allocation number from which allocations fail; -1: none fails.
std::atomic<long> gFailFrom{-1};

void* Allocate(std::size_t size) {
  const long number = gAllocations.fetch_add(1);
  const long failFrom = gFailFrom.load();
  if (failFrom >= 0 && number >= failFrom) return nullptr;
  return std::malloc(size ? size : 1);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Fails every allocation from the n-th on (0: the next one) while it lives.
struct FailingAllocations {
  explicit FailingAllocations(long n) { gFailFrom = gAllocations.load() + n; }
  ~FailingAllocations() { gFailFrom = -1; }
};

void Fill(StereoBlock& block, int offset) {
  for (size_t i = 0; i < block.inLeft.size(); ++i) {
    block.inLeft[i] = block.inRight[i] = 0.5 * std::sin((offset + i) * 0.01);
  }
}

}  // namespace

TEST(Allocation, ProcessingAllocatesNothingAfterReset) {
  for (bool highQuality : {true, false}) {
    auto plug = NewPlug();
    plug->GetParam(kHighQuality)->Set(highQuality ? 1.0 : 0.0);
    plug->SetBlockSize(512);
    plug->Reset();
    StereoBlock block(512);
    const long before = gAllocations.load();
    // Enough blocks for the scope to fill and start shifting.
    for (int n = 0; n < 100; ++n) {
      Fill(block, n * 512);
      block.Run(*plug, n % 2 ? 512 : 300);
    }
    EXPECT_EQ(gAllocations.load() - before, 0) << "High Quality " << highQuality;
  }
}

// Hosts apply parameter changes on the audio thread, at the start of a block.
TEST(Allocation, SwitchingQualityOrInputFilterAllocatesNothing) {
  auto plug = ResetPlug(44100.0, 512);
  plug->GetParam(kHighQuality)->Set(0.0);
  plug->OnParamChange(kHighQuality);
  StereoBlock block(512);
  Fill(block, 0);
  const long before = gAllocations.load();
  for (double highQuality : {1.0, 0.0, 1.0}) {
    plug->GetParam(kHighQuality)->Set(highQuality);
    plug->OnParamChange(kHighQuality);
    block.Run(*plug);
  }
  for (double type : {1.0, 2.0, 3.0, 0.0, 2.0}) {
    plug->GetParam(kInputFilterType)->Set(type);
    plug->OnParamChange(kInputFilterType);
    block.Run(*plug);
  }
  EXPECT_EQ(gAllocations.load() - before, 0);
}

// A stage switched back on is brought to rest on the audio thread, before
// the block.
TEST(Allocation, SwitchingStagesBackOnAllocatesNothing) {
  auto plug = ResetPlug(44100.0, 512);
  StereoBlock block(512);
  Fill(block, 0);
  block.Run(*plug);
  const long before = gAllocations.load();
  for (int param :
       {kAmpSimulation, kHighGainStage, kCabinetEmulation, kCabinetType, kMicEmulation}) {
    for (double value : {0.0, 1.0}) {
      plug->GetParam(param)->Set(value);
      plug->OnParamChange(param);
      block.Run(*plug);
    }
  }
  EXPECT_EQ(gAllocations.load() - before, 0);
}

TEST(Allocation, ABlockLargerThanAnnouncedGrowsTheBuffersOnce) {
  auto plug = ResetPlug(48000.0, 256);
  StereoBlock block(4096);
  Fill(block, 0);
  block.Run(*plug);
  const long before = gAllocations.load();
  for (int n = 0; n < 4; ++n) block.Run(*plug);
  EXPECT_EQ(gAllocations.load() - before, 0);
}

TEST(Allocation, MakePlugAnswersNullWhenMemoryRunsOut) {
  // The object itself, then the first thing its constructor needs.
  for (long failFrom : {0L, 1L}) {
    BrivoxAxebench* pPlug;
    {
      FailingAllocations failing(failFrom);
      pPlug = MakePlug();
    }
    EXPECT_EQ(pPlug, nullptr) << failFrom;
  }
  auto plug = NewPlug();
  EXPECT_NE(plug, nullptr);
}

TEST(Allocation, PlugInsAreIndependent) {
  auto first = ResetPlug();
  auto second = ResetPlug();
  SetParam(*first, kGain, 1.0);
  first->RestorePreset(7);
  EXPECT_EQ(second->GetParam(kGain)->Value(), 5.0);
  EXPECT_EQ(second->GetCurrentPresetIdx(), 0);
  EXPECT_NE(first->GetGUI(), second->GetGUI());
}
