/*
 * Builds the layout and screen position once in the constructor. Run then opens a popup window at
 * that spot and serves it through ModalWindow's loop. Motion, buttons and keys update the hovered
 * index and repaint, and a choice or dismissal stores mChosen and ends the loop, which makes Run's
 * return value. The hovered index, the armed flag and mChosen are shared by the event handlers and
 * Paint.
 */
#include "platform/framework/editor/PopupMenuWindow.h"

#include "platform/framework/editor/DialogLook.h"

PopupMenuWindow::PopupMenuWindow(const IPopupMenu& menu, const gfx::Rect& anchor,
                                 const gfx::Rect& screen, Idle idle)
    : ModalWindow(std::move(idle)),
      mMenu(menu),
      mLayout(menu, anchor.Width(),
              [](const std::string& text) { return DialogLook::TextWidth(text); }),
      mPlace(MenuLayout::Place(mLayout.Width(), mLayout.Height(), anchor, screen)) {}

int PopupMenuWindow::Run() {
  // A menu with no items answers -1 without opening a window.
  if (mLayout.NItems() == 0) return -1;
  gfx::WindowOptions options;
  options.kind = gfx::WindowOptions::Kind::kPopup;
  options.x = mPlace.left;
  options.y = mPlace.top;
  options.width = mPlace.Width();
  options.height = mPlace.Height();
  if (!Open(options)) return -1;
  mChosen = -1;
  RunModal();
  return mChosen;
}

void PopupMenuWindow::Hover(int index) {
  // Any hover over a choosable item arms the menu, so a later release can choose.
  if (index >= 0) mArmed = true;
  // A repaint is requested only when the highlighted row changes.
  if (index == mHover) return;
  mHover = index;
  Invalidate();
}

void PopupMenuWindow::Choose(int index) {
  mChosen = index;
  Finish();
}

void PopupMenuWindow::OnEvent(const gfx::WindowEvent& event) {
  using Kind = gfx::WindowEvent::Kind;
  switch (event.kind) {
    case Kind::kMotion:
      // Over a separator, title, disabled item or the margin, ItemAt gives -1, which clears the
      // highlight.
      Hover(mLayout.ItemAt(event.x, event.y));
      break;
    case Kind::kButtonDown:
    case Kind::kDoubleClick:
      // A press outside the window dismisses the menu at once.
      if (!Contains(event)) {
        Choose(-1);
        break;
      }
      // A press inside arms the menu even over a row that can't be chosen.
      mArmed = true;
      Hover(mLayout.ItemAt(event.x, event.y));
      break;
    case Kind::kButtonUp: {
      // A release outside the window counts as over nothing.
      const int index = Contains(event) ? mLayout.ItemAt(event.x, event.y) : -1;
      // Without arming, the release of the click that opened the menu chooses nothing.
      if (mArmed && index >= 0) Choose(index);
      break;
    }
    case Kind::kKeyDown:
      OnKey(event);
      break;
    case Kind::kCloseRequest:
      Choose(-1);
      break;
    default:
      break;
  }
}

void PopupMenuWindow::OnKey(const gfx::WindowEvent& event) {
  switch (event.key) {
    case gfx::Key::kEscape:
      Choose(-1);
      break;
    case gfx::Key::kEnter:
      // Enter with nothing highlighted does nothing.
      if (mHover >= 0) Choose(mHover);
      break;
    case gfx::Key::kUp:
      // With nothing highlighted, mHover is -1, so Up starts from the last choosable item and Down
      // from the first.
      Hover(mLayout.NextSelectable(mHover, -1));
      break;
    case gfx::Key::kDown:
      Hover(mLayout.NextSelectable(mHover, +1));
      break;
    default:
      break;
  }
}

void PopupMenuWindow::DrawCheck(gfx::Surface& surface, int x, int y, gfx::Color color) {
  // A tick of two-pixel dots: down-right for three steps, then up-right.
  const int dots[][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 6}, {5, 5},
                         {6, 4}, {7, 3}, {8, 2}, {9, 1}, {10, 0}};
  for (const auto& dot : dots) {
    // Each dot is a 2 × 2 fill at its offset from x, y.
    DialogLook::Fill(surface, {x + dot[0], y + dot[1], x + dot[0] + 2, y + dot[1] + 2}, color);
  }
}

void PopupMenuWindow::Paint(gfx::Surface& surface) {
  DialogLook::Fill(surface, surface.Bounds(), DialogLook::kBackground);
  DialogLook::Frame(surface, surface.Bounds(), DialogLook::kBorder);
  for (int i = 0; i < mLayout.NItems(); ++i) {
    const IPopupMenuItem* pItem = mMenu.GetItem(i);
    const gfx::Rect& rect = mLayout.ItemRect(i);
    if (pItem->GetIsSeparator()) {
      // For a separator row from 24 to 33, the middle is 28: a one-pixel line, 4 pixels in from
      // each side.
      const int middle = (rect.top + rect.bottom) / 2;
      DialogLook::Fill(surface, {rect.left + 4, middle, rect.right - 4, middle + 1},
                       DialogLook::kSeparator);
      continue;
    }
    const bool hovered = i == mHover;
    if (hovered) DialogLook::Fill(surface, rect, DialogLook::kHighlight);
    gfx::Color color = hovered ? DialogLook::kHighlightText : DialogLook::kText;
    // Disabled text colour overrides the hover colour and also greys titles, since GetEnabled is
    // false for them.
    if (!pItem->GetEnabled()) color = DialogLook::kDisabledText;
    // The tick sits 6 pixels in and 6 down, inside the check column.
    if (pItem->GetChecked()) DrawCheck(surface, rect.left + 6, rect.top + 6, color);
    gfx::Font font = DialogLook::DefaultFont();
    font.bold = pItem->GetIsTitle();
    // Text starts after the check column whether or not the item is checked.
    const gfx::Rect textRect{rect.left + MenuLayout::kCheckColumn, rect.top, rect.right,
                             rect.bottom};
    DialogLook::Text(surface, pItem->GetText(), textRect, color, gfx::TextAlign::kLeft, font);
  }
}
