#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "tests/tools/shellhost/DirectPlug.h"
#include "tools/shellhost/HostedView.h"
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

// The set-up of the instances whose editors the tests open.
constexpr double kEditorInstanceRate = 44100.0;
constexpr int kEditorInstanceFrames = 512;

// How many pixels of a host window's screenshot differ from the editor of
// an instance just set up for kEditorInstanceRate and blocks of
// kEditorInstanceFrames, as the plug-in draws it without a window: 0 once
// the view shows the whole editor, its controls included.
int PixelsOffTheEditor(const vst3host::Image& screenshot);

// Serves the view until its window shows the editor pixel for pixel, for
// ten seconds at the most.
template <class View>
void ExpectShowsTheEditor(shellhost::HostedView<View>& view) {
  int off = -1;
  const bool shown = view.RunUntil(
      [&] {
        off = PixelsOffTheEditor(view.Window().Screenshot());
        return off == 0;
      },
      std::chrono::seconds(10));
  EXPECT_TRUE(shown) << off << " pixels differ from the editor";
}
