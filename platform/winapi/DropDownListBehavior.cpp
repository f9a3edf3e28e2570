/*
 * Drives the list that drops down under a combo box. It holds the combo's handle, a row scroller
 * and the hovered row, and reads the entries from the combo's behaviour each time, so once the
 * combo is gone Count gives 0 and Paint draws nothing. Mouse and key input move the hover. Every
 * way of closing goes through Close, which hands the chosen row, or -1 for none, to the combo's
 * CloseUp.
 */
#include "platform/winapi/DropDownListBehavior.h"

#include <algorithm>

#include "platform/winapi/ComboBoxBehavior.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/WidgetPainter.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

gfx::Rect ClientOf(const Window& window) {
  return gfx::Rect{0, 0, window.ClientWidth(), window.ClientHeight()};
}

}  // namespace

DropDownListBehavior::DropDownListBehavior(HWND combo, int rows, int rowHeight, int hover)
    : mCombo(combo), mScroll(rows, rowHeight), mHover(hover) {
  // An entry chosen before that lies below the first rows heads the list.
  if (mHover >= rows) mScroll.ScrollTo(mHover, Count());
}

// Both out-parameters may be null and are written only on success, so callers set them to null
// beforehand.
bool DropDownListBehavior::Combo(Window** ppCombo, ComboBoxBehavior** ppBehavior) const {
  Window* pCombo = Desktop::Instance().Find(mCombo);
  ComboBoxBehavior* pBehavior = pCombo ? pCombo->BehaviorAs<ComboBoxBehavior>() : nullptr;
  if (!pBehavior) return false;
  if (ppCombo) *ppCombo = pCombo;
  if (ppBehavior) *ppBehavior = pBehavior;
  return true;
}

int DropDownListBehavior::Count() const {
  ComboBoxBehavior* pBehavior = nullptr;
  return Combo(nullptr, &pBehavior) ? pBehavior->Entries().Count() : 0;
}

RECT DropDownListBehavior::RowRect(const Window& window, int index) const {
  return mScroll.RowRect(ClientOf(window), index, Count());
}

// ---- Mouse

int DropDownListBehavior::RowAt(const Window& window, int x, int y) const {
  return mScroll.RowAt(ClientOf(window), x, y, Count());
}

void DropDownListBehavior::Hover(Window& window, int row) {
  // Off the rows the last row hovered stays lit, as the choice Enter takes.
  if (row < 0 || row == mHover) return;
  mHover = row;
  Desktop::Instance().Invalidate(window);
}

void DropDownListBehavior::Choose(Window& window, int row) { Close(window, row); }

// A press outside the list closes it with no choice.
void DropDownListBehavior::PressOutside(Window& window, POINT /*screen*/) { Close(window, -1); }

void DropDownListBehavior::Close(Window& /*window*/, int chosen) {
  Window* pCombo = nullptr;
  ComboBoxBehavior* pBehavior = nullptr;
  if (Combo(&pCombo, &pBehavior)) pBehavior->CloseUp(*pCombo, chosen);
}

// ---- Keys

void DropDownListBehavior::MoveHover(Window& window, int index) {
  // A negative index leaves the hover and the scroll untouched; otherwise the row is scrolled into
  // view before the repaint.
  if (index < 0) return;
  mHover = index;
  mScroll.ScrollIntoView(mHover, Count());
  Desktop::Instance().Invalidate(window);
}

void DropDownListBehavior::OnKey(Window& window, WPARAM key) {
  switch (key) {
    case VK_RETURN:
      // Enter takes the hovered row as the choice; Escape, Tab and F4 close without one.
      Close(window, mHover);
      break;
    case VK_ESCAPE:
    case VK_TAB:
    case VK_F4:
      Close(window, -1);
      break;
    default:
      // Any other key is turned by the scroller into a row relative to the hover.
      MoveHover(window, mScroll.RowForKey(key, mHover, Count()));
      break;
  }
}

LRESULT DropDownListBehavior::Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  bool moved = false;
  // Scroll messages are tried first, and the window is repainted only when the scroller reports
  // that it moved.
  if (mScroll.OnScrollMessage(ClientOf(window), message, wParam, lParam, Count(), &moved)) {
    if (moved) Desktop::Instance().Invalidate(window);
    return 0;
  }
  // Mouse messages that HandleMouse takes end here.
  if (HandleMouse(window, message, lParam)) return 0;
  switch (message) {
    case WM_KEYDOWN:
      OnKey(window, wParam);
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+Up and Alt+Down close the list and keep the hovered row, as Enter does.
      if (wParam == VK_UP || wParam == VK_DOWN) Close(window, mHover);
      return 0;
    case WM_CHAR: {
      ComboBoxBehavior* pBehavior = nullptr;
      if (Combo(nullptr, &pBehavior)) {
        // A typed character jumps the hover to the next entry after it that starts with that
        // character.
        MoveHover(window, pBehavior->Entries().NextStartingWith(mHover, wParam));
      }
      return 0;
    }
    default:
      // Every other message is swallowed and answered with 0, with no default handling.
      return 0;
  }
}

void DropDownListBehavior::Paint(const Window& window, WidgetPainter& painter,
                                 const gfx::Rect& area) const {
  ComboBoxBehavior* pBehavior = nullptr;
  if (!Combo(nullptr, &pBehavior)) return;
  // Rows are drawn from the scroller's first visible row, with the hovered row lit, in the list
  // window's font.
  painter.ListRows(area, pBehavior->Entries().Items(), mScroll.First(), mHover, mScroll.RowHeight(),
                   window.Font());
}

}  // namespace winapi
