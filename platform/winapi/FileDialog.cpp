/*
 * Builds the open and save dialog from an OPENFILENAMEA and drives it. Build reads the filter's
 * first pair into a description and extension list, makes a FileBrowser and this behaviour, and
 * hands a layout to DialogBuilder; Run waits on ModalLoop and copies the chosen path into the
 * caller's buffer, while Open runs modelessly and reports through onEnd. Handle routes OK, Cancel,
 * list and edit notifications: list clicks fill the name or enter folders, OK acts on the
 * browser's Verdict, and Accept checks the buffer size, calls mOnChosen and ends with IDOK.
 * mTyped, mGrowing and mGrownTo follow the typing so that a folder typed over the name never
 * becomes mName.
 */
#include "platform/winapi/FileDialog.h"

#include <cstring>
#include <memory>
#include <sstream>

#include "platform/winapi/CommonControls.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/DialogBuilder.h"
#include "platform/winapi/Look.h"
#include "platform/winapi/MessageBoxDialog.h"
#include "platform/winapi/ModalLoop.h"
#include "platform/winapi/ModelessRun.h"
#include "platform/winapi/WinBase.h"
#include "platform/winapi/WinUser.h"

namespace winapi {

namespace {

// A filter's pattern ("*.fxp;*.fxb") as the browser takes it ("fxp fxb");
// "*" and "*.*" let every file through.
std::string ExtensionsOf(const char* pattern) {
  std::string extensions;
  std::istringstream parts(pattern);
  for (std::string part; std::getline(parts, part, ';');) {
    // Parts not starting with "*.", such as "*", and "*.*" itself are skipped; a pattern made only
    // of them gives an empty string.
    if (part.rfind("*.", 0) != 0 || part == "*.*") continue;
    if (!extensions.empty()) extensions += ' ';
    extensions += part.substr(2);
  }
  return extensions;
}

std::string FilePart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TextOf(HWND window) {
  const auto length = static_cast<size_t>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
  // One byte more than the length leaves room for the terminator GetWindowTextA writes; the resize
  // then drops it.
  std::string text(length + 1, '\0');
  GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  text.resize(length);
  return text;
}

ControlLayout MakeControl(const char* className, const std::string& text, int id, const RECT& rect,
                          DWORD style) {
  return ControlLayout{className, text, id, rect, WS_CHILD | WS_VISIBLE | style, 0};
}

// The keys for the list that a user types while the name has the keyboard.
bool ListKey(WPARAM key) {
  return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
}

}  // namespace

DialogLayout FileDialog::Layout(const OPENFILENAMEA& request, FileBrowser::Action action,
                                const std::string& description) {
  DialogLayout layout;
  layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  const char* title = action == FileBrowser::kSave ? "Save As" : "Open";
  layout.caption = request.lpstrTitle ? request.lpstrTitle : title;
  layout.font = Look::MenuFont();
  layout.clientWidth = kWidth;
  layout.clientHeight = kHeight;
  layout.controls = {
      MakeControl(WC_STATICA, "", kPath, kPathRect, SS_NOPREFIX | SS_PATHELLIPSIS),
      MakeControl(WC_LISTBOXA, "", kList, kListRect, LBS_NOTIFY),
      MakeControl(WC_STATICA, "File &name:", IDC_STATIC, kNameLabelRect, SS_LEFT),
      MakeControl(WC_EDITA, request.lpstrFile, kName, kNameRect, WS_TABSTOP),
      MakeControl(WC_STATICA, "Files of type: " + description, kFilter, kFilterRect, SS_NOPREFIX),
      MakeControl(WC_STATICA, "", kStatus, kStatusRect, SS_NOPREFIX),
      MakeControl(WC_BUTTONA, "OK", IDOK, kOkRect, WS_TABSTOP | BS_DEFPUSHBUTTON),
      MakeControl(WC_BUTTONA, "Cancel", IDCANCEL, kCancelRect, WS_TABSTOP | BS_PUSHBUTTON),
  };
  // Centred on the owner, or on the screen.
  RECT area{};
  if (!GetWindowRect(request.hwndOwner, &area)) area = Desktop::Instance().Screen();
  // The centre is the midpoint less half the dialog: for an owner spanning left 100 to right 900,
  // x is (100 + 900 - 480) / 2 = 260.
  layout.position = DialogBuilder::PositionAt(
      request.hwndOwner,
      POINT{(area.left + area.right - kWidth) / 2, (area.top + area.bottom - kHeight) / 2});
  return layout;
}

HWND FileDialog::Build(const OPENFILENAMEA& request, FileBrowser::Action action,
                       OnChosen onChosen) {
  // Without a buffer there is nowhere to put the answer, so nothing is built.
  if (!request.lpstrFile || request.nMaxFile == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Without a filter the description reads "*" and extensions stay empty, so every file passes.
  std::string description = "*";
  std::string extensions;
  if (request.lpstrFilter && *request.lpstrFilter) {
    description = request.lpstrFilter;
    // Only the first description and pattern pair is read: the description runs to its NUL and the
    // pattern starts just past it.
    extensions = ExtensionsOf(request.lpstrFilter + description.size() + 1);
  }
  const char* folder = request.lpstrInitialDir ? request.lpstrInitialDir : "";
  std::unique_ptr<FileDialog> behavior(
      new FileDialog(request, FileBrowser(action, extensions, folder), std::move(onChosen)));
  return DialogBuilder::Build(Layout(request, action, description), request.hwndOwner,
                              std::move(behavior), 0);
}

BOOL FileDialog::Run(OPENFILENAMEA& request, FileBrowser::Action action) {
  const HWND dialog = Build(request, action, [&request](const std::string& path) {
    // Copies the terminator too; Accept has already refused paths of nMaxFile bytes or more, so
    // this fits.
    std::memcpy(request.lpstrFile, path.c_str(), path.size() + 1);
  });
  return dialog && ModalLoop::Run(dialog) == IDOK ? TRUE : FALSE;
}

HWND FileDialog::Open(const OPENFILENAMEA& request, FileBrowser::Action action, OnEnd onEnd) {
  // Shared because both callbacks hold it and it must outlive this call.
  auto chosen = std::make_shared<std::string>();
  const HWND dialog = Build(request, action, [chosen](const std::string& path) { *chosen = path; });
  const bool started =
      dialog && ModelessRun::Start(dialog, [chosen, onEnd = std::move(onEnd)](INT_PTR result) {
        onEnd(result == IDOK, *chosen);
      });
  return started ? dialog : nullptr;
}

bool FileDialog::PreTranslate(Window& dialog, const MSG& message) {
  const HWND name = GetDlgItem(dialog.Handle(), kName);
  // Only WM_KEYDOWN of Up, Down, Page Up or Page Down aimed at the name edit is sent on; returning
  // true keeps it from the edit.
  if (message.message != WM_KEYDOWN || message.hwnd != name || !ListKey(message.wParam)) {
    return false;
  }
  SendDlgItemMessageA(dialog.Handle(), kList, WM_KEYDOWN, message.wParam, 0);
  return true;
}

// ---- What the user does

LRESULT FileDialog::Handle(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND dialog = window.Handle();
  if (message == WM_INITDIALOG) {
    Fill(dialog);
    // Selecting the whole starting name lets the first keystroke replace it.
    SendDlgItemMessageA(dialog, kName, EM_SETSEL, 0, -1);
    return TRUE;
  }
  if (message != WM_COMMAND) return DialogBehavior::Handle(window, message, wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDOK:
      Ok(dialog);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case kList:
      OnList(dialog, HIWORD(wParam));
      return TRUE;
    case kName:
      if (HIWORD(wParam) == EN_CHANGE) OnNameTyped(dialog);
      return TRUE;
    default:
      return DialogBehavior::Handle(window, message, wParam, lParam);
  }
}

void FileDialog::Fill(HWND dialog) {
  SetDlgItemTextA(dialog, kPath, mBrowser.Folder().c_str());
  SendDlgItemMessageA(dialog, kList, LB_RESETCONTENT, 0, 0);
  for (const FileBrowser::Entry& entry : mBrowser.Entries()) {
    // Folders other than ".." get a trailing slash to stand apart from files; rows are added in
    // browser order, and OnList and Ok index Entries() by the list's selection.
    const std::string text = entry.folder && entry.name != ".." ? entry.name + "/" : entry.name;
    SendDlgItemMessageA(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  Tell(dialog, "");
}

void FileDialog::Tell(HWND dialog, const char* status) { SetDlgItemTextA(dialog, kStatus, status); }

void FileDialog::OnList(HWND dialog, WORD code) {
  const LRESULT index = SendDlgItemMessageA(dialog, kList, LB_GETCURSEL, 0, 0);
  const std::vector<FileBrowser::Entry>& entries = mBrowser.Entries();
  if (index < 0 || index >= static_cast<LRESULT>(entries.size())) return;
  // Copied, because EnterFolder refreshes Entries() and a reference into it would dangle.
  const FileBrowser::Entry entry = entries[index];
  // The name keeps the keyboard, whatever was clicked.
  SetFocus(GetDlgItem(dialog, kName));
  // A single click on a file offers its name and records it in mName; a single click on a folder
  // changes only the focus.
  if (code == LBN_SELCHANGE && !entry.folder) {
    mName = entry.name;
    ShowName(dialog, entry.name);
  } else if (code == LBN_DBLCLK && entry.folder) {
    EnterFolder(dialog, entry.name);
  } else if (code == LBN_DBLCLK) {
    ShowName(dialog, entry.name);
    Ok(dialog);
  }
}

void FileDialog::ShowName(HWND dialog, const std::string& name) {
  // mShowingName makes OnNameTyped ignore the EN_CHANGE this text change sends; the tracking state
  // is then reset so later typing grows from the shown name.
  mShowingName = true;
  SetDlgItemTextA(dialog, kName, name.c_str());
  mShowingName = false;
  mTyped = name;
  mGrownTo = name;
  mGrowing = true;
}

void FileDialog::OnNameTyped(HWND dialog) {
  if (mShowingName) return;
  const std::string text = TextOf(GetDlgItem(dialog, kName));
  // grows holds when the new text starts with the previous one: "abc" after "ab" grows, "ab" after
  // "abc" does not.
  const bool grows = text.compare(0, mTyped.size(), mTyped) == 0;
  // The first shrink after growing keeps the longest text reached: typing "song", then backspacing
  // to "so", leaves mGrownTo "song".
  if (mGrowing && !grows) mGrownTo = mTyped;
  // Taking a slip back is no new start, and neither is a folder's name
  // corrected on its way: only what the user cleared away is a name.
  const bool anew = text.empty() || (!mTyped.empty() && text[0] != mTyped[0]);
  if (anew) {
    // Clearing "song" then sets mName to "song", but clearing "docs", a sub-folder, leaves mName
    // as it was.
    if (CanBeName(mGrownTo)) mName = mGrownTo;
    mGrownTo.clear();
  }
  mGrowing = grows || anew;
  mTyped = text;
}

bool FileDialog::CanBeName(const std::string& text) const {
  const bool blank = text.find_first_not_of(" \t") == std::string::npos;
  // A name with a slash is a path, not a file name, so it is never kept.
  return !blank && text.find('/') == std::string::npos && !mBrowser.NamesFolder(text);
}

void FileDialog::EnterFolder(HWND dialog, const std::string& name) {
  // On failure the list and path stay as they were; only the status line changes.
  if (!mBrowser.Open(name)) {
    Tell(dialog, "Folder cannot be read.");
    return;
  }
  Fill(dialog);
}

void FileDialog::Ok(HWND dialog) {
  const std::string name = TextOf(GetDlgItem(dialog, kName));
  const LRESULT selected = SendDlgItemMessageA(dialog, kList, LB_GETCURSEL, 0, 0);
  const std::vector<FileBrowser::Entry>& entries = mBrowser.Entries();
  // An empty name with a folder selected enters that folder rather than asking for a file name.
  if (name.empty() && selected >= 0 && selected < static_cast<LRESULT>(entries.size()) &&
      entries[selected].folder) {
    EnterFolder(dialog, entries[selected].name);
    return;
  }
  const FileBrowser::Decision decision = mBrowser.Choose(name);
  // mName takes whatever was tried unless it named a folder, so entering a typed folder keeps the
  // earlier file name to show again.
  if (decision.verdict != FileBrowser::Verdict::kEnteredFolder) mName = name;
  switch (decision.verdict) {
    case FileBrowser::Verdict::kAccept:
      Accept(dialog, decision.path);
      break;
    case FileBrowser::Verdict::kAskOverwrite:
      AcceptAfterAsking(dialog, decision.path);
      break;
    case FileBrowser::Verdict::kEnteredFolder:
      Fill(dialog);
      // The edit gets mName back, all selected, in place of the folder name the user typed.
      ShowName(dialog, mName);
      SendDlgItemMessageA(dialog, kName, EM_SETSEL, 0, -1);
      break;
    case FileBrowser::Verdict::kNotFound:
      Tell(dialog,
           mBrowser.Purpose() == FileBrowser::kOpen ? "File not found." : "Folder not found.");
      break;
    case FileBrowser::Verdict::kNoName:
      Tell(dialog, "Type a file name.");
      break;
  }
}

void FileDialog::AcceptAfterAsking(HWND dialog, const std::string& path) {
  if (!(mFlags & OFN_OVERWRITEPROMPT)) {
    Accept(dialog, path);
    return;
  }
  const std::string question = "\"" + FilePart(path) + "\" already exists.\nOverwrite it?";
  // The question is owned by the dialog: should the dialog go first, the
  // question goes with it and answers nothing.
  MessageBoxDialog::Open(dialog, question, "Overwrite File", MB_YESNO | MB_DEFBUTTON2,
                         [this, dialog, path](int answer) {
                           if (answer == IDYES) Accept(dialog, path);
                         });
}

void FileDialog::Accept(HWND dialog, const std::string& path) {
  // The buffer needs room for the terminator, so with nMaxFile 260 a path may have at most 259
  // characters.
  if (path.size() >= mMaxFile) {
    Tell(dialog, "The path is too long.");
    return;
  }
  // Runs before EndDialog, so the path is stored before Run or the modeless end callback sees
  // IDOK.
  if (mOnChosen) mOnChosen(path);
  EndDialog(dialog, IDOK);
}

}  // namespace winapi

BOOL GetOpenFileNameA(LPOPENFILENAMEA request) {
  return request ? winapi::FileDialog::Run(*request, winapi::FileBrowser::kOpen) : FALSE;
}

BOOL GetSaveFileNameA(LPOPENFILENAMEA request) {
  return request ? winapi::FileDialog::Run(*request, winapi::FileBrowser::kSave) : FALSE;
}
