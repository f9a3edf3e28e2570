#pragma once

#include <string>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/winapi/WinTypes.h"

namespace winapi {

// A control to make, in pixels of its dialog's client area.
struct ControlLayout {
  std::string className;
  std::string text;
  int id = 0;
  RECT rect{0, 0, 0, 0};
  DWORD style = 0;
  DWORD exStyle = 0;
};

// A dialog to make, in pixels: what a template becomes once its dialog units
// are turned into pixels, and what any other description of a dialog can be
// turned into. position is the client area's top-left from the owner's
// client area (from the screen without an owner), unless style has
// DS_CENTER.
struct DialogLayout {
  DWORD style = 0;
  DWORD exStyle = 0;
  POINT position{0, 0};
  int clientWidth = 0;
  int clientHeight = 0;
  int menu = 0;
  std::string caption;
  gfx::Font font;
  std::vector<ControlLayout> controls;
};

}  // namespace winapi
