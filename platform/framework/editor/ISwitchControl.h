#pragma once

#include "platform/framework/editor/IBitmapControl.h"

// A switch: frame 0 of its strip for off, frame 1 for on (with more frames,
// one per step). A left click steps to the next frame, from the last back to
// the first, so two frames toggle; a right click prompts for the value.
class ISwitchControl : public IBitmapControl {
 public:
  ISwitchControl(IPlugBase* pPlug, int x, int y, int paramIdx, const IBitmap* pBitmap,
                 IChannelBlend::EBlendMethod blendMethod = IChannelBlend::kBlendNone)
      : IBitmapControl(pPlug, x, y, paramIdx, pBitmap, blendMethod) {}

  void OnMouseDown(int x, int y, IMouseMod* pMod) override;
};
