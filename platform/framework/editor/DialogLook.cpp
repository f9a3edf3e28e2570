/*
 * Draws the shared dialog parts with one process-wide font library: text and its measured width,
 * left-elided paths, filled and framed rectangles, buttons and a scrolling edit field. Field keeps
 * the caller's scroll offset in step with the caret. It draws the text on a field-sized surface
 * before copying it in, so long text never spills onto neighbouring controls.
 */
#include "platform/framework/editor/DialogLook.h"

#include "platform/graphics/Blit.h"
#include "platform/graphics/FillRect.h"
#include "platform/graphics/FontLibrary.h"
#include "platform/graphics/Utf8.h"

namespace {

// Opening the font configuration is slow, so every dialog shares one library.
gfx::FontLibrary& Fonts() {
  // Built on the first call and kept for the rest of the process.
  static gfx::FontLibrary library;
  return library;
}

// text from its code point number codePoint on.
std::string TailFrom(const std::string& text, size_t codePoint) {
  // Steps one code point at a time: past the lead byte, then past any continuation bytes
  // (10xxxxxx). For "héllo" with codePoint 2, the two bytes of é are skipped together and "llo" is
  // returned; a count beyond the text gives an empty string.
  size_t offset = 0;
  size_t seen = 0;
  while (offset < text.size() && seen < codePoint) {
    ++offset;
    while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xc0) == 0x80) {
      ++offset;
    }
    ++seen;
  }
  return text.substr(offset);
}

}  // namespace

gfx::Font DialogLook::DefaultFont() {
  gfx::Font font;
  font.family = "Arial";
  font.size = kFontSize;
  return font;
}

void DialogLook::Text(gfx::Surface& surface, const std::string& text, const gfx::Rect& rect,
                      gfx::Color color, gfx::TextAlign align, const gfx::Font& font) {
  if (text.empty()) return;
  gfx::TextStyle style;
  style.font = font;
  style.color = color;
  style.align = align;
  Fonts().DrawText(surface, text, style, rect);
}

int DialogLook::TextWidth(const std::string& text, const gfx::Font& font) {
  return Fonts().Measure(text, font).width;
}

std::string DialogLook::ElideLeft(const std::string& text, int width, const gfx::Font& font) {
  if (TextWidth(text, font) <= width) return text;
  const size_t length = gfx::DecodeUtf8(text).size();
  // Each pass drops one more code point from the front, so the first candidate that fits is the
  // longest tail; every pass measures the text again. If even a single code point after the dots
  // is too wide, only the dots remain.
  for (size_t drop = 1; drop < length; ++drop) {
    const std::string candidate = "..." + TailFrom(text, drop);
    if (TextWidth(candidate, font) <= width) return candidate;
  }
  return "...";
}

void DialogLook::Fill(gfx::Surface& surface, const gfx::Rect& rect, gfx::Color color) {
  gfx::FillRect(surface, rect, color, gfx::FillMode::kReplace);
}

void DialogLook::Frame(gfx::Surface& surface, const gfx::Rect& rect, gfx::Color color) {
  // Top, bottom, left and right strips, each one pixel thick and inside rect.
  Fill(surface, {rect.left, rect.top, rect.right, rect.top + 1}, color);
  Fill(surface, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
  Fill(surface, {rect.left, rect.top, rect.left + 1, rect.bottom}, color);
  Fill(surface, {rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

void DialogLook::Button(gfx::Surface& surface, const gfx::Rect& rect, const std::string& caption,
                        bool isDefault) {
  Fill(surface, rect, kButton);
  Frame(surface, rect, isDefault ? kHighlight : kBorder);
  Text(surface, caption, rect, kText, gfx::TextAlign::kCenter);
}

void DialogLook::Field(gfx::Surface& surface, const gfx::Rect& rect, const TextField& field,
                       int* pScroll, const gfx::Font& font, gfx::Color background,
                       gfx::Color foreground, gfx::Color frame) {
  Fill(surface, rect, background);
  const std::string& text = field.Text();
  const int room = rect.Width() - 2 * kTextInset;
  const int caretX = TextWidth(text.substr(0, field.Caret()), font);
  int& scroll = *pScroll;
  // Scrolls just enough to keep the caret within room. With room 100 and the caret 120 pixels in,
  // scroll becomes 20; moving the caret left of the scroll puts it at the left edge.
  if (caretX - scroll > room) scroll = caretX - room;
  if (caretX < scroll) scroll = caretX;
  const int left = rect.left + kTextInset - scroll;
  // Drawn on a field-sized surface so that scrolled text stays inside.
  gfx::Surface inside(rect.Width(), rect.Height());
  inside.Clear(background);
  const int insideLeft = left - rect.left;
  const gfx::Rect line{insideLeft, 0, rect.Width(), rect.Height()};
  // A fully selected field draws the highlight behind the text and draws no caret.
  if (field.AllSelected()) {
    const int textWidth = TextWidth(text, font);
    Fill(inside, {insideLeft, kTextInset, insideLeft + textWidth, rect.Height() - kTextInset},
         kHighlight);
    Text(inside, text, line, kHighlightText, gfx::TextAlign::kLeft, font);
  } else {
    Text(inside, text, line, foreground, gfx::TextAlign::kLeft, font);
    const int x = insideLeft + caretX;
    Fill(inside, {x, kTextInset, x + 1, rect.Height() - kTextInset}, foreground);
  }
  gfx::CopyBlit(surface, rect.left, rect.top, inside, inside.Bounds());
  Frame(surface, rect, frame);
}
