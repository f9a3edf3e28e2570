#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/framework/IPlugBase.h"
#include "platform/framework/IPlugInstanceInfo.h"

class RtMidiOut;

// The standalone program's wrapper: the program's audio callback hands it
// blocks straight from the sound device, and its MIDI output is the program's
// RtMidiOut, on the channel the preferences hold at the moment of sending.
//
// Threads: the audio callback runs blocks on the audio library's thread, the
// GUI thread changes parameters and block size; both go through the plug-in
// mutex.
class IPlugStandalone : public IPlugBase {
 public:
  // The identity as IPlugBase takes it. The instance info's MIDI output and
  // channel address must outlive the plug-in; either may be null.
  IPlugStandalone(const IPlugInstanceInfo& instanceInfo, int nParams, const char* channelIOStr,
                  int nPresets, const char* effectName, const char* productName,
                  const char* mfrName, int version, int uniqueID, int mfrID, int latency,
                  bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst);

  // One block of NInChannels() inputs and NOutChannels() outputs under the
  // plug-in mutex. The plug-in reads copies of the inputs in which every
  // sample that is not finite is 0, so one bad sample from a device cannot
  // leave the filters' state broken for good. A block longer than the block
  // size is handed over in slices of the block size: the copies are sized
  // by SetBlockSize, never here.
  void LockMutexAndProcessDoubleReplacing(double** inputs, double** outputs, int nFrames);

  // Sizes the input copies for blocks of up to blockSize frames (at least
  // one), under the plug-in mutex.
  void SetBlockSize(int blockSize) override;

  // Sends through the program's MIDI output, for a plug-in that declares
  // MIDI. The output channel setting is read at every call: 0 sends the
  // message as it is, 1 to 16 moves a channel message to that channel, and a
  // larger value sends nothing. False when nothing was sent.
  bool SendMidiMsg(IMidiMsg* pMsg) override;

  // Sends through another output from the next message on (null sends
  // nothing): the program makes a new one when the MIDI service it used has
  // gone. The old output must outlive a send that has already begun.
  void SetMidiOutput(RtMidiOut* midiOut);

 private:
  void ProcessSlice(double** inputs, double** outputs, int start, int nFrames);

  std::atomic<RtMidiOut*> mMidiOut;
  const uint16_t* mMidiOutChan;
  int mSliceFrames = 0;
  // NInChannels() runs of mSliceFrames samples, and pointers into them.
  std::vector<double> mInputCopies;
  std::vector<double*> mInputPointers;
  std::vector<double*> mOutputPointers;
};
