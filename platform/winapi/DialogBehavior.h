#pragma once

#include <functional>

#include "platform/winapi/WindowBehavior.h"

namespace winapi {

// A dialog (class atom 32770): its dialog procedure sees every message
// first; what it leaves (returns FALSE for) the dialog manager does: WM_CLOSE
// (the close box) becomes WM_COMMAND IDCANCEL, the focus comes back to the
// control that had it. EndDialog marks it ended with a result, which the
// modal loop waits for, or hands to the modeless run's continuation.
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
  // What a modeless run does once EndDialog has ended the dialog; taken
  // (and so run once) by EndDialog.
  using OnEnd = std::function<void(INT_PTR result)>;
  void SetOnEnd(OnEnd onEnd) { mOnEnd = std::move(onEnd); }
  OnEnd TakeOnEnd() { return std::move(mOnEnd); }

  // IsDialogMessageA offers the dialog each message for it first, as a
  // program's own loop may filter; true when the dialog took it.
  virtual bool PreTranslate(Window& /*dialog*/, const MSG& /*message*/) { return false; }

  // The dialog that window is or sits in, for a loop to hand its messages
  // to IsDialogMessageA: the outermost dialog up to the first that is no
  // child; null when there is none.
  static HWND DialogOf(HWND window);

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
  OnEnd mOnEnd;
};

}  // namespace winapi
