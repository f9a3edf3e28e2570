#pragma once

#include "platform/framework/editor/IBitmap.h"
#include "platform/framework/editor/IControl.h"

// Drag directions of a knob.
enum EDirection { kVertical, kHorizontal };

// A knob drawn from a filmstrip: frame int((frames - 1) × value + 0.5).
// Dragging changes the value by the mouse movement divided by the knob's size
// (its height when vertical, upward raising the value; its width when
// horizontal, rightward raising it) and by the gearing; ctrl or shift makes
// the gearing ten times larger. The wheel adds 0.01 per step (0.001 with ctrl
// or shift), a double click returns to the default value, a right click
// prompts for a value.
class IKnobMultiControl : public IControl {
 public:
  static constexpr double kDefaultGearing = 4.0;
  static constexpr double kFineFactor = 10.0;
  static constexpr double kWheelStep = 0.01;
  static constexpr double kFineWheelStep = 0.001;

  IKnobMultiControl(IPlugBase* pPlug, int x, int y, int paramIdx, const IBitmap* pBitmap,
                    EDirection direction = kVertical, double gearing = kDefaultGearing);

  bool Draw(IGraphics* pGraphics) override;
  void OnMouseDown(int x, int y, IMouseMod* pMod) override;
  void OnMouseDrag(int x, int y, int dX, int dY, IMouseMod* pMod) override;
  void OnMouseDblClick(int x, int y, IMouseMod* pMod) override;
  void OnMouseWheel(int x, int y, IMouseMod* pMod, float d) override;

  const IBitmap& GetBitmap() const { return mBitmap; }
  double GetGearing() const { return mGearing; }
  // The frame for the current value, 0 at the top of the strip.
  int Frame() const;
  // The knob itself, one frame of the strip, where it stands now.
  IRECT GetKnobRECT() const { return Relative(mKnobOffset); }

 protected:
  // Moves the knob inside the control's area (for kinds that widen the area).
  void SetKnobOffset(const IRECT& offset) { mKnobOffset = offset; }

  IBitmap mBitmap;
  EDirection mDirection;
  double mGearing;

 private:
  IRECT mKnobOffset;
};
