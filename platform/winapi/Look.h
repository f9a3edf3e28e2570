#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

namespace winapi {

// The one look of every window, control, list and menu that we draw: light
// text on dark grey with an amber highlight, to sit well beside the dark
// amplifier editor, and the sizes that go with it.
struct Look {
  static constexpr gfx::Color kBackground = gfx::Color::FromArgb(255, 40, 40, 43);
  static constexpr gfx::Color kBorder = gfx::Color::FromArgb(255, 100, 100, 106);
  static constexpr gfx::Color kText = gfx::Color::FromArgb(255, 226, 226, 226);
  static constexpr gfx::Color kDisabledText = gfx::Color::FromArgb(255, 120, 120, 124);
  static constexpr gfx::Color kHighlight = gfx::Color::FromArgb(255, 190, 110, 30);
  static constexpr gfx::Color kHighlightText = gfx::Color::FromArgb(255, 255, 255, 255);
  static constexpr gfx::Color kSeparator = gfx::Color::FromArgb(255, 78, 78, 84);
  static constexpr gfx::Color kField = gfx::Color::FromArgb(255, 22, 22, 24);
  static constexpr gfx::Color kButton = gfx::Color::FromArgb(255, 64, 64, 70);
  static constexpr gfx::Color kPressed = gfx::Color::FromArgb(255, 90, 90, 98);
  static constexpr gfx::Color kMenuBar = gfx::Color::FromArgb(255, 52, 52, 56);

  // Every face is drawn with a face of Arial's metrics (fontconfig resolves
  // the name), whatever face a template asks for.
  static constexpr const char* kFamily = "Arial";
  // Menus, the menu bar and message boxes.
  static constexpr int kMenuFontSize = 14;
  static constexpr int kMenuRowHeight = 20;
  static constexpr int kMenuSeparatorHeight = 9;
  static constexpr int kMenuBarHeight = 22;
  static constexpr int kMenuCheckColumn = 22;
  static constexpr int kMenuRightPadding = 18;
  static constexpr int kMenuBarPadding = 8;
  static constexpr int kPopupMargin = 4;
  static constexpr int kTextInset = 3;

  static gfx::Font MenuFont(bool bold = false) {
    return gfx::Font{kFamily, kMenuFontSize, bold, false};
  }
  // The closed field of a drop-down combo box and the rows of its list, for
  // the dialog's face size.
  static int ComboFieldHeight(const gfx::Font& font) { return font.size + 10; }
  static int ListRowHeight(const gfx::Font& font) { return font.size + 5; }
  static int CheckBoxSize(const gfx::Font& font) { return font.size + 1; }
};

}  // namespace winapi
