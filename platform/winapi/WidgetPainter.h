#pragma once

#include <string>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Surface.h"
#include "platform/graphics/TextStyle.h"
#include "platform/winapi/TextField.h"

namespace winapi {

// The state of a control as it is drawn.
struct ControlState {
  bool enabled = true;
  bool focused = false;
  // A push button held down, a combo box with its list open.
  bool pressed = false;
  // A push button that Enter clicks.
  bool isDefault = false;
};

// One row of a drawn menu.
struct MenuRow {
  gfx::Rect rect;
  std::string text;  // with its '&' mnemonic
  bool separator = false;
  bool enabled = true;
  bool checked = false;
  bool bold = false;
};

// The one place where controls, lists and menus are drawn, in the one Look:
// every window of the layer paints through it, and so can any other of our
// windows that shows a menu, a list or a field.
class WidgetPainter {
 public:
  explicit WidgetPainter(gfx::Surface& surface) : mSurface(surface) {}

  static int TextWidth(const std::string& text, const gfx::Font& font);
  // The longest head of text that fits width, ending in "..." when cut.
  static std::string Fit(const std::string& text, int width, const gfx::Font& font);
  // The longest tail of text that fits width, after "..." when cut.
  static std::string FitTail(const std::string& text, int width, const gfx::Font& font);

  void Fill(const gfx::Rect& rect, gfx::Color color);
  // A one-pixel frame just inside rect.
  void Frame(const gfx::Rect& rect, gfx::Color color);
  // One line, centred top to bottom in rect.
  void Text(const gfx::Rect& rect, const std::string& text, const gfx::Font& font, gfx::Color color,
            gfx::TextAlign align = gfx::TextAlign::kLeft);
  // The same for a text with an '&' mnemonic, its letter underlined.
  void MnemonicText(const gfx::Rect& rect, const std::string& text, const gfx::Font& font,
                    gfx::Color color, gfx::TextAlign align = gfx::TextAlign::kLeft);
  // A dotted frame round the control that has the keyboard focus.
  void FocusRect(const gfx::Rect& rect);

  void Background(const gfx::Rect& rect);
  void PushButton(const gfx::Rect& rect, const std::string& caption, const gfx::Font& font,
                  const ControlState& state);
  void CheckBox(const gfx::Rect& rect, const std::string& caption, const gfx::Font& font,
                bool checked, const ControlState& state);
  // mnemonic false: the text as it is, an '&' no mnemonic.
  void Label(const gfx::Rect& rect, const std::string& text, const gfx::Font& font, bool enabled,
             bool mnemonic = true);
  void GroupBox(const gfx::Rect& rect, const std::string& caption, const gfx::Font& font,
                bool enabled);
  void ComboField(const gfx::Rect& rect, const std::string& text, const gfx::Font& font,
                  const ControlState& state);
  // An edit field: its text scrolled (*pScroll pixels, kept up to date) so
  // that the caret stays in view; while it has the focus, its frame lit and
  // the whole text highlighted when selected, else the caret shown.
  void Field(const gfx::Rect& rect, const TextField& field, int* pScroll, const gfx::Font& font,
             gfx::Color background, gfx::Color text, const ControlState& state);
  // The rows of an open list from first on, hover highlighted, with a scroll
  // bar when count rows do not all fit.
  void ListRows(const gfx::Rect& rect, const std::vector<std::string>& rows, int first, int hover,
                int rowHeight, const gfx::Font& font);
  void MenuBar(const gfx::Rect& rect, const std::vector<std::string>& titles,
               const std::vector<gfx::Rect>& titleRects, int open, const gfx::Font& font);
  void MenuItems(const gfx::Rect& rect, const std::vector<MenuRow>& rows, int hover,
                 const gfx::Font& font);

  // Where ListRows puts its scroll bar and the bar's thumb, for the list to
  // take clicks on them.
  static gfx::Rect ScrollTrack(const gfx::Rect& rect);
  static gfx::Rect ScrollThumb(const gfx::Rect& rect, int first, int visible, int count);
  static constexpr int kScrollWidth = 10;

 private:
  void Check(int x, int y, int size, gfx::Color color);
  void DownArrow(int centreX, int centreY, gfx::Color color);

  gfx::Surface& mSurface;
};

}  // namespace winapi
