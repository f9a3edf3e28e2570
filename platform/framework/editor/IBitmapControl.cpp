/*
 * Draws one frame of a copied bitmap strip, choosing the frame from the control's value and
 * handing it to IGraphics::DrawBitmap with the control's blend.
 */
#include "platform/framework/editor/IBitmapControl.h"

#include <algorithm>

#include "platform/framework/editor/IGraphics.h"

IBitmapControl::IBitmapControl(IPlugBase* pPlug, int x, int y, int paramIdx, const IBitmap* pBitmap,
                               IChannelBlend::EBlendMethod blendMethod)
    : IControl(pPlug, nullptr, paramIdx, blendMethod), mBitmap(pBitmap ? *pBitmap : IBitmap()) {
  SetRECT(IRECT(x, y, &mBitmap));
}

int IBitmapControl::Frame() const {
  // With 5 frames and value 0.6: 4 × 0.6 + 0.5 = 2.9, truncated to frame 2.
  const int frame = static_cast<int>((mBitmap.N - 1) * GetValue() + 0.5);
  return std::clamp(frame, 0, mBitmap.N - 1);
}

bool IBitmapControl::Draw(IGraphics* pGraphics) {
  const IRECT rect = GetRECT();
  return pGraphics->DrawBitmap(&mBitmap, &rect, Frame(), &mBlend);
}
