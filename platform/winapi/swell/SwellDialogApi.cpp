// The dialog calls of SwellDialogs.h.

#include "platform/winapi/ModalLoop.h"
#include "platform/winapi/WinBase.h"
#include "platform/winapi/swell/ControlGenerator.h"
#include "platform/winapi/swell/CurrentMenuBar.h"
#include "platform/winapi/swell/ResourceDialogBuilder.h"
#include "platform/winapi/swell/SwellDialogs.h"

using swell::ControlGenerator;
using swell::CurrentMenuBar;
using swell::ResourceDialogBuilder;

// Starts empty; programs link their records in front of it.
SwellDialogResource* SWELL_DialogResources = nullptr;

void SWELL_MakeSetCurParms(float xScale, float yScale, float xOffset, float yOffset, HWND parent,
                           bool autoPlace, bool sizeToFit) {
  // The parameters go to the generator singleton and stay there for each later
  // SWELL_GenerateDialogFromList call.
  ControlGenerator::Instance().SetParameters(
      {xScale, yScale, xOffset, yOffset, parent, autoPlace, sizeToFit});
}

int SWELL_GenerateDialogFromList(const SwellControl* controls, int count) {
  return ControlGenerator::Instance().Generate(controls, count);
}

HWND SWELL_CreateDialog(const SwellDialogResource* resources, int id, HWND parent,
                        DLGPROC procedure, LPARAM parameter) {
  const SwellDialogResource* pResource = ResourceDialogBuilder::Find(resources, id);
  if (!pResource) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return ResourceDialogBuilder::Build(*pResource, parent, procedure, parameter);
}

INT_PTR SWELL_DialogBox(const SwellDialogResource* resources, int id, HWND owner, DLGPROC procedure,
                        LPARAM parameter) {
  const SwellDialogResource* pResource = ResourceDialogBuilder::Find(resources, id);
  if (!pResource) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    // A missing record answers -1, which tells it apart from a dialog that failed to build: that
    // case answers 0 below.
    return -1;
  }
  // The scope opens before the dialog exists and closes only after ModalLoop returns. The bar
  // therefore shows the modal menu already during WM_INITDIALOG, and it switches back on every
  // return path.
  const CurrentMenuBar::ModalScope modal;
  const HWND dialog = ResourceDialogBuilder::Build(*pResource, owner, procedure, parameter);
  // A null dialog, destroyed by its procedure during WM_INITDIALOG, answers 0 without entering the
  // modal loop.
  return dialog ? winapi::ModalLoop::Run(dialog) : 0;
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // The scope spans MessageBoxA's own modal run and ends when that call returns.
  const CurrentMenuBar::ModalScope modal;
  return MessageBoxA(owner, text, caption, type);
}
