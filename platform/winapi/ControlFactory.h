#pragma once

#include "platform/winapi/DialogLayout.h"

namespace winapi {

class Window;

// Makes a control of one of the classes a dialog may hold ("Button",
// "Static", "ComboBox", "Edit", "ListBox", case not regarded) inside parent. Null for any
// other class.
Window* CreateControl(Window& parent, const ControlLayout& control);

}  // namespace winapi
