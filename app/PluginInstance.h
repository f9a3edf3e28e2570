#pragma once

class IPlugStandalone;

// The program's one plug-in. It exists before the audio stream starts or a
// MIDI port opens, and is deleted only after both have stopped: the audio
// callback calls it without a test.
extern IPlugStandalone* PluginInstance;

// The MIDI library's thread runs from the port scan on, before the plug-in
// is made, and reads the pointer without any lock: it is set with release
// and read there with acquire, so that a thread that finds the plug-in finds
// it whole.
inline void StorePluginInstance(IPlugStandalone* plug) {
  __atomic_store_n(&PluginInstance, plug, __ATOMIC_RELEASE);
}

inline IPlugStandalone* LoadPluginInstance() {
  return __atomic_load_n(&PluginInstance, __ATOMIC_ACQUIRE);
}

// A MIDI thread's hold on the plug-in, for as long as it lives: the plug-in
// it found (null before the plug-in is made or once it is going) is not
// deleted meanwhile. Holding takes no lock: it counts the holders.
class PluginInstanceHold {
 public:
  PluginInstanceHold();
  ~PluginInstanceHold();
  PluginInstanceHold(const PluginInstanceHold&) = delete;
  PluginInstanceHold& operator=(const PluginInstanceHold&) = delete;

  IPlugStandalone* Plug() const { return mPlug; }

 private:
  IPlugStandalone* mPlug;
};

// Clears the pointer, waits until no thread holds the plug-in any more and
// answers what the pointer was: the caller deletes it. Called with the
// stream stopped, since the audio callback reads the pointer without a test.
IPlugStandalone* ReleasePluginInstance();
