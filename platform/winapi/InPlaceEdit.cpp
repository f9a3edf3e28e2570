#include "platform/winapi/InPlaceEdit.h"

#include <algorithm>
#include <memory>

#include "platform/winapi/CommonControls.h"
#include "platform/winapi/DialogBuilder.h"
#include "platform/winapi/InPlaceEditBehavior.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/ModalLoop.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

bool EditInPlace(HWND owner, const RECT& rect, const std::string& text, const InPlaceEditLook& look,
                 std::string* pText) {
  DialogLayout layout;
  layout.style = WS_POPUP;
  layout.font = look.font;
  layout.position = DialogBuilder::PositionAt(owner, POINT{rect.left, rect.top});
  layout.clientWidth = std::max<int>(kInPlaceEditMinWidth, rect.right - rect.left);
  layout.clientHeight =
      std::max<int>(look.font.size + 2 * Look::kTextInset, rect.bottom - rect.top);
  layout.controls.push_back(ControlLayout{WC_EDITA, text, 1,
                                          RECT{0, 0, layout.clientWidth, layout.clientHeight},
                                          WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0});
  std::string accepted;
  const HWND popup = DialogBuilder::Build(
      layout, owner, std::make_unique<InPlaceEditBehavior>(look, &accepted), 0);
  if (!popup || ModalLoop::Run(popup) != IDOK) return false;
  if (pText) *pText = accepted;
  return true;
}

}  // namespace winapi
