/*
 * Turns an editor's controls into pixels for an X11 window. A pass does not paint controls
 * directly: their Draw calls are recorded into draw lists, only dirty controls are recorded again,
 * and where a list changed the old and new bounds are recomposed by replaying every list in attach
 * order onto mSurface, with greyed ones faded through mLayer. Draw calls made outside a pass paint
 * at once and are marked for the next pass. Mouse input goes to the topmost visible, ungreyed
 * control inside host edit calls, and a closed window is freed only once event handling has
 * unwound.
 */
#include "platform/framework/editor/IGraphics.h"

#include <poll.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/framework/IParam.h"
#include "platform/framework/IPlugBase.h"
#include "platform/framework/editor/IBitmapControl.h"
#include "platform/framework/editor/ToGraphics.h"
#include "platform/framework/editor/X11Dialogs.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/FillRect.h"
#include "platform/graphics/FontLibrary.h"
#include "platform/graphics/PngFile.h"
#include "platform/graphics/X11Window.h"

namespace {

// A greyed control shows at a quarter of its opacity.
constexpr float kGrayedWeight = 0.25f;

// Near and far map to left and right; any other alignment is centred.
gfx::TextStyle ToTextStyle(const IText& text) {
  gfx::TextStyle style;
  style.font = ToFont(text);
  style.color = ToColor(text.mColor);
  switch (text.mAlign) {
    case IText::kAlignNear:
      style.align = gfx::TextAlign::kLeft;
      break;
    case IText::kAlignFar:
      style.align = gfx::TextAlign::kRight;
      break;
    default:
      style.align = gfx::TextAlign::kCenter;
      break;
  }
  return style;
}

// Function-local statics, built on first use and shared by every surface; the path is read and
// written only under this mutex.
std::mutex& DefaultResourcePathMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& DefaultResourcePath() {
  static std::string path;
  return path;
}

}  // namespace

// An fps of 0 or less takes kDefaultFPS. The default resource path is copied here, so setting it
// later changes only surfaces built afterwards.
IGraphics::IGraphics(IPlugBase* pPlug, int w, int h, int fps)
    : mPlug(pPlug),
      mWidth(w),
      mHeight(h),
      mFPS(fps > 0 ? fps : kDefaultFPS),
      mResourcePath(GetDefaultResourcePath()),
      mSurface(w, h),
      mLayer(w, h),
      mRecorded(mSurface.Bounds()),
      mAtOnce(mSurface.Bounds()) {}

IGraphics::~IGraphics() {
  // The plug-in may be half destroyed already: no edit is ended now.
  mMouseCapture = nullptr;
  CloseWindow();
  // Controls keep handles to the pictures; they go first.
  mControls.clear();
}

void IGraphics::SetDefaultResourcePath(const std::string& folder) {
  std::lock_guard<std::mutex> lock(DefaultResourcePathMutex());
  DefaultResourcePath() = folder;
}

std::string IGraphics::GetDefaultResourcePath() {
  std::lock_guard<std::mutex> lock(DefaultResourcePathMutex());
  return DefaultResourcePath();
}

// ---- Pictures

const IBitmap* IGraphics::FindBitmap(int id) const {
  const auto found = mBitmaps.find(id);
  return found == mBitmaps.end() ? nullptr : &found->second.bitmap;
}

// Without a resource path the name is used as given; with one, only the name's file part is kept,
// so "img/knob.png" under "/res" becomes "/res/knob.png".
std::string IGraphics::ResolveResource(const char* name) const {
  const WDL_String fileName(name);
  if (mResourcePath.empty()) return fileName.Get();
  return mResourcePath + "/" + fileName.GetFilePart();
}

