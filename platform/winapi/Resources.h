#pragma once

#include "platform/winapi/DialogTemplate.h"
#include "platform/winapi/MenuTemplate.h"

namespace winapi {

// The program's resources, registered by number before they are used: what
// CreateDialogParamA, DialogBoxParamA, LoadMenuA and a template's menu look
// up. Registering a number again replaces its resource. The module handle
// passed with a lookup is not looked at: a program has one set.
void RegisterDialogTemplate(int id, const DialogTemplate& dialog);
void RegisterMenuTemplate(int id, const MenuTemplate& menu);

}  // namespace winapi
