#pragma once

#include "platform/graphics/Font.h"
#include "platform/winapi/DialogLayout.h"
#include "platform/winapi/DialogTemplate.h"

namespace winapi {

// Dialog units and the pixels they stand for. A horizontal unit is a quarter
// of the dialog font's average character width, a vertical unit an eighth of
// its height: the font's base units.
//
// We take the base units that Windows derives, at 96 dots per inch, for the
// 8-point MS Sans Serif (and MS Shell Dlg) of dialog templates: 6 x 13
// pixels, scaled in proportion for other point sizes, and 8 x 16 (the system
// font's) for a template without DS_SETFONT. Measuring the face we draw with
// instead would give every machine, with whatever fonts fontconfig offers,
// its own dialog size; this way a dialog has the pixel size and layout it has
// on Windows everywhere. Text is drawn at the face size that fits those
// boxes: the point size at 96 dots per inch (8 points: 11 pixels).
class BaseUnits {
 public:
  static BaseUnits ForTemplate(const DialogTemplate& dialog);

  int X() const { return mX; }
  int Y() const { return mY; }
  // MulDiv, rounding halves away from zero, as MapDialogRect does.
  int ToPixelsX(int units) const;
  int ToPixelsY(int units) const;
  RECT ToPixels(int x, int y, int cx, int cy) const;

  // The whole template in pixels.
  static DialogLayout Layout(const DialogTemplate& dialog);
  // The face a template's text is drawn with.
  static gfx::Font FontFor(const DialogTemplate& dialog);

 private:
  BaseUnits(int x, int y) : mX(x), mY(y) {}

  int mX;
  int mY;
};

}  // namespace winapi