// Pictures are cached by id: a second call with a known id returns the first picture as it was
// loaded, whatever name, frame count or layout it passes.
IBitmap IGraphics::LoadIBitmap(int id, const char* name, int nStates, bool framesAreHorizontal) {
  if (const IBitmap* pLoaded = FindBitmap(id)) return *pLoaded;
  const std::string path = ResolveResource(name);
  std::string error;
  std::optional<gfx::Surface> picture = gfx::PngFile::Read(path, &error);
  if (!picture) {
    std::fprintf(stderr, "IGraphics: picture %d \"%s\" not loaded: %s\n", id, name ? name : "",
                 error.c_str());
    assert(picture && "imgResourceFound");
    // A default surface is stored under the id instead, so the id is not tried again.
    picture.emplace();
  }
  LoadedBitmap& loaded = mBitmaps[id];
  // The pixels live behind a unique_ptr, so the address held in the IBitmap handle does not move
  // when the map changes.
  loaded.pixels = std::make_unique<gfx::Surface>(std::move(*picture));
  loaded.bitmap = IBitmap(loaded.pixels.get(), loaded.pixels->Width(), loaded.pixels->Height(),
                          nStates, framesAreHorizontal);
  return loaded.bitmap;
}

// ---- Controls

int IGraphics::AttachControl(IControl* pControl) {
  // mDrawn runs parallel to mControls: entry i holds control i's last recorded list, grey state
  // and area.
  mControls.emplace_back(pControl);
  mDrawn.push_back(DrawnControl{gfx::DrawList(mSurface.Bounds()), false, IRECT()});
  return NControls() - 1;
}

// The background goes to the front, so it is drawn first and checked last for the mouse, and every
// index handed out earlier grows by one. Clobber blending writes its pixels, alpha included, over
// whatever lay there.
void IGraphics::AttachBackground(int id, const char* name) {
  const IBitmap background = LoadIBitmap(id, name, 1);
  mControls.emplace(mControls.begin(),
                    new IBitmapControl(mPlug, 0, 0, -1, &background, IChannelBlend::kBlendClobber));
  mDrawn.insert(mDrawn.begin(), DrawnControl{gfx::DrawList(mSurface.Bounds()), false, IRECT()});
}

IControl* IGraphics::GetControl(int idx) const {
  // An out-of-range index gives null, which the callers treat as nothing to do.
  return idx >= 0 && idx < NControls() ? mControls[idx].get() : nullptr;
}

void IGraphics::SetControlFromPlug(int idx, double value) {
  if (IControl* pControl = GetControl(idx)) pControl->SetValueFromPlug(value);
}

// A plain value is first normalised through the parameter; an index the plug-in has no parameter
// for is dropped. Every control bound to the parameter gets the value.
void IGraphics::SetParameterFromPlug(int paramIdx, double value, bool normalized) {
  if (!normalized) {
    const IParam* pParam = mPlug ? mPlug->GetParam(paramIdx) : nullptr;
    if (!pParam) return;
    value = pParam->ToNormalized(value);
  }
  for (const auto& pControl : mControls) {
    if (pControl->ParamIdx() == paramIdx) pControl->SetValueFromPlug(value);
  }
}

void IGraphics::SetAllControlsDirty() {
  for (const auto& pControl : mControls) pControl->SetDirty(false);
}

// ---- Drawing

gfx::DrawList& IGraphics::DrawTarget() {
  // Inside a pass, calls land in the control's recording; outside one, mAtOnce is cleared on each
  // call, so it holds just that call.
  if (mRecording) return *mRecording;
  mAtOnce.Clear();
  return mAtOnce;
}

void IGraphics::DrawAtOnce() {
  if (mRecording) return;
  mAtOnce.Draw(mSurface, mSurface.Bounds());
  // Drawn over the controls' picture: the next pass puts it back.
  mDrawnAtOnce.Add(mAtOnce.Bounds());
}

