#pragma once

#include "platform/winapi/WindowBehavior.h"

namespace winapi {

// A dialog (class atom 32770): its dialog procedure sees every message
// first; what it leaves (returns FALSE for) the dialog manager does: WM_CLOSE
// (the close box) becomes WM_COMMAND IDCANCEL, the focus comes back to the
// control that had it. EndDialog marks it ended with a result, which the
// modal loop waits for.
class DialogBehavior : public WindowBehavior {
 public:
  static constexpr ATOM kAtom = 32770;

  explicit DialogBehavior(DLGPROC procedure) : mProcedure(procedure) {}

  ATOM Atom() const override { return kAtom; }
  const char* ClassName() const override { return "#32770"; }
  LRESULT Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;

  bool Ended() const { return mEnded; }
  INT_PTR Result() const { return mResult; }
  void End(INT_PTR result);
  // The owner a modal run disabled, to enable again when it ends.
  HWND DisabledOwner() const { return mDisabledOwner; }
  void SetDisabledOwner(HWND owner) { mDisabledOwner = owner; }

  // The identifier Enter sends: the default push button's, else IDOK.
  static int DefaultId(const Window& dialog);
  // The first child that takes the focus by Tab; null when none.
  static Window* FirstTabStop(const Window& dialog);

 private:
  LRESULT DefaultDialogProc(Window& window, UINT message, WPARAM wParam, LPARAM lParam);

  DLGPROC mProcedure;
  bool mEnded = false;
  INT_PTR mResult = 0;
  HWND mDisabledOwner = nullptr;
};

}  // namespace winapi
