#pragma once

#include <vector>

#include "tools/vst3host/PluginInstance.h"
#include "tools/vst3host/Renderer.h"
#include "tools/vst3host/cli/Arguments.h"

// The parameter options a command shares, as changes for the first block,
// in this order: --program K (through the plug-in's program-change
// parameter), every --set ID=NORMALISED, --bypass. An ID is a decimal or 0x
// hex number, a four-character code such as prst or, as the program prints
// codes, 'prst', or a parameter's title.
std::vector<vst3host::Renderer::Change> FirstBlockChanges(const Arguments& args,
                                                          const vst3host::PluginInstance& instance);

// Hands the changes to the edit controller too, which a host keeps in step
// with what it sends the processor.
void ApplyToController(const std::vector<vst3host::Renderer::Change>& changes,
                       const vst3host::PluginInstance& instance);

// Hands the changes to the active instance's processor as a host does when
// no audio is to be rendered: in a block without audio. Throws HostError
// when the processor fails it.
void SendToProcessor(const std::vector<vst3host::Renderer::Change>& changes,
                     const vst3host::PluginInstance& instance);

// --state-in FILE: the component state saved in FILE, loaded into an
// instance that is not set up yet, as a host restores a session before it
// starts processing.
void LoadStateIn(const Arguments& args, vst3host::PluginInstance& instance);