// Clobber fills replace pixels and ignore the weight; otherwise the weight scales alpha with
// rounding, so alpha 200 at weight 0.5 gives 100.
bool IGraphics::FillIRect(const IColor* pColor, const IRECT* pR, const IChannelBlend* pBlend) {
  if (!pColor || !pR || pR->Empty()) return false;
  const IChannelBlend blend = pBlend ? *pBlend : IChannelBlend();
  gfx::DrawList& target = DrawTarget();
  if (blend.mMethod == IChannelBlend::kBlendClobber) {
    target.Fill(ToRect(*pR), ToColor(*pColor), gfx::FillMode::kReplace);
  } else {
    IColor weighted = *pColor;
    weighted.A = static_cast<int>(weighted.A * blend.mWeight + 0.5f);
    target.Fill(ToRect(*pR), ToColor(weighted), gfx::FillMode::kBlend);
  }
  DrawAtOnce();
  return true;
}

bool IGraphics::DrawBitmapArea(const IBitmap* pBitmap, const IRECT* pDest, int srcX, int srcY,
                               const IChannelBlend* pBlend) {
  if (!pBitmap || !pBitmap->mData || !pDest || pDest->Empty()) return false;
  // The source is the same size as the destination and starts at srcX, srcY in the picture.
  const gfx::Rect source{srcX, srcY, srcX + pDest->W(), srcY + pDest->H()};
  const IChannelBlend blend = pBlend ? *pBlend : IChannelBlend();
  gfx::DrawList& target = DrawTarget();
  if (blend.mMethod == IChannelBlend::kBlendClobber) {
    target.Copy(pDest->L, pDest->T, *pBitmap->mData, source);
  } else {
    target.Blend(pDest->L, pDest->T, *pBitmap->mData, source, blend.mWeight);
  }
  DrawAtOnce();
  return true;
}

bool IGraphics::DrawBitmap(const IBitmap* pBitmap, const IRECT* pDest, int frame,
                           const IChannelBlend* pBlend) {
  if (!pBitmap || !pDest) return false;
  const int frameWidth = pBitmap->FrameWidth();
  const int frameHeight = pBitmap->FrameHeight();
  // An out-of-range frame is clamped: frame 7 of a 3-frame strip draws frame 2. For a vertical
  // strip 90 high, frame 2 reads from y = 60 and at most 30 rows.
  const int clamped = std::clamp(frame, 0, pBitmap->N - 1);
  // A frame never spills past its strip into the next one.
  const IRECT dest(pDest->L, pDest->T, pDest->L + std::min(pDest->W(), frameWidth),
                   pDest->T + std::min(pDest->H(), frameHeight));
  const int srcX = pBitmap->mFramesAreHorizontal ? clamped * frameWidth : 0;
  const int srcY = pBitmap->mFramesAreHorizontal ? 0 : clamped * frameHeight;
  return DrawBitmapArea(pBitmap, &dest, srcX, srcY, pBlend);
}

bool IGraphics::DrawIText(const IText* pText, const char* str, const IRECT* pR) {
  // Null or empty text draws nothing and answers false.
  if (!pText || !str || !*str || !pR) return false;
  const gfx::TextStyle style = ToTextStyle(*pText);
  std::shared_ptr<const gfx::TextLine> line =
      gfx::FontLibrary::Shared().LayOutLine(str, style.font);
  if (!line) return false;
  const gfx::TextLine::Origin origin = line->PlaceIn(ToRect(*pR), style.align);
  // The layout is moved into the draw list, which keeps it for later replays.
  DrawTarget().Text(std::move(line), origin, style.color);
  DrawAtOnce();
  return true;
}

IRECT IGraphics::MeasureIText(const IText* pText, const char* str) {
  if (!pText || !str) return IRECT();
  const gfx::FontLibrary::TextSize size =
      gfx::FontLibrary::Shared().Measure(str, ToTextStyle(*pText).font);
  // Only the size counts: the rectangle sits at 0, 0.
  return IRECT(0, 0, size.width, size.height);
}

// ---- Rendering

