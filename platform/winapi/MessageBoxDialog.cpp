#include "platform/winapi/MessageBoxDialog.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/winapi/CommonControls.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/DialogBuilder.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/ModalLoop.h"
#include "platform/winapi/WidgetPainter.h"
#include "platform/winapi/WinBase.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

constexpr int kMargin = 16;
constexpr int kLineHeight = 18;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kGap = 16;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) lines.push_back(line);
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace

MessageBoxHook& MessageBoxDialog::Hook() {
  static MessageBoxHook hook;
  return hook;
}

DialogLayout MessageBoxDialog::Layout(HWND owner, const std::string& text,
                                      const std::string& caption) {
  const gfx::Font font = Look::MenuFont();
  const std::vector<std::string> lines = LinesOf(text);
  int textWidth = 0;
  for (const std::string& line : lines) {
    textWidth = std::max(textWidth, WidgetPainter::TextWidth(line, font));
  }
  DialogLayout layout;
  layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
  layout.caption = caption;
  layout.font = font;
  layout.clientWidth = std::max(textWidth, kButtonWidth) + 2 * kMargin;
  const int linesHeight = static_cast<int>(lines.size()) * kLineHeight;
  layout.clientHeight = kMargin + linesHeight + kGap + kButtonHeight + kMargin;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int top = kMargin + static_cast<int>(i) * kLineHeight;
    layout.controls.push_back(
        ControlLayout{WC_STATICA, lines[i], IDC_STATIC,
                      RECT{kMargin, top, kMargin + textWidth, top + kLineHeight},
                      WS_CHILD | WS_VISIBLE | SS_LEFT, 0});
  }
  const int buttonLeft = (layout.clientWidth - kButtonWidth) / 2;
  const int buttonTop = kMargin + linesHeight + kGap;
  layout.controls.push_back(ControlLayout{
      WC_BUTTONA, "OK", IDOK,
      RECT{buttonLeft, buttonTop, buttonLeft + kButtonWidth, buttonTop + kButtonHeight},
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0});
  // Centred on the owner, or on the screen.
  const Window* pOwner = Desktop::Instance().Find(owner);
  const RECT area = pOwner ? pOwner->TopLevel().ScreenRect() : Desktop::Instance().Screen();
  layout.position =
      DialogBuilder::PositionAt(owner, POINT{(area.left + area.right - layout.clientWidth) / 2,
                                             (area.top + area.bottom - layout.clientHeight) / 2});
  return layout;
}

INT_PTR CALLBACK MessageBoxDialog::Procedure(HWND dialog, UINT message, WPARAM wParam,
                                             LPARAM /*lParam*/) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  return FALSE;
}

int MessageBoxDialog::Show(HWND owner, const std::string& text, const std::string& caption) {
  if (Hook()) return Hook()(owner, text, caption, MB_OK);
  const HWND dialog = DialogBuilder::Build(Layout(owner, text, caption), owner, &Procedure, 0);
  return dialog ? static_cast<int>(ModalLoop::Run(dialog)) : 0;
}

void SetMessageBoxHook(MessageBoxHook hook) { MessageBoxDialog::SetHook(std::move(hook)); }

}  // namespace winapi

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (type != MB_OK) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Windows' caption for a message box given none.
  return winapi::MessageBoxDialog::Show(owner, text ? text : "", caption ? caption : "Error");
}
