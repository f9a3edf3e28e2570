/*
 * Computes once, from a menu's items, each row's rectangle, whether it can be chosen and its text,
 * then answers hit tests, keyboard steps and mnemonic lookups from those copies without reading
 * the menu again. Rows stack down from the top margin, each as tall as its kind needs, and every
 * row gets the same right edge once the width is known from the widest displayed text.
 */
#include "platform/winapi/MenuPopupLayout.h"

#include <algorithm>

#include "platform/winapi/Look.h"
#include "platform/winapi/Mnemonic.h"
#include "platform/winapi/WidgetPainter.h"

namespace winapi {

namespace {

constexpr int kMinWidth = 80;

}  // namespace

MenuPopupLayout::MenuPopupLayout(const Menu& menu, int minWidth) {
  int textWidth = 0;
  int y = Look::kPopupMargin;
  for (const MenuItem& item : menu.Items()) {
    const int height = item.separator ? Look::kMenuSeparatorHeight : Look::kMenuRowHeight;
    if (!item.separator) {
      const gfx::Font font = Look::MenuFont(item.isDefault);
      textWidth =
          std::max(textWidth, WidgetPainter::TextWidth(Mnemonic::Parse(item.text).display, font));
    }
    // The right edge is left at 0 here and filled in at the end, once the width is known.
    mRects.push_back(gfx::Rect{1, y, 0, y + height});
    mSelectable.push_back(item.CanBeChosen());
    mTexts.push_back(item.text);
    y += height;
  }
  mWidth =
      std::max({minWidth, kMinWidth, Look::kMenuCheckColumn + textWidth + Look::kMenuRightPadding});
  mHeight = y + Look::kPopupMargin;
  for (gfx::Rect& rect : mRects) rect.right = mWidth - 1;
}

int MenuPopupLayout::RowAt(int x, int y) const {
  if (x < 0 || x >= mWidth) return -1;
  for (int i = 0; i < Count(); ++i) {
    // Rows never overlap, so the first band that holds y decides; a separator or other row that
    // cannot be chosen answers -1.
    if (y >= mRects[i].top && y < mRects[i].bottom) return mSelectable[i] ? i : -1;
  }
  return -1;
}

int MenuPopupLayout::NextSelectable(int from, int step) const {
  const int count = Count();
  // An invalid start begins just past an end, so the first step lands on row 0 going down or the
  // last row going up; with no rows the loop never runs, and there is no modulo by zero.
  int index = from >= 0 && from < count ? from : (step > 0 ? -1 : count);
  for (int tried = 0; tried < count; ++tried) {
    index = ((index + step) % count + count) % count;
    if (mSelectable[index]) return index;
  }
  return -1;
}

int MenuPopupLayout::RowWithMnemonic(const std::string& typed) const {
  return Mnemonic::Find(mTexts, mSelectable, typed);
}

}  // namespace winapi
