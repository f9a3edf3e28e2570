#pragma once

#include "platform/framework/editor/IColor.h"
#include "platform/framework/editor/IRECT.h"
#include "platform/framework/editor/IText.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Rect.h"

// The framework's rectangles, colours and fonts as the graphics library and
// the Win32-style layer take them.

inline gfx::Rect ToRect(const IRECT& r) { return gfx::Rect{r.L, r.T, r.R, r.B}; }

inline gfx::Color ToColor(const IColor& c) { return gfx::Color::FromArgb(c.A, c.R, c.G, c.B); }

inline gfx::Font ToFont(const IText& text) {
  gfx::Font font;
  font.family = text.mFont;
  font.size = text.mSize;
  font.bold = text.mStyle == IText::kStyleBold;
  font.italic = text.mStyle == IText::kStyleItalic;
  return font;
}
