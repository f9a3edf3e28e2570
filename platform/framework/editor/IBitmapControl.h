#pragma once

#include "platform/framework/editor/IBitmap.h"
#include "platform/framework/editor/IControl.h"

// Shows one frame of a bitmap strip: with several frames the one that matches
// the value, int((frames - 1) × value + 0.5). Its area is one frame at x, y.
// Without a parameter it reacts to nothing.
class IBitmapControl : public IControl {
 public:
  IBitmapControl(IPlugBase* pPlug, int x, int y, int paramIdx, const IBitmap* pBitmap,
                 IChannelBlend::EBlendMethod blendMethod = IChannelBlend::kBlendNone);
  IBitmapControl(IPlugBase* pPlug, int x, int y, const IBitmap* pBitmap,
                 IChannelBlend::EBlendMethod blendMethod = IChannelBlend::kBlendNone)
      : IBitmapControl(pPlug, x, y, -1, pBitmap, blendMethod) {}

  bool Draw(IGraphics* pGraphics) override;

  const IBitmap& GetBitmap() const { return mBitmap; }
  // The frame for the current value, 0 at the top of the strip.
  int Frame() const;

 protected:
  IBitmap mBitmap;
};
