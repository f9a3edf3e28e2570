#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/editor/IPlatformDialogs.h"
#include "platform/winapi/WinTypes.h"

namespace gfx {
class X11Window;
}

// The pop-ups of an editor window on X11, made with the Win32-style layer:
// a pop-up menu, a text entry over a control and an open/save dialog with
// its overwrite question, top-level windows on the editor's display. None
// runs a loop of its own: each lives on the loop that serves the editor.
// Inside a program that runs the layer on the display already (the
// standalone program) they belong to its window that holds the editor and
// its message loop serves them. Inside a host the layer is put on the
// display while a pop-up is open, and the host's run loop serves it
// through the editor's hooks: it watches CollectWaits' descriptors and
// calls Serve. One pop-up is open at a time.
class X11Dialogs : public IPlatformDialogs {
 public:
  // editor: the window the pop-ups belong to; it must outlive them.
  explicit X11Dialogs(gfx::X11Window& editor);
  // Dismisses the open pop-up, answering nothing.
  ~X11Dialogs() override;
  X11Dialogs(const X11Dialogs&) = delete;
  X11Dialogs& operator=(const X11Dialogs&) = delete;

  void ShowPopupMenu(const IPopupMenu& menu, const IRECT& anchor, MenuDone done) override;
  void PromptForText(const IRECT& area, const std::string& text, const IText& style,
                     TextDone done) override;
  void PromptForFile(EFileAction action, const std::string& fileName, const std::string& dir,
                     const std::string& extensions, FileDone done) override;

  // Whether a pop-up opened since the last call. A pop-up opened by a press
  // takes the pointer, and the release of that press goes to the pop-up.
  bool TakeDialogRan();
  // While a pop-up is open, what the user does to the editor is dropped.
  bool IsRunning() const { return mPopup != nullptr; }
  // Closes the open pop-up without an answer: its continuation is dropped.
  void Dismiss();

  // The host's side, which does nothing where a program's loop serves the
  // layer: the descriptors to watch while pop-ups are up (*pReady: events
  // have arrived already), and a turn that serves what has arrived.
  void CollectWaits(std::vector<int>* pFds, bool* pReady) const;
  void Serve();

 private:
  // The owner of a pop-up about to open, the layer put on the display
  // first when no one has; null, with the layer back off, when it cannot
  // show. The pointer goes to the pop-up.
  HWND Begin();
  // A pop-up opened (popup non-null) or not; keeps its handle.
  bool Opened(HWND popup);
  // The pop-up went; what it needed goes too.
  void Ended();
  // A token that a continuation of the open pop-up holds: it answers only
  // while the token lives, so a dismissed pop-up or a closed editor hears
  // nothing.
  std::weak_ptr<char> NewToken();

  gfx::X11Window& mEditor;
  bool mDialogRan = false;
  HWND mPopup = nullptr;
  HMENU mMenu = nullptr;
  std::shared_ptr<char> mToken;
};
