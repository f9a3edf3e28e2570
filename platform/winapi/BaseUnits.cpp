/*
 * Turns a dialog template from dialog units into pixels. ForTemplate picks the base units from the
 * template's font setting alone and never measures a face. ToPixelsX and ToPixelsY scale by those
 * units. Layout runs the dialog and every control of the template through the same conversion into
 * a DialogLayout, with the face that FontFor gives.
 */
#include "platform/winapi/BaseUnits.h"

#include "platform/winapi/Look.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

constexpr int kBaseX8Point = 6;
constexpr int kBaseY8Point = 13;
constexpr int kSystemBaseX = 8;
constexpr int kSystemBaseY = 16;
constexpr int kSystemPointSize = 8;
constexpr int kDotsPerInch = 96;
constexpr int kPointsPerInch = 72;

// number * numerator / denominator, the half rounded away from zero.
int MulDiv(int number, int numerator, int denominator) {
  // Done in 64 bits so a large product cannot overflow before the division. Example: at 9 points,
  // 6 * 9 = 54 and (54 + 4) / 8 = 7.
  const long long product = static_cast<long long>(number) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : -((-product + half) / denominator));
}

bool HasFont(const DialogTemplate& dialog) {
  // Without DS_SETFONT, or with a point size of zero or less, the template gets the system base
  // units and point size.
  return (dialog.style & DS_SETFONT) && dialog.pointSize > 0;
}

}  // namespace

BaseUnits BaseUnits::ForTemplate(const DialogTemplate& dialog) {
  if (!HasFont(dialog)) return BaseUnits(kSystemBaseX, kSystemBaseY);
  return BaseUnits(MulDiv(kBaseX8Point, dialog.pointSize, 8),
                   MulDiv(kBaseY8Point, dialog.pointSize, 8));
}

int BaseUnits::ToPixelsX(int units) const { return MulDiv(units, mX, 4); }

int BaseUnits::ToPixelsY(int units) const { return MulDiv(units, mY, 8); }

RECT BaseUnits::ToPixels(int x, int y, int cx, int cy) const {
  const int left = ToPixelsX(x);
  const int top = ToPixelsY(y);
  // Right and bottom are the converted left or top plus the converted size. With 6 x 13 units, a
  // 10-unit height is (130 + 4) / 8 = 16 pixels wherever the box starts.
  return RECT{left, top, left + ToPixelsX(cx), top + ToPixelsY(cy)};
}

gfx::Font BaseUnits::FontFor(const DialogTemplate& dialog) {
  const int points = HasFont(dialog) ? dialog.pointSize : kSystemPointSize;
  // At 8 points this is (768 + 36) / 72 = 11 pixels.
  return gfx::Font{Look::kFamily, MulDiv(points, kDotsPerInch, kPointsPerInch), false, false};
}

DialogLayout BaseUnits::Layout(const DialogTemplate& dialog) {
  const BaseUnits units = ForTemplate(dialog);
  DialogLayout layout;
  layout.style = dialog.style;
  layout.exStyle = dialog.exStyle;
  layout.position = POINT{units.ToPixelsX(dialog.x), units.ToPixelsY(dialog.y)};
  layout.clientWidth = units.ToPixelsX(dialog.cx);
  layout.clientHeight = units.ToPixelsY(dialog.cy);
  layout.menu = dialog.menu;
  layout.caption = dialog.caption;
  layout.font = FontFor(dialog);
  for (const DialogItemTemplate& item : dialog.items) {
    ControlLayout control;
    control.className = item.className;
    control.text = item.text;
    control.id = item.id;
    control.rect = units.ToPixels(item.x, item.y, item.cx, item.cy);
    control.style = item.style;
    control.exStyle = item.exStyle;
    layout.controls.push_back(control);
  }
  return layout;
}

}  // namespace winapi
