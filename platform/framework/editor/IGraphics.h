#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/WDL_String.h"
#include "platform/framework/editor/EFileAction.h"
#include "platform/framework/editor/IBitmap.h"
#include "platform/framework/editor/IChannelBlend.h"
#include "platform/framework/editor/IColor.h"
#include "platform/framework/editor/IControl.h"
#include "platform/framework/editor/IMouseMod.h"
#include "platform/framework/editor/IPlatformDialogs.h"
#include "platform/framework/editor/IPopupMenu.h"
#include "platform/framework/editor/IRECT.h"
#include "platform/framework/editor/IText.h"
#include "platform/framework/editor/WaitSet.h"
#include "platform/graphics/DirtyRegion.h"
#include "platform/graphics/DrawList.h"
#include "platform/graphics/Surface.h"
#include "platform/graphics/WindowEvent.h"

class IParam;
class IPlugBase;
class X11Dialogs;
namespace gfx {
class X11Window;
}  // namespace gfx

// The editor surface: an RGBA bitmap of a fixed size, the list of controls
// drawn on it, the pictures they draw, and the mouse and dialog plumbing. It
// runs without a window: Draw renders every control into the bitmap and the
// mouse entry points take events from whoever has them, a window back end or
// a test. The surface owns its controls and pictures.
//
// Threads. Build the control list before IPlugBase::AttachGraphics shares the
// surface; after that it never changes. SetControlFromPlug, SetAllControlsDirty
// and SetParameterFromPlug may run on the audio thread and take no lock.
// Drawing, mouse events and dialogs belong to the GUI thread.
class IGraphics {
 public:
  static constexpr int kDefaultFPS = 25;

