/*
 * Runs a modal open or save prompt on top of a FileBrowser that holds the current folder, its
 * entries and the rules for choosing a path. Run opens the window and blocks in RunModal until
 * Close records the outcome and calls Finish. Clicks, keys and the wheel move the list selection,
 * its scroll row mTop and the name field. Ok and Take pass the typed name to the browser, whose
 * verdict closes the prompt, enters a folder, asks before overwriting or shows a status line.
 * While mAsking is set, only the overwrite question receives events.
 */
#include "platform/framework/editor/FileDialogWindow.h"

#include <algorithm>

#include "platform/framework/editor/DialogLook.h"

namespace {

using Look = DialogLook;

// The layout, in window pixels.
constexpr gfx::Rect kPathRect{8, 8, 472, 28};
// The list is kListRows rows of kRowHeight pixels, so its bottom edge follows kListRows.
constexpr gfx::Rect kListRect{8, 34, 472, 34 + FileDialogWindow::kListRows * Look::kRowHeight};
constexpr gfx::Rect kNameLabelRect{8, 282, 86, 304};
constexpr gfx::Rect kNameRect{88, 282, 472, 304};
constexpr gfx::Rect kFilterRect{8, 308, 472, 328};
constexpr gfx::Rect kStatusRect{8, 338, 288, 364};
constexpr gfx::Rect kOkRect{296, 338, 380, 364};
constexpr gfx::Rect kCancelRect{388, 338, 472, 364};
constexpr gfx::Rect kQuestionRect{60, 116, 420, 256};
constexpr gfx::Rect kYesRect{150, 214, 230, 240};
constexpr gfx::Rect kNoRect{250, 214, 330, 240};
constexpr int kWheelRows = 3;

// The right and bottom edges count as outside.
bool Inside(const gfx::Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Only '/' is treated as a separator here.
std::string FilePart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

FileDialogWindow::FileDialogWindow(EFileAction action, const std::string& fileName,
                                   const std::string& folder, const std::string& extensions,
                                   int centreX, int centreY, unsigned long transientFor, Idle idle)
    : ModalWindow(std::move(idle)),
      mBrowser(action, extensions, folder),
      mName(fileName, true),
      mCentreX(centreX),
      mCentreY(centreY),
      mTransientFor(transientFor) {}

bool FileDialogWindow::Run(std::string* pPath) {
  gfx::WindowOptions options;
  options.kind = gfx::WindowOptions::Kind::kDialog;
  options.transientFor = mTransientFor;
  options.width = kWidth;
  options.height = kHeight;
  // Centred on the given point, but never placed above or left of the screen origin.
  options.x = std::max(0, mCentreX - kWidth / 2);
  options.y = std::max(0, mCentreY - kHeight / 2);
  options.title = mBrowser.Action() == kFileSave ? "Save File" : "Open File";
  if (!Open(options)) return false;
  // Cleared before the loop, so only a Close(true, ...) during this run makes Run return true and
  // write *pPath.
  mAccepted = false;
  RunModal();
  if (mAccepted && pPath) *pPath = mPath;
  return mAccepted;
}

void FileDialogWindow::Close(bool accepted, const std::string& path) {
  mAccepted = accepted;
  mPath = path;
  Finish();
}

// ---- Actions

void FileDialogWindow::Ok() {
  const std::vector<FileBrowser::Entry>& entries = mBrowser.Entries();
  // With no typed name, OK on a selected folder opens that folder instead of asking the browser.
  if (mName.Text().empty() && mSelected >= 0 && entries[mSelected].folder) {
    EnterFolder(entries[mSelected].name);
    return;
  }
  const FileBrowser::Decision decision = mBrowser.Choose(mName.Text());
  mStatus.clear();
  switch (decision.verdict) {
    case FileBrowser::Verdict::kAccept:
      Close(true, decision.path);
      return;
    case FileBrowser::Verdict::kAskOverwrite:
      mAsking = true;
      mAskPath = decision.path;
      break;
    // The browser moved into the folder the name gave, so the selection, scroll and name start
    // afresh.
    case FileBrowser::Verdict::kEnteredFolder:
      mSelected = -1;
      mTop = 0;
      mName.SetText("");
      break;
    case FileBrowser::Verdict::kNotFound:
      // The message depends on the action: a missing file for open, a missing folder for save.
      mStatus = mBrowser.Action() == kFileOpen ? "File not found." : "Folder not found.";
      break;
    case FileBrowser::Verdict::kNoName:
      mStatus = "Type a file name.";
      break;
  }
  // Accept returns above; every other verdict redraws.
  Invalidate();
}

void FileDialogWindow::EnterFolder(const std::string& name) {
  if (mBrowser.Open(name)) {
    mSelected = -1;
    mTop = 0;
    mStatus.clear();
  } else {
    mStatus = "Folder cannot be read.";
  }
  Invalidate();
}

void FileDialogWindow::Take(const FileBrowser::Entry& entry) {
  if (entry.folder) {
    EnterFolder(entry.name);
  } else {
    mName.SetText(entry.name);
    Ok();
  }
}

void FileDialogWindow::Select(int index) {
  const int count = static_cast<int>(mBrowser.Entries().size());
  if (count == 0) return;
  // Out-of-range indexes are clamped, so Up with no selection (-1) picks row 0 and Page Down past
  // the end picks the last entry.
  mSelected = std::clamp(index, 0, count - 1);
  const FileBrowser::Entry& entry = mBrowser.Entries()[mSelected];
  // Only a file fills the name field; selecting a folder leaves the typed name as it was.
  if (!entry.folder) mName.SetText(entry.name);
  if (mSelected < mTop) mTop = mSelected;
  // Keeps the selection in view: if kListRows were 10, selecting index 10 from mTop 0 would set
  // mTop to 1.
  if (mSelected >= mTop + kListRows) mTop = mSelected - kListRows + 1;
  Invalidate();
}

int FileDialogWindow::RowAt(int x, int y) const {
  if (!Inside(kListRect, x, y)) return -1;
  // Rows below the last entry give -1, as do points outside the list.
  const int row = mTop + (y - kListRect.top) / Look::kRowHeight;
  return row < static_cast<int>(mBrowser.Entries().size()) ? row : -1;
}

// ---- Events

void FileDialogWindow::OnEvent(const gfx::WindowEvent& event) {
  using Kind = gfx::WindowEvent::Kind;
  // Closing the window cancels the prompt even while the overwrite question is shown.
  if (event.kind == Kind::kCloseRequest) {
    Close(false);
    return;
  }
  if (mAsking) {
    OnQuestion(event);
    return;
  }
  switch (event.kind) {
    case Kind::kButtonDown:
    case Kind::kDoubleClick:
      if (event.left) OnPress(event.x, event.y, event.kind == Kind::kDoubleClick);
      break;
    case Kind::kWheel:
      if (Inside(kListRect, event.x, event.y)) {
        const int count = static_cast<int>(mBrowser.Entries().size());
        // Each wheel step moves three rows, up for positive steps. mTop stays between 0 and count
        // - kListRows, so a list shorter than the view never scrolls.
        mTop = std::clamp(mTop - event.wheel * kWheelRows, 0, std::max(0, count - kListRows));
        Invalidate();
      }
      break;
    case Kind::kKeyDown:
      OnKey(event);
      break;
    default:
      break;
  }
}

void FileDialogWindow::OnPress(int x, int y, bool doubleClick) {
  if (Inside(kOkRect, x, y)) {
    Ok();
  } else if (Inside(kCancelRect, x, y)) {
    Close(false);
  } else if (const int row = RowAt(x, y); row >= 0) {
    Select(row);
    if (doubleClick) Take(mBrowser.Entries()[row]);
  }
}

void FileDialogWindow::OnKey(const gfx::WindowEvent& event) {
  switch (event.key) {
    case gfx::Key::kEnter:
      Ok();
      return;
    case gfx::Key::kEscape:
      Close(false);
      return;
    case gfx::Key::kUp:
      Select(mSelected - 1);
      return;
    case gfx::Key::kDown:
      Select(mSelected + 1);
      return;
    case gfx::Key::kPageUp:
      Select(mSelected - kListRows);
      return;
    case gfx::Key::kPageDown:
      Select(mSelected + kListRows);
      return;
    default:
      break;
  }
  // Any other key edits the name; the window redraws only when the field reports a change.
  if (mName.OnKey(event.key, event.text)) Invalidate();
}

void FileDialogWindow::OnQuestion(const gfx::WindowEvent& event) {
  using Kind = gfx::WindowEvent::Kind;
  bool yes = false;
  bool no = false;
  if (event.kind == Kind::kButtonDown && event.left) {
    yes = Inside(kYesRect, event.x, event.y);
    no = Inside(kNoRect, event.x, event.y);
  } else if (event.kind == Kind::kKeyDown) {
    yes = event.text == "y" || event.text == "Y";
    // Enter and Escape both answer no, matching No being drawn as the default button.
    no = event.text == "n" || event.text == "N" || event.key == gfx::Key::kEnter ||
         event.key == gfx::Key::kEscape;
  }
  if (yes) {
    Close(true, mAskPath);
  } else if (no) {
    // No returns to the prompt with the typed name kept.
    mAsking = false;
    Invalidate();
  }
}

// ---- Drawing

void FileDialogWindow::Paint(gfx::Surface& surface) {
  Look::Fill(surface, surface.Bounds(), Look::kBackground);
  Look::Text(surface, Look::ElideLeft(mBrowser.Folder(), kPathRect.Width()), kPathRect,
             Look::kText);
  PaintList(surface);
  Look::Text(surface, "File name:", kNameLabelRect, Look::kText);
  Look::Field(surface, kNameRect, mName, &mNameScroll, Look::DefaultFont(), Look::kField,
              Look::kText, Look::kBorder);
  Look::Text(surface, "Files of type: " + mBrowser.FilterText(), kFilterRect, Look::kText);
  Look::Text(surface, mStatus, kStatusRect, Look::kWarning);
  Look::Button(surface, kOkRect, "OK", true);
  Look::Button(surface, kCancelRect, "Cancel", false);
  // Drawn last so the question covers the prompt beneath it.
  if (mAsking) PaintQuestion(surface);
}

void FileDialogWindow::PaintList(gfx::Surface& surface) {
  Look::Fill(surface, kListRect, Look::kField);
  const std::vector<FileBrowser::Entry>& entries = mBrowser.Entries();
  const int count = static_cast<int>(entries.size());
  for (int row = 0; row < kListRows && mTop + row < count; ++row) {
    const int index = mTop + row;
    const int top = kListRect.top + row * Look::kRowHeight;
    const gfx::Rect rect{kListRect.left + 1, top, kListRect.right - 1, top + Look::kRowHeight};
    const bool selected = index == mSelected;
    if (selected) Look::Fill(surface, rect, Look::kHighlight);
    const FileBrowser::Entry& entry = entries[index];
    const std::string text =
        entry.folder && entry.name != ".." ? entry.name + "/" : entry.name;
    const gfx::Rect textRect{rect.left + 6, rect.top, rect.right - 8, rect.bottom};
    Look::Text(surface, text, textRect, selected ? Look::kHighlightText : Look::kText);
  }
  if (count > kListRows) {
    // A thumb along the right edge shows which part of the list is in view.
    const int height = kListRect.Height();
    // The thumb spans the visible share of the list. With 40 entries, mTop 10 and 10 rows (list
    // height 200), it runs from 50 to 100 pixels below the list top.
    const int thumbTop = kListRect.top + height * mTop / count;
    const int thumbBottom = kListRect.top + height * std::min(count, mTop + kListRows) / count;
    Look::Fill(surface, {kListRect.right - 5, thumbTop, kListRect.right - 1, thumbBottom},
               Look::kBorder);
  }
  Look::Frame(surface, kListRect, Look::kBorder);
}

void FileDialogWindow::PaintQuestion(gfx::Surface& surface) {
  Look::Fill(surface, kQuestionRect, Look::kBackground);
  Look::Frame(surface, kQuestionRect, Look::kHighlight);
  const int left = kQuestionRect.left + Look::kPadding;
  const int right = kQuestionRect.right - Look::kPadding;
  // Only the file part is shown, elided from the left if it is too wide.
  const std::string name = "\"" + FilePart(mAskPath) + "\" already exists.";
  Look::Text(surface, Look::ElideLeft(name, right - left),
             {left, kQuestionRect.top + 16, right, kQuestionRect.top + 36}, Look::kText,
             gfx::TextAlign::kCenter);
  Look::Text(surface, "Overwrite?", {left, kQuestionRect.top + 44, right, kQuestionRect.top + 64},
             Look::kText, gfx::TextAlign::kCenter);
  Look::Button(surface, kYesRect, "Yes", false);
  Look::Button(surface, kNoRect, "No", true);
}
