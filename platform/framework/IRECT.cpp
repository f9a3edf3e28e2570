/*
 * Places a rectangle at x, y sized to one bitmap frame, or empty there without a bitmap.
 */
#include "platform/framework/IRECT.h"

#include "platform/framework/IBitmap.h"

IRECT::IRECT(int x, int y, const IBitmap* pBitmap)
    : L(x),
      T(y),
      R(x + (pBitmap ? pBitmap->FrameWidth() : 0)),
      B(y + (pBitmap ? pBitmap->FrameHeight() : 0)) {}
