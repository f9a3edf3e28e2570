#pragma once

// How a control's bitmaps and fills reach the surface.
struct IChannelBlend {
  enum EBlendMethod {
    kBlendNone,     // drawn over what lies below through the alpha channel
    kBlendClobber,  // copied unchanged, alpha included (the background)
  };

  EBlendMethod mMethod;
  float mWeight;  // opacity 0..1 multiplied into the alpha channel

  IChannelBlend(EBlendMethod method = kBlendNone, float weight = 1.0f)
      : mMethod(method), mWeight(weight) {}
};
