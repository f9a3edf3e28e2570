#include "platform/framework/editor/ISwitchControl.h"

// A right click keeps the base class's handling.
void ISwitchControl::OnMouseDown(int x, int y, IMouseMod* pMod) {
  if (pMod && pMod->R) {
    IBitmapControl::OnMouseDown(x, y, pMod);
    return;
  }
  // Three frames give steps 2: from Frame() 1 the value becomes 2 / 2 = 1.0; from 2, next is 3 >
  // 2, so back to 0.0.
  const int steps = mBitmap.N > 1 ? mBitmap.N - 1 : 1;
  const int next = Frame() + 1;
  SetValue(next > steps ? 0.0 : static_cast<double>(next) / steps);
  SetDirty(true);
}
