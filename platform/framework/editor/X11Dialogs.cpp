#include "platform/framework/editor/X11Dialogs.h"

#include <sstream>
#include <vector>

#include "platform/framework/editor/ToGraphics.h"
#include "platform/graphics/X11Window.h"
#include "platform/winapi/InPlaceEdit.h"
#include "platform/winapi/NativeHost.h"
#include "platform/winapi/Windows.h"

namespace {

// How often the editor is served while a dialog is open: its redraw rate.
constexpr UINT kIdleMs = 40;

// Room for the path the file dialog answers: the longest a path may be.
constexpr size_t kPathBuffer = 4096;

// A thread timer calls a plain function; it finds the idle of the dialog
// open on its thread here.
thread_local const X11Dialogs::Idle* tIdle = nullptr;

void CALLBACK RunIdle(HWND /*window*/, UINT /*message*/, UINT_PTR /*timer*/, DWORD /*time*/) {
  if (tIdle && *tIdle) (*tIdle)();
}

// An editor area in screen pixels.
gfx::Rect OnScreen(const gfx::X11Window& editor, const IRECT& area) {
  int left = 0;
  int top = 0;
  editor.ToScreen(area.L, area.T, &left, &top);
  return gfx::Rect{left, top, left + area.W(), top + area.H()};
}

// A menu item's text shows as it is: an '&' is no mnemonic.
std::string WithoutMnemonics(const char* text) {
  std::string escaped;
  for (const char* p = text; *p; ++p) {
    escaped += *p;
    if (*p == '&') escaped += '&';
  }
  return escaped;
}

// The file dialog's filter for extensions ("fxp fxb"): one pair of the
// patterns described as they are ("*.fxp *.fxb") and joined ("*.fxp;*.fxb");
// empty, for every file, without extensions.
std::string FilterOf(const std::string& extensions) {
  std::string description;
  std::string patterns;
  std::istringstream words(extensions);
  for (std::string word; words >> word;) {
    if (word[0] == '.') word.erase(0, 1);
    if (word.empty()) continue;
    description += (description.empty() ? "*." : " *.") + word;
    patterns += (patterns.empty() ? "*." : ";*.") + word;
  }
  if (patterns.empty()) return "";
  // Each string ends in a NUL, the list in another: c_str() adds the last.
  return description + '\0' + patterns + '\0';
}

UINT FlagsOf(const IPopupMenuItem& item) {
  if (item.GetIsSeparator()) return MF_SEPARATOR;
  UINT flags = MF_STRING;
  if (item.GetChecked()) flags |= MF_CHECKED;
  if (item.GetFlags() & IPopupMenuItem::kDisabled) flags |= MF_GRAYED;
  // A title reads as a heading: bold, in the text's colour, not to be chosen.
  if (item.GetIsTitle()) flags |= MF_DISABLED | MF_DEFAULT;
  return flags;
}

}  // namespace

// What every dialog of the editor needs around it: the layer on the
// editor's display, the editor's pointer handed over (the press that opened
// the dialog holds it, and a pop-up needs it to see clicks elsewhere), the
// editor served by a timer of the dialog's loop, and the window that owns
// the dialog.
class X11Dialogs::Session {
 public:
  explicit Session(X11Dialogs& dialogs) : mDialogs(dialogs), mOuterIdle(tIdle) {
    mAttached = !winapi::X11DisplayAttached() && winapi::AttachX11Display();
    mDialogs.mEditor.ReleasePointer();
    mDialogs.mDialogRan = true;
    mDialogs.mRunning = true;
    tIdle = &mDialogs.mIdle;
    mTimer = SetTimer(nullptr, 0, kIdleMs, &RunIdle);
    mOwner = winapi::WindowOfNative(mDialogs.mEditor.TopLevelId());
    // Served once as the dialog opens, so that a quick user finds it drawn.
    RunIdle(nullptr, WM_TIMER, mTimer, 0);
  }
  ~Session() {
    KillTimer(nullptr, mTimer);
    tIdle = mOuterIdle;
    mDialogs.mRunning = false;
    if (mAttached) winapi::DetachX11Display();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Null when the layer cannot be shown on the display.
  HWND Owner() const { return mOwner; }

 private:
  X11Dialogs& mDialogs;
  const Idle* mOuterIdle;
  bool mAttached = false;
  UINT_PTR mTimer = 0;
  HWND mOwner = nullptr;
};

X11Dialogs::X11Dialogs(gfx::X11Window& editor, Idle idle)
    : mEditor(editor), mIdle(std::move(idle)) {}

bool X11Dialogs::TakeDialogRan() {
  const bool ran = mDialogRan;
  mDialogRan = false;
  return ran;
}

int X11Dialogs::ShowPopupMenu(const IPopupMenu& menu, const IRECT& anchor) {
  const Session session(*this);
  if (!session.Owner()) return -1;
  const HMENU handle = CreatePopupMenu();
  for (int i = 0; i < menu.GetNItems(); ++i) {
    const IPopupMenuItem& item = *menu.GetItem(i);
    AppendMenuA(handle, FlagsOf(item), static_cast<UINT_PTR>(i + 1),
                WithoutMnemonics(item.GetText()).c_str());
  }
  const gfx::Rect place = OnScreen(mEditor, anchor);
  TPMPARAMS params{sizeof(TPMPARAMS), RECT{place.left, place.top, place.right, place.bottom}};
  const BOOL chosen = TrackPopupMenuEx(
      handle,
      TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
      place.left, place.bottom, session.Owner(), &params);
  DestroyMenu(handle);
  return static_cast<int>(chosen) - 1;
}

bool X11Dialogs::PromptForText(const IRECT& area, const std::string& text, const IText& style,
                               std::string* pText) {
  const Session session(*this);
  if (!session.Owner()) return false;
  const gfx::Rect place = OnScreen(mEditor, area);
  const winapi::InPlaceEditLook look{ToFont(style), ToColor(style.mTextEntryBGColor),
                                     ToColor(style.mTextEntryFGColor)};
  return winapi::EditInPlace(
      session.Owner(), RECT{place.left, place.top, place.right, place.bottom}, text, look, pText);
}

bool X11Dialogs::PromptForFile(EFileAction action, const std::string& fileName,
                               const std::string& dir, const std::string& extensions,
                               std::string* pPath) {
  const Session session(*this);
  if (!session.Owner()) return false;
  std::vector<char> file(kPathBuffer, '\0');
  fileName.copy(file.data(), file.size() - 1);
  const std::string filter = FilterOf(extensions);
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = session.Owner();
  request.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  request.lpstrFile = file.data();
  request.nMaxFile = static_cast<DWORD>(file.size());
  request.lpstrInitialDir = dir.c_str();
  if (action == kFileSave) {
    request.lpstrTitle = "Save File";
    request.Flags = OFN_OVERWRITEPROMPT;
  } else {
    request.lpstrTitle = "Open File";
    request.Flags = OFN_FILEMUSTEXIST;
  }
  const BOOL chosen = action == kFileSave ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request);
  if (chosen && pPath) *pPath = file.data();
  return chosen;
}