void IGraphics::RecordControl(int idx) {
  // A hidden control records nothing and its area becomes empty, so its old pixels are repainted
  // away.
  IControl* pControl = mControls[idx].get();
  DrawnControl& drawn = mDrawn[idx];
  const bool hidden = pControl->IsHidden();
  const bool grayed = !hidden && pControl->IsGrayed();
  drawn.rect = hidden ? IRECT() : pControl->GetRECT();
  mRecorded.Clear();
  if (!hidden) {
    mRecording = &mRecorded;
    pControl->Draw(this);
    mRecording = nullptr;
  }
  // An identical list and grey state mean the pixels would not change, so nothing is repainted.
  if (mRecorded == drawn.list && grayed == drawn.grayed) return;
  mRepainted.Add(drawn.list.Bounds());
  // Both the old and the new bounds are repainted, which clears the pixels of a control that moved
  // or shrank.
  mRepainted.Add(mRecorded.Bounds());
  // The swap leaves the old list in mRecorded, where it is cleared at the next recording.
  std::swap(drawn.list, mRecorded);
  drawn.grayed = grayed;
}

void IGraphics::Compose(const gfx::Rect& area) {
  // Each area is rebuilt from nothing: cleared, then every list replayed in attach order, so later
  // controls cover earlier ones.
  gfx::FillRect(mSurface, area, gfx::Color{}, gfx::FillMode::kReplace);
  for (const DrawnControl& drawn : mDrawn) {
    const gfx::Rect part = drawn.list.Bounds().Intersect(area);
    if (part.IsEmpty()) continue;
    if (!drawn.grayed) {
      drawn.list.Draw(mSurface, part);
      continue;
    }
    // Drawn whole onto a clear layer first, so the parts of a control that
    // overlap each other fade together rather than one by one.
    gfx::FillRect(mLayer, part, gfx::Color{}, gfx::FillMode::kReplace);
    drawn.list.Draw(mLayer, part);
    gfx::BlendBlit(mSurface, part.left, part.top, mLayer, part, kGrayedWeight);
  }
}

void IGraphics::Draw() {
  // Areas painted at once since the last pass are recomposed along with the changed controls.
  mRepainted = mDrawnAtOnce;
  mDrawnAtOnce.Clear();
  for (int i = 0; i < NControls(); ++i) {
    // Cleaned before drawing: a change that comes meanwhile stays dirty.
    if (mControls[i]->SetClean()) RecordControl(i);
  }
  for (const gfx::Rect& area : mRepainted.Rects()) Compose(area);
}

void IGraphics::DrawAll() {
  // Every control is recorded again whether it is dirty or not, and the whole surface is
  // recomposed.
  for (int i = 0; i < NControls(); ++i) {
    mControls[i]->SetClean();
    RecordControl(i);
  }
  mDrawnAtOnce.Clear();
  mRepainted.Clear();
  mRepainted.Add(mSurface.Bounds());
  Compose(mSurface.Bounds());
}

IRECT IGraphics::GetDrawnDirtyArea() const {
  // The bounding box of the areas that the last pass repainted.
  const gfx::Rect area = mRepainted.Bounds();
  return IRECT(area.left, area.top, area.right, area.bottom);
}

bool IGraphics::IsDirty(IRECT* pR) {
  bool dirty = false;
  IRECT area;
  for (int i = 0; i < NControls(); ++i) {
    const IControl* pControl = mControls[i].get();
    if (!pControl->IsDirty()) continue;
    dirty = true;
    // Both the area last drawn and the current one count, so a moved control's old place is
    // included. Nothing is cleaned here.
    area = area.Union(mDrawn[i].rect).Union(pControl->GetRECT());
  }
  if (pR) *pR = area;
  return dirty;
}

// ---- Mouse

IControl* IGraphics::ControlAtMouse(int x, int y) const {
  // Searched from the last attached, so the topmost control wins; hidden and greyed controls are
  // passed over.
  for (auto it = mControls.rbegin(); it != mControls.rend(); ++it) {
    const IControl* pControl = it->get();
    if (pControl->IsHidden() || pControl->IsGrayed()) continue;
    if (pControl->GetTargetRECT().Contains(x, y)) return it->get();
  }
  return nullptr;
}

