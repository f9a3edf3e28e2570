// Draws the editor's bitmaps and writes them as PNG files.
//
//   artwork_gen OUTPUT_FOLDER [--preview PREVIEW.png]

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <exception>
#include <string>

#include "tools/artwork/Artwork.h"
#include "tools/artwork/PreviewComposer.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: artwork_gen OUTPUT_FOLDER [--preview PREVIEW.png]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) return Usage();
  const std::string folder = argv[1];
  std::string previewPath;
  if (argc == 4) {
    if (std::string(argv[2]) != "--preview") return Usage();
    previewPath = argv[3];
  }
  try {
    const artwork::Artwork artwork = artwork::Artwork::Render();
    artwork.Save(folder);
    if (!previewPath.empty()) artwork::PreviewComposer::Compose(artwork).SavePng(previewPath);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "artwork_gen: %s\n", error.what());
    return 1;
  }
  // Hand back cairo's and fontconfig's caches so that a leak checker sees a clean exit.
  cairo_debug_reset_static_data();
  FcFini();
  return 0;
}
