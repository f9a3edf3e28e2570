/*
 * Implements the filmstrip knob. The constructor copies the bitmap and places the knob as one
 * frame at the control's top-left. Draw picks the frame from the current value. The mouse handlers
 * change the value through SetValue and then SetDirty(true), so the next IGraphics::Draw draws the
 * new frame.
 */
#include "platform/framework/editor/IKnobMultiControl.h"

#include <algorithm>

#include "platform/framework/editor/IGraphics.h"

namespace {

// A null pMod counts as no modifier held.
bool FineAdjust(const IMouseMod* pMod) { return pMod && (pMod->C || pMod->S); }

}  // namespace

IKnobMultiControl::IKnobMultiControl(IPlugBase* pPlug, int x, int y, int paramIdx,
                                     const IBitmap* pBitmap, EDirection direction, double gearing)
    : IControl(pPlug, nullptr, paramIdx),
      mBitmap(pBitmap ? *pBitmap : IBitmap()),
      mDirection(direction),
      mGearing(gearing) {
  SetRECT(IRECT(x, y, &mBitmap));
  mKnobOffset = IRECT(0, 0, mBitmap.FrameWidth(), mBitmap.FrameHeight());
}

int IKnobMultiControl::Frame() const {
  // Rounds to the nearest frame: with 60 frames and value 0.5, 59 × 0.5 + 0.5 = 30. The clamp
  // keeps values outside 0 to 1 on the strip.
  const int frame = static_cast<int>((mBitmap.N - 1) * GetValue() + 0.5);
  return std::clamp(frame, 0, mBitmap.N - 1);
}

bool IKnobMultiControl::Draw(IGraphics* pGraphics) {
  const IRECT knob = GetKnobRECT();
  return pGraphics->DrawBitmap(&mBitmap, &knob, Frame(), &mBlend);
}

void IKnobMultiControl::OnMouseDown(int x, int y, IMouseMod* pMod) {
  // A left press only starts a drag.
  if (pMod && pMod->R) IControl::OnMouseDown(x, y, pMod);
}

void IKnobMultiControl::OnMouseDrag(int /*x*/, int /*y*/, int dX, int dY, IMouseMod* pMod) {
  const double gearing = mGearing * (FineAdjust(pMod) ? kFineFactor : 1.0);
  const int size = mDirection == kVertical ? mBitmap.FrameHeight() : mBitmap.FrameWidth();
  // An empty bitmap has size 0 and returns here, which avoids a division by zero.
  if (size <= 0 || gearing <= 0.0) return;
  // Screen y grows downward, so an upward drag (negative dY) raises the value.
  const int movement = mDirection == kVertical ? -dY : dX;
  // With a 100-pixel-high vertical strip and gearing 4, a 10-pixel upward drag adds 10 / 400 =
  // 0.025. With ctrl or shift the gearing is 40, so it adds 0.0025.
  SetValue(GetValue() + movement / (size * gearing));
  SetDirty(true);
}

void IKnobMultiControl::OnMouseDblClick(int /*x*/, int /*y*/, IMouseMod* /*pMod*/) {
  const double defaultValue = GetDefaultValue();
  // A negative default value leaves the value unchanged.
  if (defaultValue < 0.0) return;
  SetValue(defaultValue);
  SetDirty(true);
}

void IKnobMultiControl::OnMouseWheel(int /*x*/, int /*y*/, IMouseMod* pMod, float d) {
  const double step = FineAdjust(pMod) ? kFineWheelStep : kWheelStep;
  SetValue(GetValue() + d * step);
  SetDirty(true);
}
