#pragma once

#include "platform/winapi/WinTypes.h"

namespace winapi {

// Where a pop-up (an open list, a menu) of width x height goes on the screen:
// its top-left at the anchor's bottom-left, above the anchor instead when it
// would leave the screen at the bottom and fits above, and kept within the
// screen across and down.
RECT PlacePopup(int width, int height, const RECT& anchor, const RECT& screen);

}  // namespace winapi
