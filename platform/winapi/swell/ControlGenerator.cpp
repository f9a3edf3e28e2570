#include "platform/winapi/swell/ControlGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/winapi/CommonControls.h"
#include "platform/winapi/ControlFactory.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/Mnemonic.h"
#include "platform/winapi/WidgetPainter.h"
#include "platform/winapi/WinBase.h"

namespace swell {

namespace {

using winapi::Look;

// What sizing to fit does to a kind of control.
enum class Fit { kNone, kText, kCheckBox, kPushButton };

// The kinds of control records, and the classes and styles they become.
struct Kind {
  const char* name;
  const char* className;
  DWORD style;
  Fit fit;
};

const Kind kKinds[] = {
    {"__SWELL_GROUP", WC_BUTTONA, BS_GROUPBOX, Fit::kNone},
    {"__SWELL_LABEL", WC_STATICA, SS_LEFT, Fit::kText},
    {"__SWELL_COMBO", WC_COMBOBOXA, WS_TABSTOP | CBS_HASSTRINGS, Fit::kNone},
    {"__SWELL_CHECKBOX", WC_BUTTONA, WS_TABSTOP | BS_AUTOCHECKBOX, Fit::kCheckBox},
    {"__SWELL_BUTTON", WC_BUTTONA, WS_TABSTOP | BS_PUSHBUTTON, Fit::kPushButton},
};

// A pop-up list shows this many entries before it scrolls, whatever the
// record's height.
constexpr int kListRows = 16;
// A push button's text keeps this much room to either side.
constexpr int kButtonPadding = 12;
// Between a check box's box and its text, as the layer draws it.
constexpr int kCheckBoxGap = 4;

const Kind* KindOf(const char* name) {
  if (!name) return nullptr;
  for (const Kind& kind : kKinds) {
    if (std::strcmp(kind.name, name) == 0) return &kind;
  }
  return nullptr;
}

int Pixels(float points) { return static_cast<int>(std::lround(points)); }

// The width that a control's text needs, drawn as the layer draws it.
int FittedWidth(Fit fit, const std::string& caption, const gfx::Font& font) {
  const int text = winapi::WidgetPainter::TextWidth(winapi::Mnemonic::Parse(caption).display, font);
  switch (fit) {
    case Fit::kCheckBox:
      return Look::CheckBoxSize(font) + kCheckBoxGap + text;
    case Fit::kPushButton:
      return text + 2 * kButtonPadding;
    default:
      return text;
  }
}

}  // namespace

ControlGenerator& ControlGenerator::Instance() {
  static ControlGenerator generator;
  return generator;
}

void ControlGenerator::EnterView(HWND view, int windowFlags) {
  mViews.emplace_back(view, windowFlags);
}

void ControlGenerator::LeaveView(HWND view) {
  mViews.erase(std::remove_if(mViews.begin(), mViews.end(),
                              [view](const auto& entry) { return entry.first == view; }),
               mViews.end());
}

int ControlGenerator::FlagsOf(HWND view) const {
  for (auto entry = mViews.rbegin(); entry != mViews.rend(); ++entry) {
    if (entry->first == view) return entry->second;
  }
  return kSwellFlipped;
}

RECT ControlGenerator::Place(const SwellControl& control, int height, const winapi::Window& view,
                             int windowFlags) const {
  const int left = Pixels(control.left * mParameters.xScale + mParameters.xOffset);
  const int width = Pixels(control.width * mParameters.xScale);
  const int y = Pixels(control.top * mParameters.yScale + mParameters.yOffset);
  // Unflipped, y runs upwards from the bottom edge to the control's lower edge.
  const int top = (windowFlags & kSwellFlipped) ? y : view.ClientHeight() - y - height;
  return RECT{left, top, left + width, top + height};
}

std::optional<winapi::ControlLayout> ControlGenerator::Layout(const SwellControl& control,
                                                              const winapi::Window& view,
                                                              int windowFlags) const {
  const Kind* pKind = KindOf(control.kind);
  if (!pKind) return std::nullopt;
  winapi::ControlLayout layout;
  layout.className = pKind->className;
  layout.text = control.caption ? control.caption : "";
  layout.id = control.id;
  layout.style = WS_CHILD | WS_VISIBLE | pKind->style | control.style;
  if (pKind->fit == Fit::kPushButton && control.flag == 1) layout.style |= BS_DEFPUSHBUTTON;
  const bool combo = layout.className == WC_COMBOBOXA;
  const gfx::Font& font = view.Font();
  const int fieldHeight = Look::ComboFieldHeight(font);
  layout.rect = Place(control, combo ? fieldHeight : Pixels(control.height * mParameters.yScale),
                      view, windowFlags);
  if (combo) {
    // The layer's combo box takes its field and its dropped list together.
    layout.rect.bottom += 2 + kListRows * Look::ListRowHeight(font);
  }
  if (mParameters.sizeToFit && pKind->fit != Fit::kNone) {
    layout.rect.right = layout.rect.left + FittedWidth(pKind->fit, layout.text, font);
  }
  return layout;
}

int ControlGenerator::Generate(const SwellControl* controls, int count) {
  winapi::Window* pView = winapi::Desktop::Instance().Find(mParameters.parent);
  if (!pView || mParameters.autoPlace) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int flags = FlagsOf(pView->Handle());
  int made = 0;
  for (int i = 0; i < count; ++i) {
    const std::optional<winapi::ControlLayout> layout = Layout(controls[i], *pView, flags);
    if (layout && winapi::CreateControl(*pView, *layout)) ++made;
  }
  return made;
}

}  // namespace swell
