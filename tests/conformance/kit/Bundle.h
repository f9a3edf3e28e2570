#pragma once

#include <string>

#include "tools/vst3host/HostContext.h"
#include "tools/vst3host/Module.h"

// The bundle under test, as the build made it.
std::string BundlePath();
// The bundle loaded once for the whole test program, the way hosts keep a
// module loaded while they use it; unloaded (ModuleExit, dlclose) when the
// tests are done. Its factory got FactoryContext() as host context.
vst3host::Module& SharedModule();
vst3host::HostContext& FactoryContext();
