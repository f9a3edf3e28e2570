/*
 * Renders the editor's eight bitmaps in memory, calling each painter once, and writes them as PNG
 * files with fixed names under a given folder.
 */
#include "tools/artwork/Artwork.h"

#include "tools/artwork/BackgroundPainter.h"
#include "tools/artwork/KnobPainter.h"
#include "tools/artwork/MicrophonePainter.h"
#include "tools/artwork/SwitchPainter.h"

namespace artwork {

Artwork Artwork::Render() {
  // Aggregate initialisation fills the members in declaration order, so this list has to stay in
  // the same order as the fields of Artwork.
  return Artwork{BackgroundPainter::Draw(),
                 KnobPainter::AmpKnobStrip(),
                 KnobPainter::FlatKnobStrip(),
                 SwitchPainter::Strip(),
                 MicrophonePainter::DynamicCardioid(),
                 MicrophonePainter::WideBodyDynamic(),
                 MicrophonePainter::LargeDiaphragmCondenser(),
                 MicrophonePainter::ShockMountedCondenser()};
}

void Artwork::Save(const std::string& folder) const {
  background.SavePng(folder + "/bkg.png");
  ampKnob.SavePng(folder + "/amp-knob.png");
  flatKnob.SavePng(folder + "/flat-knob.png");
  onOffSwitch.SavePng(folder + "/switch.png");
  dynamicCardioid.SavePng(folder + "/sm57.png");
  wideBodyDynamic.SavePng(folder + "/md421.png");
  largeDiaphragmCondenser.SavePng(folder + "/c414.png");
  shockMountedCondenser.SavePng(folder + "/u87.png");
}

}  // namespace artwork