int IGraphics::GetMouseControlIdx(int x, int y) const {
  const IControl* pHit = ControlAtMouse(x, y);
  // -1 when no control is hit.
  for (int i = 0; i < NControls(); ++i) {
    if (mControls[i].get() == pHit) return i;
  }
  return -1;
}

void IGraphics::BeginEdit(IControl* pControl) {
  const int paramIdx = pControl->ParamIdx();
  // Host edit notices go out only when the plug-in has a parameter at the control's index.
  if (mPlug && mPlug->GetParam(paramIdx)) mPlug->BeginInformHostOfParamChange(paramIdx);
}

void IGraphics::EndEdit(IControl* pControl) {
  const int paramIdx = pControl->ParamIdx();
  if (mPlug && mPlug->GetParam(paramIdx)) mPlug->EndInformHostOfParamChange(paramIdx);
}

void IGraphics::OnMouseDown(int x, int y, IMouseMod* pMod) {
  // A press whose release never came ends its edit here.
  if (mMouseCapture) EndEdit(mMouseCapture);
  // The press point becomes the base for drag deltas. A null modifier is replaced by one with
  // nothing set.
  mMouseCapture = ControlAtMouse(x, y);
  mMouseX = x;
  mMouseY = y;
  if (!mMouseCapture) return;
  BeginEdit(mMouseCapture);
  IMouseMod none;
  mMouseCapture->OnMouseDown(x, y, pMod ? pMod : &none);
}

void IGraphics::OnMouseUp(int x, int y, IMouseMod* pMod) {
  IControl* pControl = mMouseCapture;
  // Capture ends before the control hears of the release, and the edit ends after its handler.
  mMouseCapture = nullptr;
  if (!pControl) return;
  IMouseMod none;
  pControl->OnMouseUp(x, y, pMod ? pMod : &none);
  EndEdit(pControl);
}

void IGraphics::OnMouseDrag(int x, int y, IMouseMod* pMod) {
  if (!mMouseCapture) return;
  const int dX = x - mMouseX;
  const int dY = y - mMouseY;
  // Zero movement is dropped; deltas count from the last delivered point.
  if (dX == 0 && dY == 0) return;
  mMouseX = x;
  mMouseY = y;
  IMouseMod none;
  mMouseCapture->OnMouseDrag(x, y, dX, dY, pMod ? pMod : &none);
}

void IGraphics::OnMouseDblClick(int x, int y, IMouseMod* pMod) {
  // Double clicks and wheel steps bypass capture, and each is wrapped in its own edit.
  IControl* pControl = ControlAtMouse(x, y);
  if (!pControl) return;
  BeginEdit(pControl);
  IMouseMod none;
  pControl->OnMouseDblClick(x, y, pMod ? pMod : &none);
  EndEdit(pControl);
}

void IGraphics::OnMouseWheel(int x, int y, IMouseMod* pMod, float d) {
  IControl* pControl = ControlAtMouse(x, y);
  if (!pControl) return;
  BeginEdit(pControl);
  IMouseMod none;
  pControl->OnMouseWheel(x, y, pMod ? pMod : &none, d);
  EndEdit(pControl);
}

// ---- Dialogs

void IGraphics::CreateIPopupMenu(const IPopupMenu& menu, const IRECT* pAreaRect,
                                 MenuChosen chosen) {
  // Without dialogs the answer, null, comes at once.
  IPlatformDialogs* pDialogs = GetPlatformDialogs();
  if (!pDialogs) {
    chosen(nullptr);
    return;
  }
  // The menu is copied into a shared_ptr that the callback keeps, so it outlives this call; the
  // chosen index starts at -1.
  auto shown = std::make_shared<IPopupMenu>(menu);
  shown->SetChosenItemIdx(-1);
  pDialogs->ShowPopupMenu(*shown, pAreaRect ? *pAreaRect : IRECT(),
                          [shown, chosen = std::move(chosen)](int index) {
                            const IPopupMenuItem* pItem = shown->GetItem(index);
                            // An index the menu gives no item for, or a disabled item, answers
                            // null.
                            if (!pItem || !pItem->GetEnabled()) {
                              chosen(nullptr);
                              return;
                            }
                            shown->SetChosenItemIdx(index);
                            chosen(shown.get());
                          });
}

