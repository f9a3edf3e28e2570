// Draws the editor's bitmaps and writes them as PNG files; optionally a
// preview of them together, and the program's icon in its sizes.
//
//   artwork_gen OUTPUT_FOLDER [--preview PREVIEW.png] [--icons ICON_FOLDER]

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <string>

#include "tools/artwork/Artwork.h"
#include "tools/artwork/IconPainter.h"
#include "tools/artwork/PreviewComposer.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: artwork_gen OUTPUT_FOLDER [--preview PREVIEW.png] [--icons ICON_FOLDER]\n");
  return 2;
}

// The icon in every size, laid out as a desktop's icon theme keeps it:
// ICON_FOLDER/<size>x<size>/BrivoxAxebench.png.
void SaveIcons(const std::string& folder) {
  mkdir(folder.c_str(), 0755);
  for (const int size : artwork::IconPainter::kSizes) {
    const std::string sizeFolder = folder + "/" + std::to_string(size) + "x" + std::to_string(size);
    mkdir(sizeFolder.c_str(), 0755);
    artwork::IconPainter::Draw(size).SavePng(sizeFolder + "/BrivoxAxebench.png");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) return Usage();
  const std::string folder = argv[1];
  std::string previewPath;
  std::string iconFolder;
  for (int i = 2; i < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--preview") {
      previewPath = argv[i + 1];
    } else if (option == "--icons") {
      iconFolder = argv[i + 1];
    } else {
      return Usage();
    }
  }
  try {
    const artwork::Artwork artwork = artwork::Artwork::Render();
    artwork.Save(folder);
    if (!previewPath.empty()) artwork::PreviewComposer::Compose(artwork).SavePng(previewPath);
    if (!iconFolder.empty()) SaveIcons(iconFolder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "artwork_gen: %s\n", error.what());
    return 1;
  }
  // Hand back cairo's and fontconfig's caches so that a leak checker sees a clean exit.
  cairo_debug_reset_static_data();
  FcFini();
  return 0;
}
