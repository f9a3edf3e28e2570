#pragma once

#include <string>

#include "platform/winapi/DialogBehavior.h"
#include "platform/winapi/InPlaceEdit.h"

namespace winapi {

// The borderless pop-up of EditInPlace, a dialog holding one edit control:
// it holds the mouse and the keyboard like any pop-up; Enter (IDOK) keeps
// the text, Escape (IDCANCEL) and a press outside it end it without.
class InPlaceEditBehavior : public DialogBehavior {
 public:
  // accepted: where the text goes on Enter.
  InPlaceEditBehavior(const InPlaceEditLook& look, std::string* accepted)
      : DialogBehavior(nullptr), mLook(look), mAccepted(accepted) {}

  LRESULT Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;
  bool IsPopup() const override { return true; }

 private:
  void Start(Window& window);
  static bool Outside(const Window& window, LPARAM point);

  InPlaceEditLook mLook;
  std::string* mAccepted;
};

}  // namespace winapi
