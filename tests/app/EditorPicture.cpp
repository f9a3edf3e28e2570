/*
 * Renders the plug-in's editor off screen and compares it with reference pictures pixel by pixel.
 * The one-argument HeadlessEditor restores preset 0 through the two-argument one, which sets the
 * resource path before it makes the plug-in and draws once.
 */
#include "EditorPicture.h"

#include <memory>

#include "platform/framework/editor/IGraphics.h"
#include "plugin/BrivoxAxebench.h"
#include "plugin/MakePlug.h"

gfx::Surface HeadlessEditor(const std::string& resources) {
  return HeadlessEditor(resources, [](BrivoxAxebench& plug) { plug.RestorePreset(0); });
}

gfx::Surface HeadlessEditor(const std::string& resources,
                            const std::function<void(BrivoxAxebench&)>& prepare) {
  IGraphics::SetDefaultResourcePath(resources);
  std::unique_ptr<BrivoxAxebench> plug(MakePlug());
  prepare(*plug);
  plug->GetGUI()->Draw();
  return plug->GetGUI()->GetDrawBitmap();
}

int DifferingPixels(const gfx::Surface& shot, int left, int top, const gfx::Surface& picture) {
  int differing = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const gfx::Color a = shot.GetPixel(left + x, top + y);
      const gfx::Color b = picture.GetPixel(x, y);
      // Only red, green and blue are compared, so a pixel that differs in alpha alone is not
      // counted.
      if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
    }
  }
  return differing;
}
