#pragma once

#include <functional>
#include <string>

#include "platform/framework/editor/IPlatformDialogs.h"

namespace gfx {
class X11Window;
}

// The dialogs of an editor window on X11, made with the Win32-style layer:
// a pop-up menu, a text entry over a control and an open/save dialog, top-
// level windows on the editor's display. Each is modal to its caller: it
// runs the layer's message loop on the GUI thread until the user is done,
// calling idle meanwhile so the editor underneath stays drawn. Inside a
// program that runs the layer on the display already (the standalone
// program) the dialogs belong to its window that holds the editor; inside a
// host, the layer is put on the display for the length of each dialog.
class X11Dialogs : public IPlatformDialogs {
 public:
  using Idle = std::function<void()>;

  // editor: the window the dialogs belong to; it must outlive them.
  X11Dialogs(gfx::X11Window& editor, Idle idle);

  int ShowPopupMenu(const IPopupMenu& menu, const IRECT& anchor) override;
  bool PromptForText(const IRECT& area, const std::string& text, const IText& style,
                     std::string* pText) override;
  bool PromptForFile(EFileAction action, const std::string& fileName, const std::string& dir,
                     const std::string& extensions, std::string* pPath) override;

  // Whether a dialog ran since the last call. A dialog opened by a press
  // takes the pointer, and the release of that press goes to the dialog.
  bool TakeDialogRan();
  // While a dialog is open, what the user does to the editor is dropped.
  bool IsRunning() const { return mRunning; }

 private:
  class Session;

  gfx::X11Window& mEditor;
  Idle mIdle;
  bool mDialogRan = false;
  bool mRunning = false;
};
