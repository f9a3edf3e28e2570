/*
 * Draws the layer's controls, open lists and menus onto one borrowed gfx::Surface in the shared
 * Look colours. Every shape ends in Fill, a replace-mode rectangle fill, and every string ends in
 * Text, which draws through the shared FontLibrary. Frame, FocusRect, Check and DownArrow are
 * built from Fill rectangles, and the control methods combine these with MnemonicText and the Fit
 * cutters, which measure candidates through TextWidth. Field draws into a surface of its own,
 * copies it in, and writes back the caller's scroll offset. ScrollTrack and ScrollThumb are static
 * so that list code can hit-test the same rectangles ListRows paints.
 */
#include "platform/winapi/WidgetPainter.h"

#include <algorithm>

#include "platform/graphics/Blit.h"
#include "platform/graphics/FillRect.h"
#include "platform/graphics/FontLibrary.h"
#include "platform/graphics/Utf8.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/Mnemonic.h"

namespace winapi {

namespace {

// The first count code points of text.
std::string Head(const std::string& text, size_t count) {
  // Each pass steps over one lead byte and then every continuation byte (10xxxxxx), so offset
  // always stops on a code-point boundary; for "é" (c3 a9) and count 1 it ends at 2, and a count
  // past the end yields the whole text.
  size_t offset = 0;
  for (size_t seen = 0; offset < text.size() && seen < count; ++seen) {
    ++offset;
    while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xc0) == 0x80) {
      ++offset;
    }
  }
  return text.substr(0, offset);
}

