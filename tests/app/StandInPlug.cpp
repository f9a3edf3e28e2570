/*
 * Implements the recording plug-in: audio blocks are logged and mixed, and MIDI messages are
 * copied under mMidiLock so tests can read them from another thread.
 */
#include "StandInPlug.h"

StandInPlug::StandInPlug(bool doesMidi, const IPlugInstanceInfo& info)
    : IPlugStandalone(info, 0, "1-1 2-2", 0, "StandIn", "", "Tester", 0x10000, 1, 2, 0, doesMidi,
                      false, false) {}

void StandInPlug::ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) {
  mBlockFrames.push_back(nFrames);
  for (int i = 0; i < nFrames; ++i) {
    // For example, left in 1 and right in 2 give left out 21 and right out 4.
    outputs[0][i] = inputs[0][i] + 10.0 * inputs[1][i];
    outputs[1][i] = 2.0 * inputs[1][i];
  }
}

void StandInPlug::ProcessMidiMsg(IMidiMsg* pMsg) {
  std::lock_guard<std::mutex> lock(mMidiLock);
  mMidi.push_back(*pMsg);
}

std::vector<IMidiMsg> StandInPlug::ReceivedMidi() {
  std::lock_guard<std::mutex> lock(mMidiLock);
  return mMidi;
}

size_t StandInPlug::ReceivedMidiCount() {
  std::lock_guard<std::mutex> lock(mMidiLock);
  return mMidi.size();
}
