/*
 * Keeps each control's corner, value and flags in atomics, read and written with relaxed order.
 * The corner is one packed 64-bit word, the size stays in plain fields, and the mouse area is kept
 * as an offset from the corner so that SetPosition carries it along. Values from the plug-in only
 * mark the control for redrawing; values from the user also reach the plug-in through
 * SetDirty(true).
 */
#include "platform/framework/editor/IControl.h"

#include <algorithm>

#include "platform/framework/editor/IGraphics.h"
#include "platform/framework/IPlugBase.h"

IControl::IControl(IPlugBase* pPlug, const IRECT* pR, int paramIdx, IChannelBlend blendMethod)
    : mPlug(pPlug), mParamIdx(paramIdx), mBlend(blendMethod), mPosition(0) {
  SetRECT(pR ? *pR : IRECT());
}

std::uint64_t IControl::Pack(int left, int top) {
  // Each half goes through uint32 first, so a negative coordinate keeps its own 32 bits: left -1
  // and top 2 pack to 0xFFFFFFFF00000002.
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(left)) << 32 |
         static_cast<std::uint32_t>(top);
}

int IControl::Left() const {
  // The cast back to int32 restores the sign that Pack kept in the bits.
  return static_cast<std::int32_t>(mPosition.load(std::memory_order_relaxed) >> 32);
}

int IControl::Top() const {
  return static_cast<std::int32_t>(mPosition.load(std::memory_order_relaxed) & 0xFFFFFFFFu);
}

IRECT IControl::GetRECT() const {
  // One load serves both halves, so left and top always come from the same move.
  const std::uint64_t position = mPosition.load(std::memory_order_relaxed);
  const int left = static_cast<std::int32_t>(position >> 32);
  const int top = static_cast<std::int32_t>(position & 0xFFFFFFFFu);
  return IRECT(left, top, left + mWidth, top + mHeight);
}

IRECT IControl::GetTargetRECT() const { return Relative(mTargetOffset); }

IRECT IControl::Relative(const IRECT& offset) const {
  const std::uint64_t position = mPosition.load(std::memory_order_relaxed);
  return offset.Shifted(static_cast<std::int32_t>(position >> 32),
                        static_cast<std::int32_t>(position & 0xFFFFFFFFu));
}

IRECT IControl::OffsetOf(const IRECT& rect) const { return rect.Shifted(-Left(), -Top()); }

void IControl::SetRECT(const IRECT& rect) {
  mPosition.store(Pack(rect.L, rect.T), std::memory_order_relaxed);
  mWidth = rect.W();
  mHeight = rect.H();
  // Taken after the store, so the offset is relative to the new corner: for rect (10, 20, 50, 40)
  // it is (0, 0, 40, 20).
  mTargetOffset = OffsetOf(rect);
}

void IControl::SetTargetArea(const IRECT& targetRect) { mTargetOffset = OffsetOf(targetRect); }

void IControl::SetPosition(int left, int top) {
  mPosition.store(Pack(left, top), std::memory_order_relaxed);
  SetDirty(false);
}

void IControl::Hide(bool hide) {
  mHide.store(hide, std::memory_order_relaxed);
  SetDirty(false);
}

void IControl::GrayOut(bool gray) {
  mGrayed.store(gray, std::memory_order_relaxed);
  SetDirty(false);
}

void IControl::SetValue(double value) {
  mValue.store(std::clamp(value, 0.0, 1.0), std::memory_order_relaxed);
}

void IControl::SetValueFromPlug(double value) {
  const double limited = std::clamp(value, 0.0, 1.0);
  double unset = -1.0;
  // Only the first value replaces the -1 default. On a later call the exchange fails and writes
  // the stored default (0 or more) into unset, so unset < 0 holds only on the first call.
  mDefaultValue.compare_exchange_strong(unset, limited, std::memory_order_relaxed);
  // The first value always redraws, even one equal to the starting 0.0.
  if (mValue.exchange(limited, std::memory_order_relaxed) != limited || unset < 0.0) {
    SetDirty(false);
    Redraw();
  }
}

void IControl::SetValueFromUserInput(double value) {
  SetValue(value);
  SetDirty(true);
  Redraw();
}

void IControl::SetDirty(bool pushParamToPlug) {
  mDirty.store(true, std::memory_order_relaxed);
  if (pushParamToPlug && mPlug && mParamIdx >= 0) {
    mPlug->SetParameterFromGUI(mParamIdx, GetValue());
  }
}

std::string IControl::ParamDisplayText(bool withLabel) const {
  const IParam* pParam = mPlug ? mPlug->GetParam(mParamIdx) : nullptr;
  if (!pParam) return std::string();
  std::string text = pParam->GetDisplayString(pParam->FromNormalized(GetValue()));
  const char* label = pParam->GetLabel();
  if (withLabel && label[0] != '\0') {
    text += ' ';
    text += label;
  }
  return text;
}

void IControl::OnMouseDown(int /*x*/, int /*y*/, IMouseMod* pMod) {
  if (pMod && pMod->R) PromptUserInput();
}

void IControl::PromptUserInput() {
  const IRECT area = GetRECT();
  PromptUserInput(&area);
}

void IControl::PromptUserInput(const IRECT* pTextRect) {
  if (!mPlug || mParamIdx < 0) return;
  IGraphics* pGraphics = mPlug->GetGUI();
  IParam* pParam = mPlug->GetParam(mParamIdx);
  if (!pGraphics || !pParam) return;
  pGraphics->PromptUserInput(this, pParam, pTextRect);
}
