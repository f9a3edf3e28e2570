#include "platform/framework/vst3/HostCallScope.h"

namespace {

// One count for every plug-in object: a host's lock is the host's, whichever
// of its plug-ins it called.
thread_local int tDepth = 0;

}  // namespace

HostCallScope::HostCallScope() { ++tDepth; }

HostCallScope::~HostCallScope() { --tDepth; }

bool HostCallScope::Inside() { return tDepth > 0; }
