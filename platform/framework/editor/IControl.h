#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/framework/editor/IChannelBlend.h"
#include "platform/framework/editor/IMouseMod.h"
#include "platform/framework/editor/IRECT.h"
#include "platform/framework/editor/IText.h"

class IGraphics;
class IPlugBase;

// One element of the editor surface: an area, an optional parameter with the
// control's normalised value 0..1, and drawing and mouse behaviour.
//
// Threads. Drawing and mouse handling run on the GUI thread without the
// plug-in mutex. SetValueFromPlug and SetDirty(false) also come from the audio
// thread; GrayOut, Hide and SetPosition from any thread holding the plug-in
// mutex. Everything those calls share with the GUI thread (value, default,
// flags, position) is atomic, so no call here takes a lock. Size, parameter
// and blend are fixed once the control is attached to a surface that the
// plug-in has taken (IPlugBase::AttachGraphics).
class IControl {
 public:
  // paramIdx -1: no parameter, the control never hands a value to the plug-in.
  IControl(IPlugBase* pPlug, const IRECT* pR, int paramIdx = -1,
           IChannelBlend blendMethod = IChannelBlend::kBlendNone);
  virtual ~IControl() = default;

  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  // Draws the control onto the surface; answers whether anything was drawn.
  virtual bool Draw(IGraphics* pGraphics) = 0;

  // Mouse events, given by the surface to the topmost control hit (see
  // IGraphics). A right click prompts for the parameter's value; nothing else
  // happens unless a control kind says so. A double click counts as one more
  // click.
  virtual void OnMouseDown(int x, int y, IMouseMod* pMod);
  virtual void OnMouseUp(int /*x*/, int /*y*/, IMouseMod* /*pMod*/) {}
  // dX, dY: movement since the last drag event (or the button press).
  virtual void OnMouseDrag(int /*x*/, int /*y*/, int /*dX*/, int /*dY*/, IMouseMod* /*pMod*/) {}
  virtual void OnMouseDblClick(int x, int y, IMouseMod* pMod) { OnMouseDown(x, y, pMod); }
  // d: wheel steps, positive away from the user.
  virtual void OnMouseWheel(int /*x*/, int /*y*/, IMouseMod* /*pMod*/, float /*d*/) {}

  // A normalised value from the plug-in: stored (limited to 0..1) and marked
  // for redrawing, never passed back. The first value a control receives
  // becomes its default, the value a double click returns to.
  virtual void SetValueFromPlug(double value);
  // A normalised value typed or chosen by the user: stored, passed to the
  // plug-in (SetDirty(true)) and redrawn.
  virtual void SetValueFromUserInput(double value);
  double GetValue() const { return mValue.load(std::memory_order_relaxed); }
  // -1 until the first value from the plug-in.
  double GetDefaultValue() const { return mDefaultValue.load(std::memory_order_relaxed); }

  int ParamIdx() const { return mParamIdx; }
  // The style of the control's text, which a text entry over it takes; null
  // for a control without text.
  virtual const IText* GetTextStyle() const { return nullptr; }
  IPlugBase* GetPlug() const { return mPlug; }
  const IChannelBlend* GetBlend() const { return &mBlend; }

  // The drawing area and the mouse area (by default the same), as they stand
  // after the latest SetPosition.
  IRECT GetRECT() const;
  IRECT GetTargetRECT() const;
  // The mouse area; an empty one is never hit. Set before the control is shared.
  void SetTargetArea(const IRECT& targetRect);
  // Moves the control's top-left corner to left, top: the size stays and the
  // mouse area moves with it.
  void SetPosition(int left, int top);

  // A hidden control is not drawn and takes no mouse input.
  virtual void Hide(bool hide);
  bool IsHidden() const { return mHide.load(std::memory_order_relaxed); }
  // A greyed control is drawn at a quarter of its opacity and takes no mouse input.
  virtual void GrayOut(bool gray);
  bool IsGrayed() const { return mGrayed.load(std::memory_order_relaxed); }

  // Marks the control for redrawing; with pushParamToPlug, and a parameter,
  // the value goes to the plug-in and the host (IPlugBase::SetParameterFromGUI).
  virtual void SetDirty(bool pushParamToPlug = true);
  // Asks for one more redraw after the next one.
  void Redraw() { mRedraw.store(true, std::memory_order_relaxed); }
  bool IsDirty() const { return mDirty.load(std::memory_order_relaxed); }
  // Called by the surface before it draws the control: the control stays
  // dirty only when Redraw asked for one more pass. Answers whether it was
  // dirty, read in the same step, so a change that comes meanwhile is counted.
  bool SetClean() {
    return mDirty.exchange(mRedraw.exchange(false, std::memory_order_relaxed),
                           std::memory_order_relaxed);
  }

  // Opens the value prompt for the parameter (see IGraphics::PromptUserInput)
  // over the control, or over pTextRect.
  void PromptUserInput();
  void PromptUserInput(const IRECT* pTextRect);

 protected:
  // Stores a normalised value, limited to 0..1.
  void SetValue(double value);
  // Replaces the drawing area (and the mouse area with it); for constructors
  // of derived kinds.
  void SetRECT(const IRECT& rect);
  // The parameter's display text for the control's value, with a blank and
  // the label when withLabel is set and the label is not empty; empty
  // without a parameter. Read through the control's own value: the
  // parameter's value belongs to the threads holding the plug-in mutex, and
  // drawing does not take it.
  std::string ParamDisplayText(bool withLabel) const;
  // A rectangle given relative to the control's current top-left corner, in
  // surface pixels; lets parts of a control follow SetPosition.
  IRECT Relative(const IRECT& offset) const;
  // The inverse: rect as an offset from the current top-left corner.
  IRECT OffsetOf(const IRECT& rect) const;

  IPlugBase* mPlug;
  int mParamIdx;
  IChannelBlend mBlend;

 private:
  static std::uint64_t Pack(int left, int top);
  int Left() const;
  int Top() const;

  // Left in the high half, top in the low half, so a move is one store and a
  // reader never sees a corner half moved.
  std::atomic<std::uint64_t> mPosition;
  int mWidth = 0;
  int mHeight = 0;
  IRECT mTargetOffset;

  std::atomic<double> mValue{0.0};
  std::atomic<double> mDefaultValue{-1.0};
  std::atomic<bool> mDirty{true};
  std::atomic<bool> mRedraw{false};
  std::atomic<bool> mHide{false};
  std::atomic<bool> mGrayed{false};
};
