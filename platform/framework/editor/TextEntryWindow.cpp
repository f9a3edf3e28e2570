/*
 * Turns a control's IText style into a font and colours, places the field at the given area
 * enlarged to a minimum size, and runs a modal loop. Key events edit a TextField, and Enter,
 * Escape, a close request or a press outside ends the loop with accepted or not.
 */
#include "platform/framework/editor/TextEntryWindow.h"

#include <algorithm>

#include "platform/framework/editor/DialogLook.h"

namespace {

// IColor's channels are passed in alpha, red, green, blue order.
gfx::Color ToColor(const IColor& c) { return gfx::Color::FromArgb(c.A, c.R, c.G, c.B); }

gfx::Font FontOf(const IText& style) {
  gfx::Font font;
  font.family = style.mFont;
  font.size = style.mSize;
  // The style is one value, so the font is bold or italic, never both.
  font.bold = style.mStyle == IText::kStyleBold;
  font.italic = style.mStyle == IText::kStyleItalic;
  return font;
}

}  // namespace

TextEntryWindow::TextEntryWindow(const gfx::Rect& area, const std::string& text,
                                 const IText& style, Idle idle)
    : ModalWindow(std::move(idle)),
      mField(text, true),
      mFont(FontOf(style)),
      mBackground(ToColor(style.mTextEntryBGColor)),
      mForeground(ToColor(style.mTextEntryFGColor)) {
  // A zero-width area still gives a field 40 pixels wide.
  const int width = std::max(kMinWidth, area.Width());
  // The height fits the font size plus the text inset above and below.
  const int height = std::max(mFont.size + 2 * DialogLook::kTextInset, area.Height());
  // The field keeps the area's top-left corner and grows right and down.
  mPlace = gfx::Rect{area.left, area.top, area.left + width, area.top + height};
}

bool TextEntryWindow::Run(std::string* pText) {
  gfx::WindowOptions options;
  options.kind = gfx::WindowOptions::Kind::kPopup;
  options.x = mPlace.left;
  options.y = mPlace.top;
  options.width = mPlace.Width();
  options.height = mPlace.Height();
  // When the window can't open, *pText is left as it was.
  if (!Open(options)) return false;
  mAccepted = false;
  RunModal();
  // pText may be null, in which case only the accepted flag is returned.
  if (mAccepted && pText) *pText = mField.Text();
  return mAccepted;
}

void TextEntryWindow::Close(bool accepted) {
  mAccepted = accepted;
  Finish();
}

void TextEntryWindow::OnEvent(const gfx::WindowEvent& event) {
  using Kind = gfx::WindowEvent::Kind;
  switch (event.kind) {
    case Kind::kButtonDown:
    case Kind::kDoubleClick:
      // A press inside the field is ignored.
      if (!Contains(event)) Close(false);
      break;
    case Kind::kCloseRequest:
      Close(false);
      break;
    case Kind::kKeyDown:
      // Enter accepts whatever the field holds, including an empty text.
      if (event.key == gfx::Key::kEnter) {
        Close(true);
      } else if (event.key == gfx::Key::kEscape) {
        Close(false);
      } else if (mField.OnKey(event.key, event.text)) {
        Invalidate();
      }
      break;
    default:
      break;
  }
}

void TextEntryWindow::Paint(gfx::Surface& surface) {
  // mScroll is passed by pointer, so the horizontal scroll persists from one paint to the next.
  DialogLook::Field(surface, surface.Bounds(), mField, &mScroll, mFont, mBackground, mForeground,
                    DialogLook::kHighlight);
}
