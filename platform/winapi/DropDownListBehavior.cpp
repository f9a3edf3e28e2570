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
    : mCombo(combo), mRows(rows), mRowHeight(rowHeight), mHover(hover) {
  const int count = Count();
  if (mHover >= mRows) mFirst = std::min(mHover, std::max(0, count - mRows));
}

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
  return Combo(nullptr, &pBehavior) ? static_cast<int>(pBehavior->Items().size()) : 0;
}

RECT DropDownListBehavior::RowRect(const Window& window, int index) const {
  const int row = index - mFirst;
  const int right =
      Count() > mRows ? WidgetPainter::ScrollTrack(ClientOf(window)).left : window.Width() - 1;
  return RECT{1, 1 + row * mRowHeight, right, 1 + (row + 1) * mRowHeight};
}

// ---- Mouse

int DropDownListBehavior::RowAt(const Window& window, int x, int y) const {
  if (x >= RowRect(window, mFirst).right || y < 1) return -1;
  const int row = (y - 1) / mRowHeight;
  const int index = mFirst + row;
  return row < mRows && index < Count() ? index : -1;
}

void DropDownListBehavior::Hover(Window& window, int row) {
  // Off the rows the last row hovered stays lit, as the choice Enter takes.
  if (row < 0 || row == mHover) return;
  mHover = row;
  Desktop::Instance().Invalidate(window);
}

void DropDownListBehavior::Choose(Window& window, int row) { Close(window, row); }

void DropDownListBehavior::PressOutside(Window& window, POINT /*screen*/) { Close(window, -1); }

void DropDownListBehavior::Close(Window& /*window*/, int chosen) {
  Window* pCombo = nullptr;
  ComboBoxBehavior* pBehavior = nullptr;
  if (Combo(&pCombo, &pBehavior)) pBehavior->CloseUp(*pCombo, chosen);
}

bool DropDownListBehavior::OnScrollBar(Window& window, UINT message, LPARAM lParam) {
  const int count = Count();
  if (count <= mRows) return false;
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  const gfx::Rect client = ClientOf(window);
  const gfx::Rect track = WidgetPainter::ScrollTrack(client);
  const gfx::Rect thumb = WidgetPainter::ScrollThumb(client, mFirst, mRows, count);
  switch (message) {
    case WM_LBUTTONDOWN:
      if (x < track.left || x >= track.right || y < track.top || y >= track.bottom) return false;
      if (y < thumb.top) {
        ScrollTo(window, mFirst - mRows);
      } else if (y >= thumb.bottom) {
        ScrollTo(window, mFirst + mRows);
      } else {
        mDraggingThumb = true;
        mDragOffset = y - thumb.top;
      }
      return true;
    case WM_MOUSEMOVE: {
      if (!mDraggingThumb) return false;
      const int travel = track.Height() - thumb.Height();
      if (travel > 0) ScrollTo(window, (y - mDragOffset - track.top) * (count - mRows) / travel);
      return true;
    }
    case WM_LBUTTONUP:
      if (!mDraggingThumb) return false;
      mDraggingThumb = false;
      return true;
    default:
      return false;
  }
}

// ---- Keys

void DropDownListBehavior::ScrollTo(Window& window, int first) {
  const int clamped = std::clamp(first, 0, std::max(0, Count() - mRows));
  if (clamped == mFirst) return;
  mFirst = clamped;
  Desktop::Instance().Invalidate(window);
}

void DropDownListBehavior::MoveHover(Window& window, int index) {
  if (index < 0) return;
  mHover = index;
  if (mHover < mFirst) ScrollTo(window, mHover);
  if (mHover >= mFirst + mRows) ScrollTo(window, mHover - mRows + 1);
  Desktop::Instance().Invalidate(window);
}

void DropDownListBehavior::OnKey(Window& window, WPARAM key) {
  const int last = Count() - 1;
  switch (key) {
    case VK_UP:
      MoveHover(window, std::max(0, mHover - 1));
      break;
    case VK_DOWN:
      MoveHover(window, std::min(last, mHover + 1));
      break;
    case VK_PRIOR:
      MoveHover(window, std::max(0, mHover - (mRows - 1)));
      break;
    case VK_NEXT:
      MoveHover(window, std::min(last, std::max(0, mHover) + (mRows - 1)));
      break;
    case VK_HOME:
      MoveHover(window, last >= 0 ? 0 : -1);
      break;
    case VK_END:
      MoveHover(window, last);
      break;
    case VK_RETURN:
      Close(window, mHover);
      break;
    case VK_ESCAPE:
    case VK_TAB:
    case VK_F4:
      Close(window, -1);
      break;
    default:
      break;
  }
}

LRESULT DropDownListBehavior::Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (OnScrollBar(window, message, lParam)) return 0;
  if (HandleMouse(window, message, lParam)) return 0;
  switch (message) {
    case WM_KEYDOWN:
      OnKey(window, wParam);
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_UP || wParam == VK_DOWN) Close(window, mHover);
      return 0;
    case WM_CHAR: {
      ComboBoxBehavior* pBehavior = nullptr;
      if (wParam > 0 && wParam < 0x80 && Combo(nullptr, &pBehavior)) {
        const std::string typed(1, static_cast<char>(wParam));
        MoveHover(window, ComboBoxBehavior::NextStartingWith(pBehavior->Items(), mHover, typed));
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      ScrollTo(window, mFirst - 3 * static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA);
      return 0;
    default:
      return 0;
  }
}

void DropDownListBehavior::Paint(const Window& window, WidgetPainter& painter,
                                 const gfx::Rect& area) const {
  ComboBoxBehavior* pBehavior = nullptr;
  if (!Combo(nullptr, &pBehavior)) return;
  painter.ListRows(area, pBehavior->Items(), mFirst, mHover, mRowHeight, window.Font());
}

}  // namespace winapi
