#include "platform/framework/editor/X11Dialogs.h"

#include <sstream>
#include <vector>

#include "platform/framework/editor/ToGraphics.h"
#include "platform/graphics/X11Window.h"
#include "platform/winapi/FileDialog.h"
#include "platform/winapi/InPlaceEdit.h"
#include "platform/winapi/NativeHost.h"
#include "platform/winapi/PopupMenuTracker.h"
#include "platform/winapi/Windows.h"

namespace {

// Room for the path the file dialog answers: the longest a path may be.
constexpr size_t kPathBuffer = 4096;

// The layer as the pop-ups of every editor of the process share it inside a
// host: whether they put it on the display, how many are open, and how deep
// the host's calls into it are. It comes off the display only once no
// pop-up is open and no call is under way, never from inside its own
// dispatching.
struct HostedLayer {
  bool attached = false;
  int open = 0;
  int serving = 0;
};
HostedLayer gLayer;

void DetachIfIdle() {
  if (!gLayer.attached || gLayer.open > 0 || gLayer.serving > 0) return;
  gLayer.attached = false;
  winapi::DetachX11Display();
}

// An editor area in screen pixels.
gfx::Rect OnScreen(const gfx::X11Window& editor, const IRECT& area) {
  int left = 0;
  int top = 0;
  editor.ToScreen(area.L, area.T, &left, &top);
  return gfx::Rect{left, top, left + area.W(), top + area.H()};
}

RECT ToRECT(const gfx::Rect& rect) { return RECT{rect.left, rect.top, rect.right, rect.bottom}; }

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

X11Dialogs::X11Dialogs(gfx::X11Window& editor) : mEditor(editor) {}

X11Dialogs::~X11Dialogs() {
  Dismiss();
  DetachIfIdle();
}

bool X11Dialogs::TakeDialogRan() {
  const bool ran = mDialogRan;
  mDialogRan = false;
  return ran;
}

// ---- The pop-ups' life

HWND X11Dialogs::Begin() {
  if (mPopup) return nullptr;
  if (!winapi::X11DisplayAttached() && winapi::AttachX11Display()) gLayer.attached = true;
  const HWND owner = winapi::WindowOfNative(mEditor.TopLevelId());
  if (!owner) {
    DetachIfIdle();
    return nullptr;
  }
  mEditor.ReleasePointer();
  mDialogRan = true;
  return owner;
}

bool X11Dialogs::Opened(HWND popup) {
  if (!popup) {
    Ended();
    return false;
  }
  mPopup = popup;
  ++gLayer.open;
  return true;
}

void X11Dialogs::Ended() {
  if (mPopup) --gLayer.open;
  mPopup = nullptr;
  mToken.reset();
  if (mMenu) DestroyMenu(mMenu);
  mMenu = nullptr;
  DetachIfIdle();
}

std::weak_ptr<char> X11Dialogs::NewToken() {
  mToken = std::make_shared<char>();
  return mToken;
}

void X11Dialogs::Dismiss() {
  if (!mPopup) return;
  // The pop-up goes first, then the menu it shows.
  const HWND popup = mPopup;
  mToken.reset();
  DestroyWindow(popup);
  Ended();
}

void X11Dialogs::CollectWaits(std::vector<int>* pFds, bool* pReady) const {
  if (!gLayer.attached) return;
  bool ready = false;
  const std::vector<int> fds = winapi::MessageLoopDescriptors(&ready);
  if (pFds) pFds->insert(pFds->end(), fds.begin(), fds.end());
  if (pReady) *pReady = *pReady || ready;
}

void X11Dialogs::Serve() {
  // A program that runs the layer serves it from its own loop, which may be
  // what calls here.
  if (!gLayer.attached) return;
  ++gLayer.serving;
  winapi::ServeMessagesWithoutWaiting();
  --gLayer.serving;
  // This object may be gone: a continuation may have closed the editor.
  DetachIfIdle();
}

// ---- The pop-ups

void X11Dialogs::ShowPopupMenu(const IPopupMenu& menu, const IRECT& anchor, MenuDone done) {
  const HWND owner = menu.GetNItems() > 0 ? Begin() : nullptr;
  if (!owner) {
    done(-1);
    return;
  }
  mMenu = CreatePopupMenu();
  for (int i = 0; i < menu.GetNItems(); ++i) {
    const IPopupMenuItem& item = *menu.GetItem(i);
    AppendMenuA(mMenu, FlagsOf(item), static_cast<UINT_PTR>(i + 1),
                WithoutMnemonics(item.GetText()).c_str());
  }
  winapi::PopupMenuTracker::Request request;
  request.menu = mMenu;
  request.anchor = ToRECT(OnScreen(mEditor, anchor));
  request.minWidth = anchor.W();
  request.rightButton = true;
  const std::weak_ptr<char> token = NewToken();
  const HWND popup = winapi::PopupMenuTracker::Open(request, [this, token, done](UINT id) {
    if (token.expired()) return;
    Ended();
    done(static_cast<int>(id) - 1);
  });
  if (!Opened(popup)) done(-1);
}

void X11Dialogs::PromptForText(const IRECT& area, const std::string& text, const IText& style,
                               TextDone done) {
  const HWND owner = Begin();
  if (!owner) {
    done(false, "");
    return;
  }
  const winapi::InPlaceEditLook look{ToFont(style), ToColor(style.mTextEntryBGColor),
                                     ToColor(style.mTextEntryFGColor)};
  const std::weak_ptr<char> token = NewToken();
  const HWND popup =
      winapi::StartEditInPlace(owner, ToRECT(OnScreen(mEditor, area)), text, look,
                               [this, token, done](bool accepted, const std::string& typed) {
                                 if (token.expired()) return;
                                 Ended();
                                 done(accepted, typed);
                               });
  if (!Opened(popup)) done(false, "");
}

void X11Dialogs::PromptForFile(EFileAction action, const std::string& fileName,
                               const std::string& dir, const std::string& extensions,
                               FileDone done) {
  const HWND owner = Begin();
  if (!owner) {
    done(false, "");
    return;
  }
  std::vector<char> file(kPathBuffer, '\0');
  fileName.copy(file.data(), file.size() - 1);
  const std::string filter = FilterOf(extensions);
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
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
  const std::weak_ptr<char> token = NewToken();
  const HWND popup = winapi::FileDialog::Open(
      request, action == kFileSave ? winapi::FileBrowser::kSave : winapi::FileBrowser::kOpen,
      [this, token, done](bool chosen, const std::string& path) {
        if (token.expired()) return;
        Ended();
        done(chosen, path);
      });
  if (!Opened(popup)) done(false, "");
}
