#pragma once

#include <string>

#include "platform/framework/editor/TextField.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Surface.h"
#include "platform/graphics/TextStyle.h"

// The colours, font and drawing helpers our own pop-up menus and dialogs
// share: light text on dark grey with an amber highlight, to sit well beside
// a dark amplifier editor.
class DialogLook {
 public:
  static constexpr gfx::Color kBackground = gfx::Color::FromArgb(255, 40, 40, 43);
  static constexpr gfx::Color kBorder = gfx::Color::FromArgb(255, 100, 100, 106);
  static constexpr gfx::Color kText = gfx::Color::FromArgb(255, 226, 226, 226);
  static constexpr gfx::Color kDisabledText = gfx::Color::FromArgb(255, 120, 120, 124);
  static constexpr gfx::Color kHighlight = gfx::Color::FromArgb(255, 190, 110, 30);
  static constexpr gfx::Color kHighlightText = gfx::Color::FromArgb(255, 255, 255, 255);
  static constexpr gfx::Color kSeparator = gfx::Color::FromArgb(255, 78, 78, 84);
  static constexpr gfx::Color kField = gfx::Color::FromArgb(255, 22, 22, 24);
  static constexpr gfx::Color kButton = gfx::Color::FromArgb(255, 64, 64, 70);
  static constexpr gfx::Color kWarning = gfx::Color::FromArgb(255, 235, 150, 80);

  static constexpr int kFontSize = 14;
  static constexpr int kTextInset = 3;
  static constexpr int kRowHeight = 20;
  static constexpr int kPadding = 8;

  static gfx::Font DefaultFont();

  // One line of text, vertically centred in rect, aligned across by align.
  static void Text(gfx::Surface& surface, const std::string& text, const gfx::Rect& rect,
                   gfx::Color color, gfx::TextAlign align = gfx::TextAlign::kLeft,
                   const gfx::Font& font = DefaultFont());
  static int TextWidth(const std::string& text, const gfx::Font& font = DefaultFont());
  // The longest tail of text (after "...") that fits width pixels.
  static std::string ElideLeft(const std::string& text, int width,
                               const gfx::Font& font = DefaultFont());

  static void Fill(gfx::Surface& surface, const gfx::Rect& rect, gfx::Color color);
  // A one-pixel frame just inside rect.
  static void Frame(gfx::Surface& surface, const gfx::Rect& rect, gfx::Color color);
  // An edit field: its text left-aligned, scrolled (*pScroll pixels, kept
  // up to date) so the caret stays in view, the selection highlighted.
  static void Field(gfx::Surface& surface, const gfx::Rect& rect, const TextField& field,
                    int* pScroll, const gfx::Font& font, gfx::Color background,
                    gfx::Color foreground, gfx::Color frame);
  // A push button with its caption centred; highlighted when it is the default.
  static void Button(gfx::Surface& surface, const gfx::Rect& rect, const std::string& caption,
                     bool isDefault);
};
