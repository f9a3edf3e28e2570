#include "app/PluginInstance.h"

#include <atomic>
#include <chrono>
#include <thread>

IPlugStandalone* PluginInstance = nullptr;

namespace {

std::atomic<unsigned> Holders{0};

// The holder counts itself before it reads the pointer, and the release
// clears the pointer before it reads the count, both in one total order: a
// holder either finds the pointer cleared or is counted when the release
// looks.
IPlugStandalone* LoadInOrder() { return __atomic_load_n(&PluginInstance, __ATOMIC_SEQ_CST); }

}  // namespace

PluginInstanceHold::PluginInstanceHold() {
  Holders.fetch_add(1, std::memory_order_seq_cst);
  mPlug = LoadInOrder();
}

PluginInstanceHold::~PluginInstanceHold() { Holders.fetch_sub(1, std::memory_order_release); }

IPlugStandalone* ReleasePluginInstance() {
  IPlugStandalone* const plug = __atomic_exchange_n(&PluginInstance, nullptr, __ATOMIC_SEQ_CST);
  // A holder runs the short path of one MIDI message; no time limit, since
  // deleting the plug-in under it is what this wait prevents.
  while (Holders.load(std::memory_order_seq_cst) != 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return plug;
}
