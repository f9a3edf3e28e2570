/*
 * Drives one open drop-down: holds the hovered row, paints the menu's rows, and turns mouse and
 * key messages into calls on its MenuPopupOwner. Handle offers each message to the PopupBehavior
 * base through HandleMouse first, which calls back RowAt, Hover, Choose, PressOutside and
 * PointerAt; keys and typed characters are handled here. The layout is built once at construction,
 * while Choose and Paint look the menu up again by handle each time and fall back to an empty menu
 * when it is gone.
 */
#include "platform/winapi/MenuPopupBehavior.h"

#include "platform/winapi/Desktop.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/MenuTable.h"
#include "platform/winapi/WidgetPainter.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

// A shared empty menu, so a destroyed handle gives zero rows rather than a null to check at each
// use.
const Menu& MenuOrEmpty(HMENU handle) {
  static const Menu kEmpty(nullptr);
  const Menu* pMenu = MenuTable::Instance().Find(handle);
  return pMenu ? *pMenu : kEmpty;
}

}  // namespace

MenuPopupBehavior::MenuPopupBehavior(HMENU menu, MenuPopupOwner& owner, bool hoverFirst,
                                     int minWidth, bool rightButton)
    : mMenu(menu), mOwner(owner), mLayout(MenuOrEmpty(menu), minWidth), mRightButton(rightButton) {
  // The first row that can be chosen, or -1 when there is none.
  if (hoverFirst) mHover = mLayout.NextSelectable(-1, +1);
}

int MenuPopupBehavior::RowAt(const Window& /*window*/, int x, int y) const {
  return mLayout.RowAt(x, y);
}

void MenuPopupBehavior::Hover(Window& window, int row) {
  // Repaints only when the hover really changes.
  if (row == mHover) return;
  mHover = row;
  Desktop::Instance().Invalidate(window);
}

void MenuPopupBehavior::Choose(Window& /*window*/, int row) {
  const Menu& menu = MenuOrEmpty(mMenu);
  // Checked against the menu as it is now, which need not have the layout's row count.
  if (row < 0 || row >= menu.Count()) return;
  const MenuItem& item = menu.Items()[row];
  // Separators and any row CanBeChosen rejects are ignored.
  if (item.CanBeChosen()) mOwner.OnMenuChoice(item.id);
}

void MenuPopupBehavior::PressOutside(Window& /*window*/, POINT screen) {
  mOwner.OnMenuPressOutside(screen);
}

void MenuPopupBehavior::PointerAt(Window& /*window*/, POINT screen) {
  mOwner.OnMenuPointer(screen);
}

void MenuPopupBehavior::OnKey(Window& window, WPARAM key) {
  switch (key) {
    case VK_UP:
      Hover(window, mLayout.NextSelectable(mHover, -1));
      break;
    case VK_DOWN:
      Hover(window, mLayout.NextSelectable(mHover, +1));
      break;
    case VK_RETURN:
      // Enter with no row hovered does nothing.
      if (mHover >= 0) Choose(window, mHover);
      break;
    case VK_ESCAPE:
      mOwner.OnMenuDismissed();
      break;
    case VK_LEFT:
      mOwner.OnMenuStep(-1);
      break;
    case VK_RIGHT:
      mOwner.OnMenuStep(+1);
      break;
    default:
      break;
  }
}

LRESULT MenuPopupBehavior::Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (HandleMouse(window, message, lParam)) return 0;
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      OnKey(window, wParam);
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
      // Only ASCII characters are tried as mnemonics; 'f' is looked up as the string "f".
      if (wParam > 0 && wParam < 0x80) {
        const int row = mLayout.RowWithMnemonic(std::string(1, static_cast<char>(wParam)));
        if (row >= 0) Choose(window, row);
      }
      return 0;
    default:
      return 0;
  }
}

void MenuPopupBehavior::Paint(const Window& /*window*/, WidgetPainter& painter,
                              const gfx::Rect& area) const {
  const Menu& menu = MenuOrEmpty(mMenu);
  std::vector<MenuRow> rows;
  // Bounded by both counts, so a menu that changed after the layout was built reads no row out of
  // range.
  for (int i = 0; i < menu.Count() && i < mLayout.Count(); ++i) {
    const MenuItem& item = menu.Items()[i];
    MenuRow row;
    row.rect = mLayout.RowRect(i);
    row.rect.left += area.left;
    row.rect.right += area.left;
    row.rect.top += area.top;
    // Layout rectangles start at 0, 0; they are shifted to the area being painted.
    row.rect.bottom += area.top;
    row.text = item.text;
    row.separator = item.separator;
    row.enabled = !item.grayed;
    row.checked = item.checked;
    row.bold = item.isDefault;
    rows.push_back(row);
  }
  painter.MenuItems(area, rows, mHover, Look::MenuFont());
}

}  // namespace winapi
