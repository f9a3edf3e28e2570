/*
 * Runs the plug-in on the standalone program's audio blocks and sends its MIDI to the program's
 * output. SetBlockSize sizes per-channel input copies under the plug-in mutex. Each block is then
 * cut into slices of at most that size. Each slice's inputs are copied with non-finite samples
 * zeroed, and its outputs are passed as pointers into the device buffers. A send reads the output
 * pointer atomically and the channel setting through SharedField, then moves the message to that
 * channel and sends one short message.
 */
#include "platform/framework/standalone/IPlugStandalone.h"

#include <rtmidi/RtMidi.h>

#include <algorithm>
#include <cstddef>

#include "platform/framework/HostSamples.h"
#include "platform/framework/IMidiMsg.h"
#include "platform/framework/IMutexLock.h"
#include "platform/framework/standalone/SharedField.h"

namespace {

// A device buffer's samples, each NaN and infinity as 0; silence for a
// missing buffer.
void CopyFiniteSamples(const double* source, double* dest, int nFrames) {
  // A null device buffer gives silence and is not read.
  if (!source) {
    std::fill(dest, dest + nFrames, 0.0);
    return;
  }
  ReadHostSamples(source, nFrames, dest);
}

// The highest channel the setting may select; 0 leaves the message's own channel.
constexpr int kMaxMidiChannel = 16;

// The length of a message with this status byte on the wire; 0 for a byte
// that starts no short message (data bytes, system exclusive, undefined).
size_t ShortMessageLength(uint8_t status) {
  if (status < 0x80) return 0;
  // Among channel messages, program change (0xC0) and channel pressure (0xD0) both mask to 0xC0
  // and carry one data byte; the others carry two. For example, 0x91 masks to 0x80, so its length
  // is 3.
  if (status < 0xF0) return (status & 0xE0) == 0xC0 ? 2 : 3;
  // System messages: quarter frame and song select carry one data byte, song position carries two,
  // and real-time bytes carry none. 0xF0, 0xF7 and the undefined codes fall to 0.
  switch (status) {
    case 0xF1:
    case 0xF3:
      return 2;
    case 0xF2:
      return 3;
    case 0xF6:
    case 0xF8:
    case 0xFA:
    case 0xFB:
    case 0xFC:
    case 0xFE:
    case 0xFF:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

IPlugStandalone::IPlugStandalone(const IPlugInstanceInfo& instanceInfo, int nParams,
                                 const char* channelIOStr, int nPresets, const char* effectName,
                                 const char* productName, const char* mfrName, int version,
                                 int uniqueID, int mfrID, int latency, bool plugDoesMidi,
                                 bool plugDoesChunks, bool plugIsInst)
    : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, version,
                uniqueID, mfrID, latency, plugDoesMidi, plugDoesChunks, plugIsInst),
      mMidiOut(instanceInfo.mRtMidiOut),
      mMidiOutChan(instanceInfo.mMidiOutChan),
      mInputPointers(static_cast<size_t>(NInChannels())),
      mOutputPointers(static_cast<size_t>(NOutChannels())) {
  // Sizes the copies and pointers for the starting block size before any block can arrive.
  SetBlockSize(GetBlockSize());
}

void IPlugStandalone::SetBlockSize(int blockSize) {
  IMutexLock lock(&mMutex);
  IPlugBase::SetBlockSize(blockSize);
  // At least one frame, so the slicing loop always advances, even for a block size of zero or
  // less.
  mSliceFrames = std::max(blockSize, 1);
  // One contiguous run per input channel: for example, 2 inputs at 512 frames take 1024 doubles.
  // The pointers are refreshed because assign may reallocate.
  mInputCopies.assign(static_cast<size_t>(NInChannels()) * mSliceFrames, 0.0);
  for (size_t c = 0; c < mInputPointers.size(); ++c) {
    mInputPointers[c] = mInputCopies.data() + c * mSliceFrames;
  }
}

void IPlugStandalone::LockMutexAndProcessDoubleReplacing(double** inputs, double** outputs,
                                                        int nFrames) {
  IMutexLock lock(&mMutex);
  // mSliceFrames is read under the same lock that SetBlockSize changes it under. For example, 1300
  // frames with slices of 512 run as 512, 512 and 276.
  for (int start = 0; start < nFrames; start += mSliceFrames) {
    ProcessSlice(inputs, outputs, start, std::min(mSliceFrames, nFrames - start));
  }
}

void IPlugStandalone::ProcessSlice(double** inputs, double** outputs, int start, int nFrames) {
  for (size_t c = 0; c < mInputPointers.size(); ++c) {
    // Reads from the slice's offset but writes to the start of the channel's fixed run, which
    // holds mSliceFrames samples, the most any slice has.
    CopyFiniteSamples(inputs[c] ? inputs[c] + start : nullptr, mInputPointers[c], nFrames);
  }
  for (size_t c = 0; c < mOutputPointers.size(); ++c) {
    // Outputs are written in place at the slice's offset, without a copy.
    mOutputPointers[c] = outputs[c] + start;
  }
  ProcessDoubleReplacing(mInputPointers.data(), mOutputPointers.data(), nFrames);
}

void IPlugStandalone::SetMidiOutput(RtMidiOut* midiOut) {
  // The release store pairs with the acquire load in SendMidiMsg, so a sender sees the new output
  // fully set up.
  mMidiOut.store(midiOut, std::memory_order_release);
}

bool IPlugStandalone::SendMidiMsg(IMidiMsg* pMsg) {
  RtMidiOut* const midiOut = mMidiOut.load(std::memory_order_acquire);
  if (!DoesMIDI() || !midiOut || !pMsg) return false;
  // The program's preferences change the channel while this runs.
  const int channel = mMidiOutChan ? LoadSharedField(*mMidiOutChan) : 0;
  // A setting above 16 sends nothing.
  if (channel > kMaxMidiChannel) return false;
  unsigned char bytes[3] = {pMsg->mStatus, pMsg->mData1, pMsg->mData2};
  const size_t length = ShortMessageLength(bytes[0]);
  if (length == 0) return false;
  // Only channel messages (status below 0xF0) are moved: the low nibble takes the channel minus
  // one. For example, a setting of 3 turns 0x90 into 0x92.
  if (channel > 0 && bytes[0] < 0xF0) {
    bytes[0] = static_cast<unsigned char>((bytes[0] & 0xF0) | (channel - 1));
  }
  try {
    // Only length bytes go out, so data bytes that a one- or two-byte message does not use are
    // never sent.
    midiOut->sendMessage(bytes, length);
  } catch (const RtMidiError&) {
    // Sending runs wherever the plug-in sends from, the audio thread
    // included: no report, the message is lost.
    return false;
  }
  return true;
}