  // fps 0 selects kDefaultFPS redraw passes per second.
  IGraphics(IPlugBase* pPlug, int w, int h, int fps = 0);
  virtual ~IGraphics();

  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  IPlugBase* GetPlug() const { return mPlug; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int FPS() const { return mFPS; }

  // The editor window, all on the GUI thread. OpenWindow shows the surface in
  // an X11 window of its size: a child of the window whose XID pParentWnd
  // carries, or a top-level window when it is null. It attaches the window's
  // dialogs, draws everything once and gives the window's XID as a pointer,
  // or null when no window could be made (no display). Opening an open window
  // closes it first; CloseWindow on a closed one does nothing.
  virtual void* OpenWindow(void* pParentWnd);
  virtual void CloseWindow();
  // The run-loop hooks of an open window: the host watches GetWindowFd (one
  // descriptor for the window's X connection and those of its open pop-up;
  // -1 without a window) and calls OnWindowEvents when it is readable, and
  // calls OnWindowTimer FPS() times per second to redraw what changed. A
  // window that nobody can see (unmapped, inside an unmapped window, or
  // covered whole) draws nothing; once it can be seen again it is drawn
  // whole, once. Both do nothing without a window. A pop-up that an event
  // opens (menu, text entry, file prompt) lives on the same hooks: the call
  // that opens it returns at once, the host's loop goes on, and the pop-up's
  // choice is applied when the user makes it. What the user does to the
  // editor while a pop-up is open is dropped. Closing the window dismisses an
  // open pop-up and applies nothing.
  int GetWindowFd() const;
  void OnWindowEvents();
  void OnWindowTimer();
  // A run loop of our own for a program or a test: serves the two hooks until
  // the user closes a top-level window, the window is closed, or keepRunning
  // (when given) answers false.
  void RunWindowLoop(const std::function<bool()>& keepRunning = {});

  // Pictures. Resource files are looked up by the file part of their name
  // ("resources/img/bkg.png" is bkg.png) in the resource folder: the VST3
  // bundle's Contents/Resources, the program's resources folder, the source
  // tree's resources/img for tests. The folder of a new surface is the
  // process-wide default; with none set, names are taken as they stand.
  static void SetDefaultResourcePath(const std::string& folder);
  static std::string GetDefaultResourcePath();
  void SetResourcePath(const std::string& folder) { mResourcePath = folder; }
  const std::string& GetResourcePath() const { return mResourcePath; }
  // Loads a picture of nStates frames once per id; later calls with the id
  // give the same picture whatever the name. A missing or unreadable picture
  // fails the assertion "imgResourceFound" in a debug build; a release build
  // reports it on stderr and gives an empty bitmap (0 × 0) that draws nothing.
  IBitmap LoadIBitmap(int id, const char* name, int nStates = 1, bool framesAreHorizontal = false);

  // Controls. AttachControl appends and answers the index; AttachBackground
  // loads the picture and inserts a bitmap control at 0, 0 as control 0,
  // copied onto the surface without regard to alpha.
  int AttachControl(IControl* pControl);
  void AttachBackground(int id, const char* name);
  int NControls() const { return static_cast<int>(mControls.size()); }
  // Null out of range.
  IControl* GetControl(int idx) const;

  // From the plug-in: hands value to control idx's SetValueFromPlug (an index
  // outside the list is ignored).
  void SetControlFromPlug(int idx, double value);
  // Gives every control bound to paramIdx the value (normalised, or plain to
  // be normalised by the parameter).
  void SetParameterFromPlug(int paramIdx, double value, bool normalized);
  // SetDirty(false) on every control.
  void SetAllControlsDirty();

  // Drawing, for the controls' Draw. Rectangles and colours outside the
  // surface are clipped; an empty rectangle draws nothing.
  // The colour goes over the pixels by its alpha (times the blend weight);
  // kBlendClobber replaces them.
  bool FillIRect(const IColor* pColor, const IRECT* pR, const IChannelBlend* pBlend = nullptr);
  // One frame (0 = the first) of the bitmap, with its top-left at pDest's.
  bool DrawBitmap(const IBitmap* pBitmap, const IRECT* pDest, int frame,
                  const IChannelBlend* pBlend = nullptr);
  // The part of the bitmap of pDest's size from srcX, srcY.
  bool DrawBitmapArea(const IBitmap* pBitmap, const IRECT* pDest, int srcX, int srcY,
                      const IChannelBlend* pBlend = nullptr);
  // One line of text placed by pR and never clipped to it: across by the
  // alignment (near = left edge, far = right edge), down centred between top
  // and bottom; when the bottom lies above the top, hung from the top.
  bool DrawIText(const IText* pText, const char* str, const IRECT* pR);
  // The size the text takes (width, ascent + descent) as a rectangle at 0, 0.
  IRECT MeasureIText(const IText* pText, const char* str);

  // Rendering. What each control drew is kept from pass to pass. Draw brings
  // the surface up to date: the controls marked for redrawing draw again,
  // and only where a picture changed is the surface repainted, so a dirty
  // control that draws what it drew before costs next to nothing. DrawAll
  // has every control draw again and repaints the whole surface. Either way
  // the surface then shows every visible control in list order over
  // transparent black, a greyed one at a quarter of its opacity, a hidden
  // one not at all, and the controls are marked drawn. IsDirty answers
  // whether some control needs a redraw; *pR (when given) covers those
  // controls where they are now and where they were last drawn.
  // GetDrawnDirtyArea covers what the latest Draw or DrawAll repainted.
  void Draw();
  void DrawAll();
  IRECT GetDrawnDirtyArea() const;
  bool IsDirty(IRECT* pR = nullptr);
  const gfx::Surface& GetDrawBitmap() const { return mSurface; }

  // Mouse events in surface pixels. A press, a double click and a wheel step
  // go to the topmost control whose mouse area holds the point and that is
  // neither hidden nor greyed; drags and the release go to the control that
  // took the press. Around each edit the host hears begin and end: from press
  // to release, and around a double click or a wheel step.
  void OnMouseDown(int x, int y, IMouseMod* pMod);
  void OnMouseUp(int x, int y, IMouseMod* pMod);
  void OnMouseDrag(int x, int y, IMouseMod* pMod);
  void OnMouseDblClick(int x, int y, IMouseMod* pMod);
  void OnMouseWheel(int x, int y, IMouseMod* pMod, float d);
  // The index of the control a press at x, y would go to, or -1.
  int GetMouseControlIdx(int x, int y) const;

  // Dialogs, through the attached IPlatformDialogs (not owned; null while no
  // editor window is open).
  void SetPlatformDialogs(IPlatformDialogs* pDialogs) { mDialogs.store(pDialogs); }
  IPlatformDialogs* GetPlatformDialogs() const { return mDialogs.load(); }
  // The answers of the pop-ups, applied when the user gives them; never
  // after the window closed.
  using MenuChosen = std::function<void(IPopupMenu* pChosen)>;
  using FileChosen = std::function<void(const WDL_String& fileName, const WDL_String& dir)>;
  // Shows menu at the bottom-left of pAreaRect; chosen gets a copy of menu
  // with its chosen item set, or null when dismissed, when the choice is not
  // a selectable item, or (at once) when no dialogs are attached.
  void CreateIPopupMenu(const IPopupMenu& menu, const IRECT* pAreaRect, MenuChosen chosen);
  // The file prompt with fileName filled in, opened in dir. On OK chosen
  // gets the chosen full path and its folder; on cancel, or (at once)
  // without dialogs, an empty name and dir as it was.
  void PromptForFile(const WDL_String& fileName, EFileAction action, const WDL_String& dir,
                     const char* extensions, FileChosen chosen);
  // Prompts for pControl's parameter over pTextRect: a parameter with display
  // texts pops up a menu of them (the current one checked), any other opens
  // the text entry with its display text, read back with
  // IParam::StringToValue. An accepted value reaches the control through
  // SetValueFromUserInput; a cancel or an unreadable text changes nothing.
  void PromptUserInput(IControl* pControl, IParam* pParam, const IRECT* pTextRect);

 private:
  const IBitmap* FindBitmap(int id) const;
  std::string ResolveResource(const char* name) const;
  // Where the drawing calls go: the list of the control that is drawing,
  // or, outside a control's Draw, a list drawn onto the surface at once.
  gfx::DrawList& DrawTarget();
  void DrawAtOnce();
  void RecordControl(int idx);
  void Compose(const gfx::Rect& area);
  IControl* ControlAtMouse(int x, int y) const;
  void BeginEdit(IControl* pControl);
  void EndEdit(IControl* pControl);
  void PromptMenuInput(IControl* pControl, IParam* pParam, const IRECT& area);
  void PromptTextInput(IControl* pControl, IParam* pParam, const IRECT& area);
  void OnWindowEvent(const gfx::WindowEvent& event);
  // Ends the press that opened a pop-up, once the pop-up is gone.
  void EndPressAfterPopup();
  // Watches what the host must watch now: the window and its pop-ups.
  void UpdateWaits();
  // Draws what is dirty and shows it in the window.
  void RedrawWindow();
  void FreeClosedWindow();

  IPlugBase* mPlug;
  int mWidth;
  int mHeight;
  int mFPS;
  std::string mResourcePath;

  std::vector<std::unique_ptr<IControl>> mControls;
  struct LoadedBitmap {
    std::unique_ptr<gfx::Surface> pixels;
    IBitmap bitmap;
  };
  std::map<int, LoadedBitmap> mBitmaps;

  gfx::Surface mSurface;
  // What a greyed control draws on before it goes onto the surface faded.
  gfx::Surface mLayer;
  // What each control drew in the latest pass and where it stood, by index;
  // GUI thread only.
  struct DrawnControl {
    gfx::DrawList list;
    bool grayed = false;
    IRECT rect;
  };
  std::vector<DrawnControl> mDrawn;
  // A control's new drawing, before it is compared with its last.
  gfx::DrawList mRecorded;
  // Where drawing calls go while a control draws; null outside a pass.
  gfx::DrawList* mRecording = nullptr;
  // Drawing calls made outside a pass, and where they went over the
  // controls' picture (the next pass puts it back).
  gfx::DrawList mAtOnce;
  gfx::DirtyRegion mDrawnAtOnce;
  // What the latest pass repainted.
  gfx::DirtyRegion mRepainted;
  // The window could not be seen at the latest pass: nothing was drawn.
  bool mWindowHidden = false;

  IControl* mMouseCapture = nullptr;
  int mMouseX = 0;
  int mMouseY = 0;
  std::atomic<IPlatformDialogs*> mDialogs{nullptr};

  // The open editor window and its dialogs; null while closed.
  std::unique_ptr<gfx::X11Window> mWindow;
  std::unique_ptr<X11Dialogs> mWindowDialogs;
  WaitSet mWaits;
  // A window closed while its events were served (from a pop-up's answer,
  // say), kept until that is over.
  std::unique_ptr<gfx::X11Window> mClosedWindow;
  std::unique_ptr<X11Dialogs> mClosedDialogs;
  int mServingEvents = 0;
  // The release of a press that opened a pop-up, which the pop-up took: the
  // press's edit ends once the pop-up has answered, so that the host hears
  // the answer inside it.
  std::optional<gfx::WindowEvent> mReleaseAfterPopup;
};