void IGraphics::PromptForFile(const WDL_String& fileName, EFileAction action, const WDL_String& dir,
                              const char* extensions, FileChosen chosen) {
  // Without dialogs, or when the prompt is cancelled or gives an empty path, the answer is an
  // empty name and the folder that was passed in.
  IPlatformDialogs* pDialogs = GetPlatformDialogs();
  if (!pDialogs) {
    chosen(WDL_String(), dir);
    return;
  }
  pDialogs->PromptForFile(action, fileName.Get(), dir.Get(), extensions ? extensions : "",
                          [dir, chosen = std::move(chosen)](bool ok, const std::string& path) {
                            if (!ok || path.empty()) {
                              chosen(WDL_String(), dir);
                              return;
                            }
                            // The folder is the path minus its file part; a path with no folder
                            // part keeps the folder that was passed in.
                            WDL_String folder(path.c_str());
                            folder.RemoveFilePart();
                            chosen(WDL_String(path.c_str()), folder.Empty() ? dir : folder);
                          });
}

void IGraphics::PromptUserInput(IControl* pControl, IParam* pParam, const IRECT* pTextRect) {
  if (!pControl || !pParam) return;
  const IRECT area = pTextRect ? *pTextRect : pControl->GetRECT();
  // Parameters with display texts get a menu of them; all others get text entry.
  if (pParam->NDisplayTexts() > 0) {
    PromptMenuInput(pControl, pParam, area);
  } else {
    PromptTextInput(pControl, pParam, area);
  }
}

void IGraphics::PromptMenuInput(IControl* pControl, IParam* pParam, const IRECT& area) {
  // A display text is checked only when its value equals the current plain value exactly.
  const double current = pParam->FromNormalized(pControl->GetValue());
  IPopupMenu menu;
  for (int i = 0; i < pParam->NDisplayTexts(); ++i) {
    double value = 0.0;
    const char* text = pParam->GetDisplayTextAtIdx(i, &value);
    menu.AddItem(text, -1, value == current ? IPopupMenuItem::kChecked : IPopupMenuItem::kNoFlags);
  }
  // The control and the parameter live as long as the surface, and the
  // answer never comes once the window is closed.
  CreateIPopupMenu(menu, &area, [pControl, pParam](IPopupMenu* pChosen) {
    // A dismissed menu leaves the value untouched.
    if (!pChosen) return;
    double chosen = 0.0;
    pParam->GetDisplayTextAtIdx(pChosen->GetChosenItemIdx(), &chosen);
    pControl->SetValueFromUserInput(pParam->ToNormalized(chosen));
  });
}

void IGraphics::PromptTextInput(IControl* pControl, IParam* pParam, const IRECT& area) {
  IPlatformDialogs* pDialogs = GetPlatformDialogs();
  if (!pDialogs) return;
  // The prompt starts with the current display string and the control's text style, or a default
  // one.
  const std::string current =
      pParam->GetDisplayString(pParam->FromNormalized(pControl->GetValue()));
  const IText* pStyle = pControl->GetTextStyle();
  const IText style = pStyle ? *pStyle : IText();
  pDialogs->PromptForText(area, current, style,
                          [pControl, pParam](bool accepted, const std::string& typed) {
                            double value = 0.0;
                            // Cancelled input, and text the parameter cannot parse, leave the
                            // value untouched.
                            if (!accepted || !pParam->StringToValue(typed.c_str(), &value)) return;
                            pControl->SetValueFromUserInput(pParam->ToNormalized(value));
                          });
}

// ---- Window

