/*
 * Holds checks shared by the shell tests. Exported names are listed with nm on the bundle's
 * library. Renders are compared sample for sample with the direct render of the same input and
 * values. A window's screenshot is compared pixel by pixel with the editor drawn without a window.
 */
#include "tests/tools/shellhost/ShellChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "plugin/BrivoxAxebench.h"
#include "tests/app/EditorPicture.h"
#include "tools/shellhost/ModuleLibrary.h"

std::set<std::string> ExportedSymbols(const std::string& bundlePath) {
  const std::string library = shellhost::ModuleLibrary::PathInBundle(bundlePath);
  std::set<std::string> names;
  FILE* pipe = popen(("nm -D --defined-only " + library).c_str(), "r");
  if (!pipe) return names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    // Each nm line is read as address, kind and name, and a line with fewer fields is skipped.
    char address[64], kind[8], name[400];
    if (std::sscanf(line, "%63s %7s %399s", address, kind, name) == 3) names.insert(name);
  }
  pclose(pipe);
  return names;
}

void ExpectRendersLikeThePlugIn(const vst3host::AudioData& rendered,
                                const vst3host::AudioData& input, int maxFrames,
                                const ParamValues& values) {
  const vst3host::AudioData direct = DirectRender(input, input.Channels(), maxFrames, values);
  ASSERT_EQ(rendered.Channels(), direct.Channels());
  for (int c = 0; c < rendered.Channels(); ++c) {
    // Exact equality, with no tolerance: both sides end in float rounding, so any difference
    // counts.
    EXPECT_TRUE(rendered.channels[c] == direct.channels[c]) << "channel " << c;
  }
  double peak = 0.0;
  // Only the first channel is checked for silence, and its peak must pass 0.01, that is -40 dB.
  for (double sample : rendered.channels[0]) peak = std::max(peak, std::abs(sample));
  EXPECT_GT(peak, 0.01) << "the phrase came out silent";
}

int PixelsOffTheEditor(const vst3host::Image& screenshot) {
  // The reference editor is drawn on the first call only and reused for every later screenshot.
  static const gfx::Surface editor =
      HeadlessEditor(AXEBENCH_RESOURCES_DIR, [](BrivoxAxebench& plug) {
        plug.SetBlockSize(kEditorInstanceFrames);
        plug.SetSampleRate(kEditorInstanceRate);
        plug.Reset();
      });
  gfx::Surface shot(screenshot.Width(), screenshot.Height());
  for (int y = 0; y < shot.Height(); ++y) {
    for (int x = 0; x < shot.Width(); ++x) {
      const vst3host::Image::Rgb rgb = screenshot.Pixel(x, y);
      // Each screenshot pixel is copied into a surface of the same size, with 255 as the colour's
      // first component, so DifferingPixels compares the two at offset 0, 0.
      shot.SetPixel(x, y, gfx::Color{255, rgb.r, rgb.g, rgb.b});
    }
  }
  return DifferingPixels(shot, 0, 0, editor);
}
