#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/winapi/WinTypes.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

// One control of a dialog template, as a resource script lists it: its
// class (WC_BUTTONA, WC_STATICA, WC_COMBOBOXA, WC_EDITA, WC_LISTBOXA),
// text, identifier, place and size in dialog units, and style. A combo
// box's height includes its dropped-down list.
struct DialogItemTemplate {
  DialogItemTemplate() = default;
  DialogItemTemplate(std::string className, std::string text, int id, int x, int y, int cx, int cy,
                     DWORD style, DWORD exStyle = 0)
      : className(std::move(className)),
        text(std::move(text)),
        id(id),
        x(x),
        y(y),
        cx(cx),
        cy(cy),
        style(style),
        exStyle(exStyle) {}

  std::string className;
  std::string text;
  int id = IDC_STATIC;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
};

// A dialog as its resource describes it: style, place and size of the client
// area in dialog units (x, y from the owner's client area, unless DS_CENTER
// centres it on the screen), the number of its menu resource (0: none), the
// caption, the font (read with DS_SETFONT) and the controls in tab order.
struct DialogTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  int menu = 0;
  std::string caption;
  std::string fontName;
  int pointSize = 0;
  std::vector<DialogItemTemplate> items;
};

}  // namespace winapi
