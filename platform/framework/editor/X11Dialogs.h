#pragma once

#include <functional>
#include <string>

#include "platform/framework/editor/IPlatformDialogs.h"

namespace gfx {
class X11Window;
}

// The dialogs of an editor window on X11, all our own windows: a pop-up
// menu, a text entry over a control and an open/save dialog. Each is modal
// to its caller: it runs its own event loop on the GUI thread until the user
// is done, calling idle meanwhile so the editor underneath stays drawn.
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

 private:
  // Hands the editor's pointer to a dialog about to open.
  void BeginDialog();

  gfx::X11Window& mEditor;
  Idle mIdle;
  bool mDialogRan = false;
};
