#include "plugin/standalone/MakePlug.h"

#include <new>

#include "platform/framework/IPlugInstanceInfo.h"

BrivoxAxebench* MakePlug(RtMidiOut* midiOut, const uint16_t* midiOutChannel, const char* bundleID) {
  IPlugInstanceInfo instanceInfo;
  instanceInfo.mRtMidiOut = midiOut;
  instanceInfo.mMidiOutChan = midiOutChannel;
  instanceInfo.mBundleID = bundleID;
  // The plug-in formats' maker answers null for a host; the program's start
  // has an outer handler for every failure instead.
  BrivoxAxebench* pPlug = MakePlug(instanceInfo);
  if (!pPlug) throw std::bad_alloc();
  return pPlug;
}
