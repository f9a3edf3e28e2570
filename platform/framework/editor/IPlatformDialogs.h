#pragma once

#include <functional>
#include <string>

#include "platform/framework/editor/EFileAction.h"
#include "platform/framework/editor/IPopupMenu.h"
#include "platform/framework/editor/IRECT.h"
#include "platform/framework/editor/IText.h"

// The pop-ups of an open editor window: pop-up menus, text entry and the
// file prompt. The window back end implements it while its window is open
// and attaches it with IGraphics::SetPlatformDialogs; tests attach a
// scripted one. Every call comes on the GUI thread and returns at once: the
// pop-up lives on whatever loop serves the editor, and its continuation
// hears the user's answer when the user gives it (at once, should the
// pop-up not open). A pop-up dismissed because the editor closes answers
// nothing: its continuation is dropped without a call.
class IPlatformDialogs {
 public:
  using MenuDone = std::function<void(int chosen)>;
  using TextDone = std::function<void(bool accepted, const std::string& text)>;
  using FileDone = std::function<void(bool chosen, const std::string& path)>;

  virtual ~IPlatformDialogs() = default;

  // Shows menu with its top-left corner at the bottom-left of anchor. done
  // hears the index of the item chosen, or -1 when the menu was dismissed.
  virtual void ShowPopupMenu(const IPopupMenu& menu, const IRECT& anchor, MenuDone done) = 0;

  // Opens a one-line text field over area, filled with text and styled by
  // style. done hears true and the typed text on OK, false on cancel.
  virtual void PromptForText(const IRECT& area, const std::string& text, const IText& style,
                             TextDone done) = 0;

  // The system's open or save dialog, opened in dir (the dialog picks a
  // folder when dir is empty) with fileName filled in, filtered to the
  // extensions (space-separated, without dots, e.g. "fxp"). Saving asks before
  // overwriting; opening accepts only an existing file. done hears true and
  // the full path on OK, false on cancel.
  virtual void PromptForFile(EFileAction action, const std::string& fileName,
                             const std::string& dir, const std::string& extensions,
                             FileDone done) = 0;
};
