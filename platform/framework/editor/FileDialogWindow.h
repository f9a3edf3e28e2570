#pragma once

#include <string>

#include "platform/framework/editor/EFileAction.h"
#include "platform/framework/editor/FileBrowser.h"
#include "platform/framework/editor/ModalWindow.h"
#include "platform/framework/editor/TextField.h"

// The open and save dialog: the folder's path, a list of its sub-folders
// ("..", to go up) and of the files that pass the filter, a file-name field
// that takes every key typed, and OK and Cancel. A click on a file puts its
// name in the field, a double click opens a folder or takes a file; Enter is
// OK, Escape is Cancel. Saving over an existing file asks "Overwrite?" with
// Yes and No first (No is the default, Escape and Enter answer it).
class FileDialogWindow : public ModalWindow {
 public:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 372;
  static constexpr int kListRows = 12;

  // centre: where the dialog's centre goes on the screen; transientFor: the
  // window the dialog belongs to.
  FileDialogWindow(EFileAction action, const std::string& fileName, const std::string& folder,
                   const std::string& extensions, int centreX, int centreY,
                   unsigned long transientFor, Idle idle);

  // True with the full path in *pPath on OK.
  bool Run(std::string* pPath);

 private:
  void Paint(gfx::Surface& surface) override;
  void PaintList(gfx::Surface& surface);
  void PaintQuestion(gfx::Surface& surface);
  void OnEvent(const gfx::WindowEvent& event) override;
  void OnPress(int x, int y, bool doubleClick);
  void OnKey(const gfx::WindowEvent& event);
  void OnQuestion(const gfx::WindowEvent& event);

  void Ok();
  void Take(const FileBrowser::Entry& entry);
  void EnterFolder(const std::string& name);
  void Select(int index);
  int RowAt(int x, int y) const;
  void Close(bool accepted, const std::string& path = "");

  FileBrowser mBrowser;
  TextField mName;
  int mNameScroll = 0;
  int mSelected = -1;
  int mTop = 0;
  std::string mStatus;
  bool mAsking = false;
  std::string mAskPath;
  bool mAccepted = false;
  std::string mPath;
  int mCentreX;
  int mCentreY;
  unsigned long mTransientFor;
};
