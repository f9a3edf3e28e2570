/*
 * Decides which menu the application's bar shows, and tells one listener whenever that choice may
 * have changed. Current checks three cases in order: an open modal scope whose menu is still
 * alive, then the first visible top-level window that keeps its menu on the bar, then the
 * application menu. Each setter, and each ModalScope entry and exit, calls the listener.
 */
#include "platform/winapi/swell/CurrentMenuBar.h"

#include "platform/winapi/Desktop.h"
#include "platform/winapi/MenuTable.h"

namespace swell {

namespace {

// A handle counts only while the menu table still holds it, so a destroyed menu is passed over
// instead of being shown.
bool Alive(HMENU menu) { return winapi::MenuTable::Instance().Find(menu) != nullptr; }

}  // namespace

CurrentMenuBar& CurrentMenuBar::Instance() {
  static CurrentMenuBar bar;
  return bar;
}

HMENU CurrentMenuBar::Current() const {
  if (!mApplicationMenu) return nullptr;
  if (mModalDepth > 0 && Alive(mModalMenu)) return mModalMenu;
  // The first window in the desktop's TopLevels order that qualifies wins.
  for (const winapi::Window* pWindow : winapi::Desktop::Instance().TopLevels()) {
    if (pWindow->MenuBarElsewhere() && pWindow->IsVisible() && Alive(pWindow->Menu())) {
      return pWindow->Menu();
    }
  }
  return mApplicationMenu;
}

void CurrentMenuBar::SetApplicationMenu(HMENU menu) {
  mApplicationMenu = menu;
  Changed();
}

void CurrentMenuBar::SetDefaultModalMenu(HMENU menu) {
  mModalMenu = menu;
  Changed();
}

void CurrentMenuBar::Changed() const {
  if (mOnChange) mOnChange();
}

CurrentMenuBar::ModalScope::ModalScope() {
  ++Instance().mModalDepth;
  Instance().Changed();
}

CurrentMenuBar::ModalScope::~ModalScope() {
  --Instance().mModalDepth;
  Instance().Changed();
}

}  // namespace swell
