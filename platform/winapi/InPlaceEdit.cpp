/*
 * Builds the pop-up of an edit in place from a dialog layout and runs it either modally or
 * modelessly. BuildEdit makes a borderless pop-up whose only control is an edit filling its client
 * area. The InPlaceEditBehavior writes the text into a caller's string on Enter. EditInPlace keeps
 * that string on its stack while ModalLoop runs, and StartEditInPlace shares it with the end
 * callback so that it outlives the call.
 */
#include "platform/winapi/InPlaceEdit.h"

#include <algorithm>
#include <memory>

#include "platform/winapi/CommonControls.h"
#include "platform/winapi/DialogBuilder.h"
#include "platform/winapi/InPlaceEditBehavior.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/ModalLoop.h"
#include "platform/winapi/ModelessRun.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

HWND BuildEdit(HWND owner, const RECT& rect, const std::string& text, const InPlaceEditLook& look,
               std::string* pAccepted) {
  DialogLayout layout;
  layout.style = WS_POPUP;
  layout.font = look.font;
  layout.position = DialogBuilder::PositionAt(owner, POINT{rect.left, rect.top});
  // A control 25 pixels wide still gets a client width of 40.
  layout.clientWidth = std::max<int>(kInPlaceEditMinWidth, rect.right - rect.left);
  // A line of the face plus the inset above and below: size 14 with inset 3 gives at least 20.
  layout.clientHeight =
      std::max<int>(look.font.size + 2 * Look::kTextInset, rect.bottom - rect.top);
  // Id 1 is IDOK, which InPlaceEditBehavior uses to tell the edit's own notices from Enter.
  layout.controls.push_back(ControlLayout{WC_EDITA, text, 1,
                                          RECT{0, 0, layout.clientWidth, layout.clientHeight},
                                          WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0});
  return DialogBuilder::Build(layout, owner, std::make_unique<InPlaceEditBehavior>(look, pAccepted),
                              0);
}

}  // namespace

bool EditInPlace(HWND owner, const RECT& rect, const std::string& text, const InPlaceEditLook& look,
                 std::string* pText) {
  std::string accepted;
  const HWND popup = BuildEdit(owner, rect, text, look, &accepted);
  // A failed build, or any result but IDOK (Escape, a press outside), leaves *pText as it was.
  if (!popup || ModalLoop::Run(popup) != IDOK) return false;
  if (pText) *pText = accepted;
  return true;
}

HWND StartEditInPlace(HWND owner, const RECT& rect, const std::string& text,
                      const InPlaceEditLook& look, OnEditEnd onEnd) {
  // Shared so that the string lives on after this call returns, held by the callback's copy until
  // it has run.
  auto accepted = std::make_shared<std::string>();
  const HWND popup = BuildEdit(owner, rect, text, look, accepted.get());
  const bool started =
      popup && ModelessRun::Start(popup, [accepted, onEnd = std::move(onEnd)](INT_PTR result) {
        onEnd(result == IDOK, *accepted);
      });
  return started ? popup : nullptr;
}

}  // namespace winapi
