#include "platform/framework/editor/X11Dialogs.h"

#include "platform/framework/editor/FileDialogWindow.h"
#include "platform/framework/editor/PopupMenuWindow.h"
#include "platform/framework/editor/TextEntryWindow.h"
#include "platform/graphics/X11Window.h"

namespace {

// An editor area in screen pixels.
gfx::Rect OnScreen(const gfx::X11Window& editor, const IRECT& area) {
  int left = 0;
  int top = 0;
  editor.ToScreen(area.L, area.T, &left, &top);
  return gfx::Rect{left, top, left + area.W(), top + area.H()};
}

}  // namespace

X11Dialogs::X11Dialogs(gfx::X11Window& editor, Idle idle)
    : mEditor(editor), mIdle(std::move(idle)) {}

void X11Dialogs::BeginDialog() {
  // The press that opened the dialog holds the pointer for the editor; a
  // pop-up needs it to see clicks elsewhere.
  mEditor.ReleasePointer();
  mDialogRan = true;
}

bool X11Dialogs::TakeDialogRan() {
  const bool ran = mDialogRan;
  mDialogRan = false;
  return ran;
}

int X11Dialogs::ShowPopupMenu(const IPopupMenu& menu, const IRECT& anchor) {
  BeginDialog();
  PopupMenuWindow window(menu, OnScreen(mEditor, anchor), mEditor.ScreenBounds(), mIdle);
  return window.Run();
}

bool X11Dialogs::PromptForText(const IRECT& area, const std::string& text, const IText& style,
                               std::string* pText) {
  BeginDialog();
  TextEntryWindow window(OnScreen(mEditor, area), text, style, mIdle);
  return window.Run(pText);
}

bool X11Dialogs::PromptForFile(EFileAction action, const std::string& fileName,
                               const std::string& dir, const std::string& extensions,
                               std::string* pPath) {
  BeginDialog();
  int centreX = 0;
  int centreY = 0;
  mEditor.ToScreen(mEditor.Width() / 2, mEditor.Height() / 2, &centreX, &centreY);
  FileDialogWindow window(action, fileName, dir, extensions, centreX, centreY,
                          mEditor.TopLevelId(), mIdle);
  return window.Run(pPath);
}
