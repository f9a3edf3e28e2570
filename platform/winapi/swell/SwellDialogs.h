#pragma once

#include "platform/winapi/WinTypes.h"
#include "platform/winapi/WinUser.h"

// Dialogs described in code rather than in a resource file: one record per
// dialog, linked into the program's list, whose builder routine makes the
// dialog's controls from a list of control records each time the dialog is
// created. Sizes and places are in points; a point is a pixel here, scaled
// and shifted by SWELL_MakeSetCurParms.

// The window flags of a dialog resource.
constexpr int kSwellChildWindow = 1;
// Origin at the top left, y growing downwards; without it y grows upwards
// from the bottom edge, and a record's top is where its lower edge lies.
constexpr int kSwellFlipped = 4;
// Controls keep the width their record gives; without it a builder asks for
// labels, check boxes and push buttons as wide as their text.
constexpr int kSwellNoSizeToFit = 8;
// Opaque and accepting dropped files: every window here paints its whole
// area, and nothing is dropped on windows, so these two change nothing.
constexpr int kSwellOpaque = 16;
constexpr int kSwellAcceptsDrops = 32;

struct SwellDialogResource {
  int id;
  const char* title;
  int windowFlags;
  // Makes the new dialog's controls; view is the dialog's window.
  void (*builder)(HWND view, int windowFlags);
  // The client area, in points.
  int width;
  int height;
  // The record registered before this one.
  SwellDialogResource* next;
};

// The program's dialog resources: a program links each of its records in
// front (record.next = SWELL_DialogResources; SWELL_DialogResources =
// &record), from an initialiser before main if it likes; the records live as
// long as the program. A look-up takes the first record of an identifier.
extern SwellDialogResource* SWELL_DialogResources;

// One control of a dialog's list; the list's order is the creation and tab
// order.
struct SwellControl {
  // "__SWELL_GROUP" group box, "__SWELL_LABEL" label, "__SWELL_COMBO" combo
  // box, "__SWELL_CHECKBOX" check box, "__SWELL_BUTTON" push button.
  const char* kind;
  // A push button's 1 makes it the default button. A label's alignment
  // (-1 left) is not looked at: labels here are all left-aligned.
  int flag;
  const char* caption;
  int id;
  int left;
  int top;
  int width;
  // Not used for a combo box, whose closed field has a height of its own.
  int height;
  // Added to the kind's own style: CBS_DROPDOWNLIST (3) for a combo box.
  unsigned style;
};

// How the lists that follow become controls: a record's point (x, y) lies
// at x * xScale + xOffset, y * yScale + yOffset pixels of parent's client
// area, its size scaled alike; with sizeToFit, labels, check boxes and push
// buttons take the width their text needs. Automatic placement is not
// offered (each record places its control): with it no control is made.
void SWELL_MakeSetCurParms(float xScale, float yScale, float xOffset, float yOffset, HWND parent,
                           bool autoPlace, bool sizeToFit);
// Makes the controls of the list inside the parent set before; answers how
// many it made (a record of another kind makes none).
int SWELL_GenerateDialogFromList(const SwellControl* controls, int count);

// A dialog from the first record of resources with the identifier: its
// builder runs once the window exists, and then procedure gets
// WM_INITDIALOG with parameter, before the call returns. A dialog with
// kSwellChildWindow and a parent is a view at the parent's top left;
// otherwise a hidden top-level window centred on the screen, owned by
// parent's top-level window, whose menu (SetMenu) the application's menu
// bar shows for it. Null when no record has the identifier
// (ERROR_RESOURCE_NAME_NOT_FOUND) or the procedure destroyed the dialog.
HWND SWELL_CreateDialog(const SwellDialogResource* resources, int id, HWND parent,
                        DLGPROC procedure, LPARAM parameter);
// Runs such a dialog modally, owned by owner, as DialogBoxParamA does:
// EndDialog's result, -1 when no record has the identifier. The
// application's menu bar shows the default modal window menu meanwhile.
INT_PTR SWELL_DialogBox(const SwellDialogResource* resources, int id, HWND owner, DLGPROC procedure,
                        LPARAM parameter);

// MessageBoxA, with the default modal window menu in the application's menu
// bar while it is open.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
