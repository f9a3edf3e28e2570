#pragma once

#include <string>

#include "platform/winapi/CommonDialogs.h"
#include "platform/winapi/DialogBehavior.h"
#include "platform/winapi/DialogLayout.h"
#include "platform/winapi/FileBrowser.h"

namespace winapi {

// The dialog of GetOpenFileNameA and GetSaveFileNameA: a FileBrowser shown
// in a list box, with a file-name edit, a line for what went wrong, and OK
// and Cancel; saving over a file asks with a Yes/No message box.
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

  static BOOL Run(OPENFILENAMEA& request, FileBrowser::Action action);

  LRESULT Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  FileDialog(OPENFILENAMEA& request, FileBrowser browser)
      : DialogBehavior(nullptr), mRequest(request), mBrowser(std::move(browser)) {}
  static DialogLayout Layout(const OPENFILENAMEA& request, FileBrowser::Action action,
                             const std::string& description);

  void Fill(HWND dialog);
  void Ok(HWND dialog);
  void OnList(HWND dialog, WORD code);
  void EnterFolder(HWND dialog, const std::string& name);
  void Accept(HWND dialog, const std::string& path);
  bool AllowOverwrite(HWND dialog, const std::string& path);
  void Tell(HWND dialog, const char* status);

  OPENFILENAMEA& mRequest;
  FileBrowser mBrowser;
};

}  // namespace winapi
