#pragma once

#include "platform/winapi/swell/SwellDialogs.h"

namespace swell {

// Makes dialogs from dialog resource records: the window, of the record's
// size and title, then the record's builder making the controls, then
// WM_INITDIALOG, as SWELL_CreateDialog describes.
class ResourceDialogBuilder {
 public:
  // The first record of the list with the identifier; null when none.
  static const SwellDialogResource* Find(const SwellDialogResource* resources, int id);
  static HWND Build(const SwellDialogResource& resource, HWND parent, DLGPROC procedure,
                    LPARAM parameter);

 private:
  static void Fill(const SwellDialogResource& resource, HWND view, bool child);
};

}  // namespace swell
