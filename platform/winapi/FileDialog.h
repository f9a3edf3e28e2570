#pragma once

#include <functional>
#include <string>

#include "platform/winapi/CommonDialogs.h"
#include "platform/winapi/DialogBehavior.h"
#include "platform/winapi/DialogLayout.h"
#include "platform/winapi/FileBrowser.h"

namespace winapi {

// The dialog of GetOpenFileNameA and GetSaveFileNameA: a FileBrowser shown
// in a list box, with a file-name edit, a line for what went wrong, and OK
// and Cancel; saving over a file asks with a Yes/No message box. Entering
// another folder keeps the file name in its edit: the name the user typed
// last, or picked from the list, not a folder typed over it.
class FileDialog : public DialogBehavior {
 public:
  // The controls, and where they sit in the client area, in pixels.
  enum ControlId { kPath = 100, kList, kName, kFilter, kStatus };
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 372;
  static constexpr RECT kPathRect{8, 8, 472, 28};
  static constexpr RECT kListRect{8, 34, 472, 274};
  static constexpr RECT kNameLabelRect{8, 284, 86, 304};
  static constexpr RECT kNameRect{88, 282, 472, 304};
  static constexpr RECT kFilterRect{8, 310, 472, 328};
  static constexpr RECT kStatusRect{8, 342, 288, 364};
  static constexpr RECT kOkRect{296, 338, 380, 364};
  static constexpr RECT kCancelRect{388, 338, 472, 364};

  // The modal dialog: on OK the path goes into request's buffer.
  static BOOL Run(OPENFILENAMEA& request, FileBrowser::Action action);
  // The same dialog run modelessly (see ModelessRun): returns at once, and
  // onEnd hears whether the user chose a file, and its path. request is
  // read only here. Answers the dialog; null, telling nothing, for a
  // request without a buffer.
  using OnEnd = std::function<void(bool chosen, const std::string& path)>;
  static HWND Open(const OPENFILENAMEA& request, FileBrowser::Action action, OnEnd onEnd);

  LRESULT Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The keys for the list that the user types while the name has the
  // keyboard go to the list.
  bool PreTranslate(Window& dialog, const MSG& message) override;

 private:
  using OnChosen = std::function<void(const std::string& path)>;

  FileDialog(const OPENFILENAMEA& request, FileBrowser browser, OnChosen onChosen)
      : DialogBehavior(nullptr),
        mFlags(request.Flags),
        mMaxFile(request.nMaxFile),
        mName(request.lpstrFile),
        mTyped(mName),
        mGrownTo(mName),
        mBrowser(std::move(browser)),
        mOnChosen(std::move(onChosen)) {}
  // The dialog, not yet shown; null for a request without a buffer.
  static HWND Build(const OPENFILENAMEA& request, FileBrowser::Action action, OnChosen onChosen);
  static DialogLayout Layout(const OPENFILENAMEA& request, FileBrowser::Action action,
                             const std::string& description);

  void Fill(HWND dialog);
  void Ok(HWND dialog);
  void OnList(HWND dialog, WORD code);
  void EnterFolder(HWND dialog, const std::string& name);
  void Accept(HWND dialog, const std::string& path);
  void AcceptAfterAsking(HWND dialog, const std::string& path);
  void Tell(HWND dialog, const char* status);
  // The dialog's own change of the name edit, which the user's typing then
  // starts from.
  void ShowName(HWND dialog, const std::string& name);
  void OnNameTyped(HWND dialog);
  bool CanBeName(const std::string& text) const;

  DWORD mFlags;
  DWORD mMaxFile;
  // The file name that the edit goes back to when a folder typed into it
  // has been entered: the last one offered, chosen from the list, tried,
  // or typed and then cleared away for something else.
  std::string mName;
  // What the user is typing into the name: the edit's text, whether the
  // latest change only added to it, and the text it last grew to before
  // the user took some of it back. Once the edit is emptied, or the user
  // starts on a text that begins otherwise, that text is the name typed.
  std::string mTyped;
  bool mGrowing = true;
  std::string mGrownTo;
  bool mShowingName = false;
  FileBrowser mBrowser;
  OnChosen mOnChosen;
};

}  // namespace winapi
