/*
 * Lays out a menu bar's titles left to right from x 0. Each title is as wide as its text without
 * the mnemonic marker, plus padding on both sides. The layout answers hit tests and mnemonic
 * lookups over those titles.
 */
#include "platform/winapi/MenuBarLayout.h"

#include "platform/winapi/Look.h"
#include "platform/winapi/Mnemonic.h"
#include "platform/winapi/WidgetPainter.h"

namespace winapi {

namespace {

int DisplayWidth(const std::string& text) {
  return WidgetPainter::TextWidth(Mnemonic::Parse(text).display, Look::MenuFont());
}

}  // namespace

MenuBarLayout::MenuBarLayout(const Menu& menu) {
  int x = 0;
  for (const MenuItem& item : menu.Items()) {
    // A title drawn 30 pixels wide takes 46, with 8 of padding on each side.
    const int width = DisplayWidth(item.text) + 2 * Look::kMenuBarPadding;
    mTitles.push_back(item.text);
    mRects.push_back(gfx::Rect{x, 0, x + width, Look::kMenuBarHeight - 1});
    x += width;
  }
}

int MenuBarLayout::TitleAt(int x, int y) const {
  for (int i = 0; i < Count(); ++i) {
    const gfx::Rect& rect = mRects[i];
    if (x >= rect.left && x < rect.right && y >= 0 && y < Look::kMenuBarHeight) return i;
  }
  return -1;
}

int MenuBarLayout::TitleWithMnemonic(const std::string& typed) const {
  // Every title is offered as one that can be chosen.
  return Mnemonic::Find(mTitles, std::vector<bool>(mTitles.size(), true), typed);
}

}  // namespace winapi
