#pragma once

#include <string>

#include "platform/framework/editor/EFileAction.h"
#include "platform/framework/editor/IPopupMenu.h"
#include "platform/framework/editor/IRECT.h"
#include "platform/framework/editor/IText.h"

// The modal pieces of an open editor window: pop-up menus, text entry and the
// file prompt. The window back end implements it while its window is open and
// attaches it with IGraphics::SetPlatformDialogs; tests attach a scripted one.
// Every call comes on the GUI thread and returns when the user is done.
class IPlatformDialogs {
 public:
  virtual ~IPlatformDialogs() = default;

  // Shows menu with its top-left corner at the bottom-left of anchor. Gives
  // the index of the item chosen, or -1 when the menu was dismissed.
  virtual int ShowPopupMenu(const IPopupMenu& menu, const IRECT& anchor) = 0;

  // Opens a one-line text field over area, filled with text and styled by
  // style. On OK puts the typed text into *pText and answers true; false on
  // cancel.
  virtual bool PromptForText(const IRECT& area, const std::string& text, const IText& style,
                             std::string* pText) = 0;

  // The system's open or save dialog, opened in dir (the dialog picks a
  // folder when dir is empty) with fileName filled in, filtered to the
  // extensions (space-separated, without dots, e.g. "fxp"). Saving asks before
  // overwriting; opening accepts only an existing file. On OK puts the full
  // path into *pPath and answers true; false on cancel.
  virtual bool PromptForFile(EFileAction action, const std::string& fileName,
                             const std::string& dir, const std::string& extensions,
                             std::string* pPath) = 0;
};
