#pragma once

#include <set>
#include <string>

#include "tests/tools/shellhost/DirectPlug.h"
#include "tools/vst3host/Image.h"

// Checks the AAX and RTAS host tests share.

// The names a shell's file exports (its dynamic symbols that it defines).
std::set<std::string> ExportedSymbols(const std::string& bundlePath);

// rendered, the output of input through a shell's instance set up for
// blocks of maxFrames and given values, is exactly the plug-in's own output
// on every channel, and not silence.
void ExpectRendersLikeThePlugIn(const vst3host::AudioData& rendered,
                                const vst3host::AudioData& input, int maxFrames,
                                const ParamValues& values);

// The editor's background shows in the host window where no control covers
// it: the pictures were found.
void ExpectShowsTheBackground(const vst3host::Image& screenshot);
