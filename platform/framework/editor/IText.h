#pragma once

#include <string>

#include "platform/framework/editor/IColor.h"

// How a control writes its text: font, size, colour, alignment, and the
// colours of the text-entry field that opens over it.
struct IText {
  enum EStyle { kStyleNormal, kStyleBold, kStyleItalic };
  enum EAlign { kAlignNear, kAlignCenter, kAlignFar };
  enum EQuality { kQualityDefault, kQualityNonAntiAliased, kQualityAntiAliased, kQualityClearType };

  static constexpr int kDefaultSize = 14;
  static constexpr const char* kDefaultFont = "Arial";

  // A null colour is black; a null font "Arial"; null entry colours are a
  // white field with black text.
  explicit IText(int size = kDefaultSize, const IColor* pColor = nullptr,
                 const char* font = nullptr, EStyle style = kStyleNormal,
                 EAlign align = kAlignCenter, int orientation = 0,
                 EQuality quality = kQualityDefault, const IColor* pTextEntryBGColor = nullptr,
                 const IColor* pTextEntryFGColor = nullptr)
      : mSize(size),
        mColor(pColor ? *pColor : COLOR_BLACK),
        mFont(font ? font : kDefaultFont),
        mStyle(style),
        mAlign(align),
        mOrientation(orientation),
        mQuality(quality),
        mTextEntryBGColor(pTextEntryBGColor ? *pTextEntryBGColor : COLOR_WHITE),
        mTextEntryFGColor(pTextEntryFGColor ? *pTextEntryFGColor : COLOR_BLACK) {}

  int mSize;
  IColor mColor;
  std::string mFont;
  EStyle mStyle;
  EAlign mAlign;
  int mOrientation;   // kept for the record; text is drawn horizontally
  EQuality mQuality;  // kept for the record; text is always anti-aliased
  IColor mTextEntryBGColor;
  IColor mTextEntryFGColor;
};
