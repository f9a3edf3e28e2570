/*
 * Defines the editor's ARGB colour value, compared channel by channel, and three shared constants.
 */
#pragma once

// A colour of the editor, alpha first, each channel 0..255.
struct IColor {
  int A = 255;
  int R = 0;
  int G = 0;
  int B = 0;

  IColor() = default;
  IColor(int a, int r, int g, int b) : A(a), R(r), G(g), B(b) {}

  friend bool operator==(const IColor& x, const IColor& y) {
    return x.A == y.A && x.R == y.R && x.G == y.G && x.B == y.B;
  }
  friend bool operator!=(const IColor& x, const IColor& y) { return !(x == y); }
};

// Alpha 0: nothing shows where it is blended, while a clobber fill writes it as it is.
const IColor COLOR_TRANSPARENT(0, 0, 0, 0);
const IColor COLOR_BLACK(255, 0, 0, 0);
const IColor COLOR_WHITE(255, 255, 255, 255);