void* IGraphics::OpenWindow(void* pParentWnd) {
  // A window that is already open is closed first, so one surface has at most one window.
  CloseWindow();
  gfx::WindowOptions options;
  // The parent arrives as a pointer holding the X window id, and the new window's id goes back the
  // same way.
  options.parent = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(pParentWnd));
  options.width = mWidth;
  options.height = mHeight;
  options.title = mPlug ? mPlug->GetEffectName() : "";
  // The editor takes no keys: they belong to the window it sits in (a
  // host's shortcuts, a program's menu bar).
  options.keyboard = false;
  std::string error;
  mWindow = gfx::X11Window::Open(options, &error);
  if (!mWindow) {
    std::fprintf(stderr, "IGraphics: no editor window: %s\n", error.c_str());
    return nullptr;
  }
  mWindowDialogs = std::make_unique<X11Dialogs>(*mWindow);
  SetPlatformDialogs(mWindowDialogs.get());
  UpdateWaits();
  mWindowHidden = false;
  // Everything is drawn and shown once before the first event or timer.
  DrawAll();
  mWindow->Show(mSurface, mSurface.Bounds());
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(mWindow->Id()));
}

void IGraphics::CloseWindow() {
  if (!mWindow) return;
  // A press whose release the window will never see ends its edit now.
  mReleaseAfterPopup.reset();
  if (mMouseCapture) {
    EndEdit(mMouseCapture);
    mMouseCapture = nullptr;
  }
  if (GetPlatformDialogs() == mWindowDialogs.get()) SetPlatformDialogs(nullptr);
  // Its pop-up goes now, answering nothing; the window itself waits should
  // its events be under way further down the stack.
  mWindowDialogs->Dismiss();
  // Kept in the closed fields rather than freed; FreeClosedWindow frees them once no event
  // handling is under way.
  mClosedDialogs = std::move(mWindowDialogs);
  mClosedWindow = std::move(mWindow);
  // Watching nothing leaves the wait descriptor with no window to report.
  mWaits.Watch({});
  FreeClosedWindow();
}

void IGraphics::FreeClosedWindow() {
  // Counted by OnWindowEvents, whose outermost call frees the window on its way out.
  if (mServingEvents > 0) return;
  mClosedDialogs.reset();
  mClosedWindow.reset();
}

// The descriptor to wait on covers the window's connection and its dialogs' waits.
int IGraphics::GetWindowFd() const { return mWindow ? mWaits.Fd() : -1; }

void IGraphics::OnWindowEvents() {
  if (!mWindow) return;
  ++mServingEvents;
  // Taking the flag here discards any earlier dialog run, so the read after a press sees only what
  // that press started.
  mWindowDialogs->TakeDialogRan();
  mWindow->PollEvents([this](const gfx::WindowEvent& event) {
    // What the user does to the editor while a pop-up is open is dropped,
    // as a modal dialog would have it.
    if (mWindowDialogs && !mWindowDialogs->IsRunning()) OnWindowEvent(event);
  });
  // The pop-ups ride on the same hooks; an answer may close the window.
  if (mWindowDialogs) mWindowDialogs->Serve();
  if (mWindowDialogs && !mWindowDialogs->IsRunning()) EndPressAfterPopup();
  // Back in view: shown now rather than at the next pass.
  if (mWindowHidden && mWindow && mWindow->IsVisible()) RedrawWindow();
  --mServingEvents;
  // The waits are rebuilt after each batch, since the dialogs' needs may have changed.
  UpdateWaits();
  FreeClosedWindow();
}

void IGraphics::EndPressAfterPopup() {
  if (!mReleaseAfterPopup) return;
  const gfx::WindowEvent press = *mReleaseAfterPopup;
  mReleaseAfterPopup.reset();
  // If capture has moved on meanwhile there is nothing to release; otherwise the release goes to
  // the press point with the press's buttons and keys.
  if (!mMouseCapture) return;
  IMouseMod mod(press.left, press.right, press.shift, press.ctrl, press.alt);
  OnMouseUp(press.x, press.y, &mod);
}

