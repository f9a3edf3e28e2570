/*
 * One atomic counter that objects adjust as they are made and freed, from any thread.
 */
#include "platform/aax/ACFObjects.h"

#include <atomic>

namespace {

std::atomic<int> gLiveObjects{0};

}  // namespace

void ACFObjectMade() { ++gLiveObjects; }

void ACFObjectFreed() { --gLiveObjects; }

int ACFLiveObjects() { return gLiveObjects.load(); }
