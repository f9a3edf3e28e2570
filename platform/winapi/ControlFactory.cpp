/*
 * Turns one control of a dialog layout into a child window. The class name, compared without
 * regard to case, picks the behavior. The window gets the layout's pixel rectangle, its style with
 * WS_CHILD added, and the parent's font.
 */
#include "platform/winapi/ControlFactory.h"

#include <strings.h>

#include <algorithm>
#include <memory>

#include "platform/winapi/ButtonBehavior.h"
#include "platform/winapi/ComboBoxBehavior.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/EditBehavior.h"
#include "platform/winapi/ListBoxBehavior.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/StaticBehavior.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

bool Is(const std::string& className, const char* name) {
  return strcasecmp(className.c_str(), name) == 0;
}

}  // namespace

Window* CreateControl(Window& parent, const ControlLayout& control) {
  WindowSpec spec;
  spec.style = control.style | WS_CHILD;
  spec.exStyle = control.exStyle;
  spec.id = control.id;
  spec.text = control.text;
  spec.rect = control.rect;
  spec.parent = &parent;
  spec.font = parent.Font();
  std::unique_ptr<WindowBehavior> behavior;
  if (Is(control.className, "Button")) {
    behavior = std::make_unique<ButtonBehavior>();
  } else if (Is(control.className, "Edit")) {
    behavior = std::make_unique<EditBehavior>(control.text);
  } else if (Is(control.className, "ListBox")) {
    const int rowHeight = Look::ListRowHeight(spec.font);
    // The rows that fit inside a 2-pixel border, at least 1: a 100-pixel box with rows of 16 holds
    // 6.
    const int rows = std::max(1, (control.rect.bottom - control.rect.top - 2) / rowHeight);
    behavior = std::make_unique<ListBoxBehavior>(rows, rowHeight);
  } else if (Is(control.className, "Static")) {
    behavior = std::make_unique<StaticBehavior>();
  } else if (Is(control.className, "ComboBox")) {
    // The template's height is the field's and the dropped list's together;
    // the window itself is as tall as the field.
    const int droppedHeight = control.rect.bottom - control.rect.top;
    // The window shrinks to the field's height only after droppedHeight has taken the full height.
    spec.rect.bottom = spec.rect.top + Look::ComboFieldHeight(spec.font);
    behavior = std::make_unique<ComboBoxBehavior>(droppedHeight);
  } else {
    // Any other class creates no window.
    return nullptr;
  }
  return &Desktop::Instance().Create(std::move(behavior), spec);
}

}  // namespace winapi
