#pragma once

#include <functional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/winapi/WinTypes.h"

namespace winapi {

// How an edit in place looks: the face and colours of what it edits.
struct InPlaceEditLook {
  gfx::Font font;
  gfx::Color background;
  gfx::Color text;
};

// The least width of an edit in place, for a value to fit however narrow
// its control.
constexpr int kInPlaceEditMinWidth = 40;

// A one-line edit control alone on a borderless pop-up at rect of the
// screen, over the control whose value it edits, as Win32 programs edit a
// value in place. It holds the mouse and the keyboard, opens with text all
// selected, and runs modally (owner, when one of ours, takes no input
// meanwhile) until Enter, which puts the edited text into *pText and answers
// true, or Escape or a press outside it, which answer false. It is at least
// kInPlaceEditMinWidth wide and tall enough for a line of the face.
bool EditInPlace(HWND owner, const RECT& rect, const std::string& text, const InPlaceEditLook& look,
                 std::string* pText);

// The same edit run modelessly (see ModelessRun): returns at once, and onEnd
// hears whether Enter accepted the text, and the text. Answers the pop-up;
// null, telling nothing, when it cannot be made.
using OnEditEnd = std::function<void(bool accepted, const std::string& text)>;
HWND StartEditInPlace(HWND owner, const RECT& rect, const std::string& text,
                      const InPlaceEditLook& look, OnEditEnd onEnd);

}  // namespace winapi