void IGraphics::UpdateWaits() {
  if (!mWindow) return;
  // The window's own connection always comes first, and the dialogs add theirs.
  std::vector<int> fds{mWindow->Fd()};
  // Events already read leave no trace on a descriptor; the timer's call
  // takes them.
  mWindowDialogs->CollectWaits(&fds, nullptr);
  mWaits.Watch(fds);
}

void IGraphics::OnWindowEvent(const gfx::WindowEvent& event) {
  using Kind = gfx::WindowEvent::Kind;
  IMouseMod mod(event.left, event.right, event.shift, event.ctrl, event.alt);
  switch (event.kind) {
    case Kind::kButtonDown:
      OnMouseDown(event.x, event.y, &mod);
      // A pop-up opened by the press takes its release; the press ends when
      // the pop-up is gone.
      if (mWindowDialogs && mWindowDialogs->TakeDialogRan() && mMouseCapture) {
        mReleaseAfterPopup = event;
      }
      break;
    case Kind::kButtonUp:
      OnMouseUp(event.x, event.y, &mod);
      break;
    case Kind::kDoubleClick:
      OnMouseDblClick(event.x, event.y, &mod);
      break;
    case Kind::kMotion:
      // Motion with no button held is ignored: only drags reach controls.
      if (event.left || event.right) OnMouseDrag(event.x, event.y, &mod);
      break;
    case Kind::kWheel:
      OnMouseWheel(event.x, event.y, &mod, static_cast<float>(event.wheel));
      break;
    default:
      break;
  }
}

void IGraphics::OnWindowTimer() {
  RedrawWindow();
  // Drawing talks to the X server, and Xlib may read waiting input into its
  // own queue meanwhile. The connection then looks idle to the host's run
  // loop, which would not call OnWindowEvents for that input: take it here.
  OnWindowEvents();
}

void IGraphics::RedrawWindow() {
  if (!mWindow) return;
  // Nobody sees a window that is unmapped or covered whole: nothing is drawn,
  // and what changed meanwhile stays marked until it can be seen again.
  if (!mWindow->IsVisible()) {
    mWindowHidden = true;
    return;
  }
  // Coming back from hidden draws and shows everything, as the changes made meanwhile were not
  // drawn.
  if (mWindowHidden) {
    mWindowHidden = false;
    DrawAll();
    mWindow->Show(mSurface, mSurface.Bounds());
    return;
  }
  // Nothing dirty means nothing to draw; otherwise only the repainted areas are sent to the
  // window.
  if (!IsDirty()) return;
  Draw();
  for (const gfx::Rect& area : mRepainted.Rects()) mWindow->Show(mSurface, area);
}

void IGraphics::RunWindowLoop(const std::function<bool()>& keepRunning) {
  using Clock = std::chrono::steady_clock;
  // At 30 fps the period is 1000 / 30 = 33 ms.
  const auto period = std::chrono::milliseconds(1000 / mFPS);
  auto nextTimer = Clock::now() + period;
  // Runs until the window closes, its close is requested, or keepRunning, when given, answers
  // false.
  while (mWindow && !mWindow->CloseRequested() && (!keepRunning || keepRunning())) {
    // Rounded up: a wait cut to 0 ms would spin through the last
    // millisecond before every pass.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextTimer - Clock::now());
    pollfd waits{GetWindowFd(), POLLIN, 0};
    // Events that Xlib has read already leave no trace on the descriptor.
    if (mWindow->WaitForEvents(0) ||
        poll(&waits, 1, static_cast<int>(std::max<long long>(0, wait.count()))) > 0) {
      OnWindowEvents();
    }
    if (Clock::now() >= nextTimer) {
      OnWindowTimer();
      // When passes fall behind, the next deadline becomes now instead of each missed period being
      // made up one by one.
      nextTimer = std::max(nextTimer + period, Clock::now());
    }
  }
}
