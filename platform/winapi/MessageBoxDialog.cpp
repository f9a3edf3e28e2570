/*
 * Builds and runs the dialog behind MessageBoxA. Layout turns text and type into a DialogLayout of
 * one static line per text line above a centred row of push buttons; DialogBuilder::Build makes
 * the window with Procedure as its dialog procedure; Show runs it through ModalLoop, while Open
 * runs it through ModelessRun and hands the result to a callback. When Hooks holds a message-box
 * hook, both ask it for the answer and make no window. Procedure puts the focus on the default
 * button and ends the dialog with the identifier of the button pressed.
 */
#include "platform/winapi/MessageBoxDialog.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/winapi/CommonControls.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/DialogBehavior.h"
#include "platform/winapi/DialogBuilder.h"
#include "platform/winapi/Hooks.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/ModalLoop.h"
#include "platform/winapi/ModelessRun.h"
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
constexpr int kButtonGap = 10;
// The low four bits of the type choose the buttons.
constexpr UINT kTypeMask = 0x0000000F;
// These bits choose which button is the default.
constexpr UINT kDefaultButtonMask = 0x00000F00;

struct ButtonSpec {
  const char* caption;
  int id;
};

std::vector<ButtonSpec> ButtonsOf(UINT type) {
  // Only MB_YESNO gets two buttons; every other type gets OK alone.
  if ((type & kTypeMask) == MB_YESNO) return {{"&Yes", IDYES}, {"&No", IDNO}};
  return {{"OK", IDOK}};
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) lines.push_back(line);
  // Empty text still gives one line, so the box keeps one line of height.
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace

DialogLayout MessageBoxDialog::Layout(HWND owner, const std::string& text,
                                      const std::string& caption, UINT type) {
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
  const std::vector<ButtonSpec> buttons = ButtonsOf(type);
  const int count = static_cast<int>(buttons.size());
  // Two buttons: 2 * 80 + 1 * 10 = 170; one button: 80.
  const int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  // Text 120 wide with Yes and No: max(120, 170) + 2 * 16 = 202.
  layout.clientWidth = std::max(textWidth, buttonsWidth) + 2 * kMargin;
  const int linesHeight = static_cast<int>(lines.size()) * kLineHeight;
  // One line: 16 + 18 + 16 + 26 + 16 = 92.
  layout.clientHeight = kMargin + linesHeight + kGap + kButtonHeight + kMargin;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int top = kMargin + static_cast<int>(i) * kLineHeight;
    layout.controls.push_back(
        ControlLayout{WC_STATICA, lines[i], IDC_STATIC,
                      RECT{kMargin, top, kMargin + textWidth, top + kLineHeight},
                      WS_CHILD | WS_VISIBLE | SS_LEFT, 0});
  }
  // Index 1 for MB_DEFBUTTON2, else 0; with only one button, index 1 marks none as default.
  const int defaultButton = (type & kDefaultButtonMask) == MB_DEFBUTTON2 ? 1 : 0;
  const int buttonTop = kMargin + linesHeight + kGap;
  for (int i = 0; i < count; ++i) {
    // Centres the row: width 202 and buttons 170 put Yes at 16 and No at 16 + 90 = 106.
    const int left = (layout.clientWidth - buttonsWidth) / 2 + i * (kButtonWidth + kButtonGap);
    const DWORD kind = i == defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    layout.controls.push_back(
        ControlLayout{WC_BUTTONA, buttons[i].caption, buttons[i].id,
                      RECT{left, buttonTop, left + kButtonWidth, buttonTop + kButtonHeight},
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, 0});
  }
  // Centred on the owner, or on the screen.
  const Window* pOwner = Desktop::Instance().Find(owner);
  // The owner's top-level window is used, so a child owner centres the box on its frame.
  const RECT area = pOwner ? pOwner->TopLevel().ScreenRect() : Desktop::Instance().Screen();
  layout.position =
      DialogBuilder::PositionAt(owner, POINT{(area.left + area.right - layout.clientWidth) / 2,
                                             (area.top + area.bottom - layout.clientHeight) / 2});
  return layout;
}

INT_PTR CALLBACK MessageBoxDialog::Procedure(HWND dialog, UINT message, WPARAM wParam,
                                             LPARAM /*lParam*/) {
  if (message == WM_INITDIALOG) {
    const Window* pDialog = Desktop::Instance().Find(dialog);
    // Focus on the default button, OK when the dialog is not found; FALSE is returned as a dialog
    // procedure does when it set the focus itself.
    SetFocus(GetDlgItem(dialog, pDialog ? DialogBehavior::DefaultId(*pDialog) : IDOK));
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == IDOK || id == IDYES || id == IDNO) EndDialog(dialog, id);
  // No cancel button: Escape and the close box answer no.
  if (id == IDCANCEL) EndDialog(dialog, GetDlgItem(dialog, IDNO) ? IDNO : IDOK);
  // Every WM_COMMAND is reported handled, unknown identifiers too.
  return TRUE;
}

int MessageBoxDialog::Show(HWND owner, const std::string& text, const std::string& caption,
                           UINT type) {
  if (const auto& hook = Hooks::Instance().messageBox) return hook(owner, text, caption, type);
  const HWND dialog =
      DialogBuilder::Build(Layout(owner, text, caption, type), owner, &Procedure, 0);
  // 0 when the dialog could not be built.
  return dialog ? static_cast<int>(ModalLoop::Run(dialog)) : 0;
}

void MessageBoxDialog::Open(HWND owner, const std::string& text, const std::string& caption,
                            UINT type, OnAnswer onAnswer) {
  if (const auto& hook = Hooks::Instance().messageBox) {
    onAnswer(hook(owner, text, caption, type));
    return;
  }
  const HWND dialog =
      DialogBuilder::Build(Layout(owner, text, caption, type), owner, &Procedure, 0);
  if (!dialog) {
    onAnswer(0);
    return;
  }
  ModelessRun::Start(dialog, [onAnswer = std::move(onAnswer)](INT_PTR result) {
    onAnswer(static_cast<int>(result));
  });
}

}  // namespace winapi

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // Accepts only MB_OK with no other flags, or MB_YESNO alone or with MB_DEFBUTTON2; icons and
  // every other flag fail with ERROR_INVALID_PARAMETER and 0.
  const UINT buttons = type & 0x0000000F;
  const UINT rest = type & ~0x0000000FU;
  const bool known = (buttons == MB_OK && rest == 0) ||
                     (buttons == MB_YESNO && (rest == 0 || rest == MB_DEFBUTTON2));
  if (!known) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Windows' caption for a message box given none.
  return winapi::MessageBoxDialog::Show(owner, text ? text : "", caption ? caption : "Error", type);
}
