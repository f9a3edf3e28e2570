#pragma once

#include <cstdint>
#include <string>

class RtMidiOut;

// What the instance maker hands to the plug-in constructor, which passes it on
// to its format base. The plug-in formats leave every field empty; the
// standalone program fills in its MIDI output and the address of its MIDI
// output channel setting, which the framework reads at every send (the
// preferences may change it while the program runs).
struct IPlugInstanceInfo {
  RtMidiOut* mRtMidiOut = nullptr;
  const uint16_t* mMidiOutChan = nullptr;
  std::string mBundleID;
};
