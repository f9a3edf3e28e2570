#pragma once

#include <string>

#include "tools/artwork/Canvas.h"

namespace artwork {

// The editor's eight bitmaps, drawn in memory.
class Artwork {
 public:
  static Artwork Render();

  // Writes the eight PNG files under their editor file names into folder.
  void Save(const std::string& folder) const;

  Canvas background;
  Canvas ampKnob;
  Canvas flatKnob;
  Canvas onOffSwitch;
  Canvas dynamicCardioid;
  Canvas wideBodyDynamic;
  Canvas largeDiaphragmCondenser;
  Canvas shockMountedCondenser;
};

}  // namespace artwork
