/*
 * A null bitmap gives a zero-size rectangle at x, y.
 */
#include "platform/framework/editor/IRECT.h"

#include "platform/framework/editor/IBitmap.h"

IRECT::IRECT(int x, int y, const IBitmap* pBitmap)
    : L(x),
      T(y),
      R(x + (pBitmap ? pBitmap->FrameWidth() : 0)),
      B(y + (pBitmap ? pBitmap->FrameHeight() : 0)) {}
