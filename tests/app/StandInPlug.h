#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/framework/IMidiMsg.h"
#include "platform/framework/standalone/IPlugStandalone.h"

// A plug-in whose output shows what it was handed: left out = left in +
// 10 × right in, right out = 2 × right in. It records the frame count of
// every block and every MIDI message it receives.
class StandInPlug : public IPlugStandalone {
 public:
  explicit StandInPlug(bool doesMidi = false, const IPlugInstanceInfo& info = {});

  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override;
  void ProcessMidiMsg(IMidiMsg* pMsg) override;
  void Reset() override { ++mResets; }

  std::vector<IMidiMsg> ReceivedMidi();
  size_t ReceivedMidiCount();

  std::vector<int> mBlockFrames;
  int mResets = 0;

 private:
  std::mutex mMidiLock;
  std::vector<IMidiMsg> mMidi;
};