// A by larger than half the width or height gives an inverted rectangle.
gfx::Rect Inset(const gfx::Rect& rect, int by) {
  return gfx::Rect{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

}  // namespace

// ---- Text

int WidgetPainter::TextWidth(const std::string& text, const gfx::Font& font) {
  return gfx::FontLibrary::Shared().Measure(text, font).width;
}

// Heads are tried from length - 1 code points down to 0, each with "...", and the first that fits
// wins: "Hello" tries "Hell...", "Hel...", down to "...". When even "..." is too wide the answer
// is empty.
std::string WidgetPainter::Fit(const std::string& text, int width, const gfx::Font& font) {
  if (TextWidth(text, font) <= width) return text;
  const size_t length = gfx::DecodeUtf8(text).size();
  // keep-- > 0 tests before decrementing, so the loop runs keep = length - 1 down to 0 without
  // unsigned wrap-around.
  for (size_t keep = length; keep-- > 0;) {
    const std::string candidate = Head(text, keep) + "...";
    if (TextWidth(candidate, font) <= width) return candidate;
  }
  return "";
}

// Drops 1, 2, ... code points from the front; Head(text, drop).size() turns that count into a byte
// offset for substr. If nothing fits, "..." is returned even when it is wider than width.
std::string WidgetPainter::FitTail(const std::string& text, int width, const gfx::Font& font) {
  if (TextWidth(text, font) <= width) return text;
  const size_t length = gfx::DecodeUtf8(text).size();
  for (size_t drop = 1; drop < length; ++drop) {
    const std::string candidate = "..." + text.substr(Head(text, drop).size());
    if (TextWidth(candidate, font) <= width) return candidate;
  }
  return "...";
}

void WidgetPainter::Text(const gfx::Rect& rect, const std::string& text, const gfx::Font& font,
                         gfx::Color color, gfx::TextAlign align) {
  if (text.empty()) return;
  gfx::TextStyle style;
  style.font = font;
  style.color = color;
  style.align = align;
  gfx::FontLibrary::Shared().DrawText(mSurface, text, style, rect);
}

void WidgetPainter::MnemonicText(const gfx::Rect& rect, const std::string& text,
                                 const gfx::Font& font, gfx::Color color, gfx::TextAlign align) {
  const Mnemonic mnemonic = Mnemonic::Parse(text);
  Text(rect, mnemonic.display, font, color, align);
  // Without a mnemonic the text is still drawn, just not underlined; underlineAt is used as a byte
  // offset into display.
  if (mnemonic.underlineAt < 0) return;
  const int width = TextWidth(mnemonic.display, font);
  int left = rect.left;
  // The underline's start repeats the alignment: a rect of 0..100 with a text 40 wide, centred,
  // starts at 30.
  if (align == gfx::TextAlign::kCenter) left = (rect.left + rect.right - width) / 2;
  if (align == gfx::TextAlign::kRight) left = rect.right - width;
  const std::string before = mnemonic.display.substr(0, mnemonic.underlineAt);
  const std::string letter = Head(mnemonic.display.substr(mnemonic.underlineAt), 1);
  const int x = left + TextWidth(before, font);
  // Just below the baseline of a line centred in rect.
  const int y = (rect.top + rect.bottom) / 2 + font.size * 2 / 5;
  // At least one pixel wide, so a zero-width letter still shows a mark.
  Fill({x, y, x + std::max(1, TextWidth(letter, font)), y + 1}, color);
}

// ---- Shapes

void WidgetPainter::Fill(const gfx::Rect& rect, gfx::Color color) {
  gfx::FillRect(mSurface, rect, color, gfx::FillMode::kReplace);
}

// Four one-pixel strips along the inner edges; the corners are painted twice.
void WidgetPainter::Frame(const gfx::Rect& rect, gfx::Color color) {
  Fill({rect.left, rect.top, rect.right, rect.top + 1}, color);
  Fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
  Fill({rect.left, rect.top, rect.left + 1, rect.bottom}, color);
  Fill({rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

void WidgetPainter::FocusRect(const gfx::Rect& rect) {
  // Every other pixel, starting at left and top, so the dots line up from the top-left corner.
  for (int x = rect.left; x < rect.right; x += 2) {
    Fill({x, rect.top, x + 1, rect.top + 1}, Look::kText);
    Fill({x, rect.bottom - 1, x + 1, rect.bottom}, Look::kText);
  }
  for (int y = rect.top; y < rect.bottom; y += 2) {
    Fill({rect.left, y, rect.left + 1, y + 1}, Look::kText);
    Fill({rect.right - 1, y, rect.right, y + 1}, Look::kText);
  }
}

void WidgetPainter::Check(int x, int y, int size, gfx::Color color) {
  // A tick of two-pixel dots, scaled to the box: down-right, then up-right.
  const int unit = std::max(1, size / 12);
  const int dots[][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 6}, {5, 5},
                         {6, 4}, {7, 3}, {8, 2}, {9, 1}, {10, 0}};
  for (const auto& dot : dots) {
    const int left = x + dot[0] * unit;
    const int top = y + dot[1] * unit;
    Fill({left, top, left + 2 * unit, top + 2 * unit}, color);
  }
}

void WidgetPainter::DownArrow(int centreX, int centreY, gfx::Color color) {
  // Row r spans centreX - 4 + r to centreX + 4 - r, giving widths 8, 6, 4 and 2, with the tip in
  // the row at centreY + 1.
  for (int row = 0; row < 4; ++row) {
    Fill({centreX - 4 + row, centreY - 2 + row, centreX + 4 - row, centreY - 1 + row}, color);
  }
}

// ---- Controls

void WidgetPainter::Background(const gfx::Rect& rect) { Fill(rect, Look::kBackground); }

void WidgetPainter::PushButton(const gfx::Rect& rect, const std::string& caption,
                               const gfx::Font& font, const ControlState& state) {
  Fill(rect, state.pressed ? Look::kPressed : Look::kButton);
  // The default button's lit frame appears only while it is enabled.
  Frame(rect, state.isDefault && state.enabled ? Look::kHighlight : Look::kBorder);
  const gfx::Color color = state.enabled ? Look::kText : Look::kDisabledText;
  MnemonicText(rect, Fit(caption, rect.Width() - 2 * Look::kTextInset, font), font, color,
               gfx::TextAlign::kCenter);
  if (state.focused) FocusRect(Inset(rect, 3));
}

void WidgetPainter::CheckBox(const gfx::Rect& rect, const std::string& caption,
                             const gfx::Font& font, bool checked, const ControlState& state) {
  const int size = Look::CheckBoxSize(font);
  // The box is centred vertically; the tick sits 2 pixels from its left, 3 from its top, scaled to
  // size - 4.
  const int top = (rect.top + rect.bottom - size) / 2;
  const gfx::Rect box{rect.left, top, rect.left + size, top + size};
  Fill(box, Look::kField);
  Frame(box, Look::kBorder);
  const gfx::Color color = state.enabled ? Look::kText : Look::kDisabledText;
  if (checked) Check(box.left + 2, box.top + 3, size - 4, Look::kHighlight);
  const gfx::Rect text{box.right + 4, rect.top, rect.right, rect.bottom};
  MnemonicText(text, caption, font, color);
  if (state.focused) {
    const int width = TextWidth(caption, font);
    // The focus frame hugs the caption, 2 pixels either side, clipped at the control's right edge.
    FocusRect({text.left - 2, text.top, std::min(rect.right, text.left + width + 2), text.bottom});
  }
}

void WidgetPainter::Label(const gfx::Rect& rect, const std::string& text, const gfx::Font& font,
                          bool enabled, bool mnemonic) {
  // A label is as tall as one line in its template; the text hangs from its
  // top, as Windows draws static text.
  const gfx::Rect line{rect.left, rect.top, rect.right, rect.top + font.size + 3};
  const gfx::Color color = enabled ? Look::kText : Look::kDisabledText;
  if (mnemonic) {
    MnemonicText(line, text, font, color);
  } else {
    Text(line, text, font, color);
  }
}

void WidgetPainter::GroupBox(const gfx::Rect& rect, const std::string& caption,
                             const gfx::Font& font, bool enabled) {
  const int lineHeight = font.size + 3;
  // The frame's top edge runs through the middle of the caption line; the caption's background
  // fill, 8 pixels in with 2 pixels of padding each side, breaks that line under the text.
  const int middle = rect.top + lineHeight / 2;
  Frame({rect.left, middle, rect.right, rect.bottom}, Look::kSeparator);
  if (caption.empty()) return;
  const int width = TextWidth(Mnemonic::Parse(caption).display, font);
  const gfx::Rect label{rect.left + 8, rect.top, rect.left + 8 + width + 4, rect.top + lineHeight};
  Fill(label, Look::kBackground);
  MnemonicText({label.left + 2, label.top, label.right, label.bottom}, caption, font,
               enabled ? Look::kText : Look::kDisabledText);
}

void WidgetPainter::ComboField(const gfx::Rect& rect, const std::string& text,
                               const gfx::Font& font, const ControlState& state) {
  Fill(rect, Look::kField);
  Frame(rect, state.focused || state.pressed ? Look::kHighlight : Look::kBorder);
  // The arrow area is square, as wide as the field is tall, and the text stops where it begins.
  const int arrowWidth = rect.Height();
  const gfx::Color color = state.enabled ? Look::kText : Look::kDisabledText;
  DownArrow(rect.right - arrowWidth / 2, (rect.top + rect.bottom) / 2, color);
  const gfx::Rect textRect{rect.left + Look::kTextInset + 1, rect.top, rect.right - arrowWidth,
                           rect.bottom};
  Text(textRect, Fit(text, textRect.Width(), font), font, color);
}

void WidgetPainter::Field(const gfx::Rect& rect, const TextField& field, int* pScroll,
                          const gfx::Font& font, gfx::Color background, gfx::Color text,
                          const ControlState& state) {
  const std::string& content = field.Text();
  const int room = rect.Width() - 2 * Look::kTextInset;
  const int caretX = TextWidth(content.substr(0, field.Caret()), font);
  // pScroll must not be null. The scroll is moved only as far as needed to keep the caret within
  // room: with room 100, a caret at 150 makes scroll 50, and then a caret at 30 makes it 30.
  int& scroll = *pScroll;
  if (caretX - scroll > room) scroll = caretX - room;
  if (caretX < scroll) scroll = caretX;
  // Drawn on a field-sized surface of its own, so that scrolled text stays
  // inside the field.
  gfx::Surface inside(rect.Width(), rect.Height());
  WidgetPainter painter(inside);
  painter.Fill(inside.Bounds(), background);
  const int left = Look::kTextInset - scroll;
  const gfx::Rect line{left, 0, rect.Width(), rect.Height()};
  const gfx::Color color = state.enabled ? text : Look::kDisabledText;
  // A whole selection shows only while focused, in highlight colours and without a caret.
  if (state.focused && field.AllSelected()) {
    const int width = TextWidth(content, font);
    painter.Fill({left, Look::kTextInset, left + width, rect.Height() - Look::kTextInset},
                 Look::kHighlight);
    painter.Text(line, content, font, Look::kHighlightText);
  } else {
    painter.Text(line, content, font, color);
    const int x = left + caretX;
    if (state.focused) {
      painter.Fill({x, Look::kTextInset, x + 1, rect.Height() - Look::kTextInset}, color);
    }
  }
  // The frame is drawn after the copy so that it stays on top of the field's contents.
  gfx::CopyBlit(mSurface, rect.left, rect.top, inside, inside.Bounds());
  Frame(rect, state.focused ? Look::kHighlight : Look::kBorder);
}

gfx::Rect WidgetPainter::ScrollTrack(const gfx::Rect& rect) {
  // kScrollWidth wide against the right side, inside the one-pixel border.
  return gfx::Rect{rect.right - 1 - kScrollWidth, rect.top + 1, rect.right - 1, rect.bottom - 1};
}

gfx::Rect WidgetPainter::ScrollThumb(const gfx::Rect& rect, int first, int visible, int count) {
  const gfx::Rect track = ScrollTrack(rect);
  // With a track 100 high, 5 visible rows and 20 in all, the thumb is 25 high with 75 of travel,
  // and first 15 puts it at the bottom; each max(1, ...) keeps an empty or fully visible list from
  // dividing by zero.
  const int thumbHeight = std::max(8, track.Height() * visible / std::max(1, count));
  const int travel = track.Height() - thumbHeight;
  const int top = track.top + travel * first / std::max(1, count - visible);
  return gfx::Rect{track.left + 2, top, track.right - 2, top + thumbHeight};
}

void WidgetPainter::ListRows(const gfx::Rect& rect, const std::vector<std::string>& rows, int first,
                             int hover, int rowHeight, const gfx::Font& font) {
  Fill(rect, Look::kBackground);
  Frame(rect, Look::kBorder);
  // rowHeight must not be zero; at least one row is always laid out, even in a short rect.
  const int visible = std::max(1, (rect.Height() - 2) / rowHeight);
  const int count = static_cast<int>(rows.size());
  const bool scrolls = count > visible;
  // The rows stop at the scroll track only when there are more rows than fit.
  const int right = scrolls ? ScrollTrack(rect).left : rect.right - 1;
  for (int row = 0; row < visible && first + row < count; ++row) {
    const int index = first + row;
    const gfx::Rect rowRect{rect.left + 1, rect.top + 1 + row * rowHeight, right,
                            rect.top + 1 + (row + 1) * rowHeight};
    if (index == hover) Fill(rowRect, Look::kHighlight);
    const gfx::Rect textRect{rowRect.left + Look::kTextInset + 1, rowRect.top, rowRect.right,
                             rowRect.bottom};
    Text(textRect, Fit(rows[index], textRect.Width() - Look::kTextInset, font), font,
         index == hover ? Look::kHighlightText : Look::kText);
  }
  if (!scrolls) return;
  Fill(ScrollTrack(rect), Look::kField);
  Fill(ScrollThumb(rect, first, visible, count), Look::kBorder);
}

void WidgetPainter::MenuBar(const gfx::Rect& rect, const std::vector<std::string>& titles,
                            const std::vector<gfx::Rect>& titleRects, int open,
                            const gfx::Font& font) {
  Fill(rect, Look::kMenuBar);
  Fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, Look::kSeparator);
  // Only as many titles as have rectangles are drawn; an open of -1 matches none.
  for (size_t i = 0; i < titles.size() && i < titleRects.size(); ++i) {
    const bool isOpen = static_cast<int>(i) == open;
    if (isOpen) Fill(titleRects[i], Look::kHighlight);
    MnemonicText(titleRects[i], titles[i], font, isOpen ? Look::kHighlightText : Look::kText,
                 gfx::TextAlign::kCenter);
  }
}

void WidgetPainter::MenuItems(const gfx::Rect& rect, const std::vector<MenuRow>& rows, int hover,
                              const gfx::Font& font) {
  Fill(rect, Look::kBackground);
  Frame(rect, Look::kBorder);
  for (size_t i = 0; i < rows.size(); ++i) {
    const MenuRow& row = rows[i];
    // Separators are a line indented 4 pixels and never take the highlight.
    if (row.separator) {
      const int middle = (row.rect.top + row.rect.bottom) / 2;
      Fill({row.rect.left + 4, middle, row.rect.right - 4, middle + 1}, Look::kSeparator);
      continue;
    }
    const bool hovered = static_cast<int>(i) == hover;
    if (hovered) Fill(row.rect, Look::kHighlight);
    gfx::Color color = hovered ? Look::kHighlightText : Look::kText;
    // A disabled row keeps the highlight fill under the cursor but its text stays grey.
    if (!row.enabled) color = Look::kDisabledText;
    if (row.checked) Check(row.rect.left + 6, row.rect.top + 6, 12, color);
    const gfx::Rect textRect{row.rect.left + Look::kMenuCheckColumn, row.rect.top, row.rect.right,
                             row.rect.bottom};
    gfx::Font face = font;
    // The row is bold if either the font or the row asks for it.
    face.bold = face.bold || row.bold;
    MnemonicText(textRect, row.text, face, color);
  }
}

}  // namespace winapi
