/*
 * Implements the editor test kit. ScriptedDialogs record each question and answer it before
 * returning, using the answers set beforehand. Helper functions make a per-test folder, count open
 * files and write frame strips as PNG files. EditorFixture writes four strips into its folder and
 * points a 200 × 100 surface at that folder and at the scripted dialogs.
 */
#include "EditorTestKit.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "platform/graphics/PngFile.h"

// The record covers only the latest menu. Separators show as "-", and done is called before this
// returns.
void ScriptedDialogs::ShowPopupMenu(const IPopupMenu& menu, const IRECT& anchor, MenuDone done) {
  ++mMenus;
  mMenuAnchor = anchor;
  mMenuTexts.clear();
  mMenuChecks.clear();
  for (int i = 0; i < menu.GetNItems(); ++i) {
    mMenuTexts.push_back(menu.GetItem(i)->GetIsSeparator() ? "-" : menu.GetItemText(i));
    mMenuChecks.push_back(menu.IsItemChecked(i));
  }
  done(mMenuChoice);
}

void ScriptedDialogs::PromptForText(const IRECT& area, const std::string& text,
                                    const IText& /*style*/, TextDone done) {
  ++mTextPrompts;
  mTextArea = area;
  mTextShown = text;
  // Whether an answer was set is the OK flag, and a cancel passes an empty string.
  done(mTypedText.has_value(), mTypedText.value_or(""));
}

void ScriptedDialogs::PromptForFile(EFileAction action, const std::string& fileName,
                                    const std::string& dir, const std::string& extensions,
                                    FileDone done) {
  ++mFilePrompts;
  mFileAction = action;
  mFileNameShown = fileName;
  mDirShown = dir;
  mExtensions = extensions;
  done(mChosenPath.has_value(), mChosenPath.value_or(""));
}

std::string TestFolder() {
  const std::string folder = TempFile("img");
  // A failing mkdir, for example because the folder already exists, is ignored.
  mkdir(folder.c_str(), 0700);
  return folder;
}

// The count includes "." and ".." and the descriptor opendir itself holds, so only differences
// between counts mean anything. It is 0 when /proc/self/fd cannot be opened.
int OpenFileCount() {
  int count = 0;
  if (DIR* pDir = opendir("/proc/self/fd")) {
    while (readdir(pDir)) ++count;
    closedir(pDir);
  }
  return count;
}

void WriteStrip(const std::string& folder, const char* name, int frameW, int frameH, int frames,
                FrameColor color) {
  // Frame k occupies rows k × frameH through (k + 1) × frameH - 1: knob.png is 20 × 4000.
  gfx::Surface strip(frameW, frameH * frames);
  for (int frame = 0; frame < frames; ++frame) {
    for (int y = 0; y < frameH; ++y) {
      for (int x = 0; x < frameW; ++x) strip.SetPixel(x, frame * frameH + y, color(frame));
    }
  }
  ASSERT_TRUE(gfx::PngFile::Write(strip, folder + "/" + name));
}

gfx::Color FrameNumberColor(int frame) { return gfx::Color::FromArgb(255, frame, 0, 0); }

std::string SourceImages() { return std::string(AXEBENCH_SOURCE_DIR) + "/resources/img"; }

// Members are built in declaration order, so plug exists before the surface takes its address, and
// folder is set before the body writes the strips.
EditorFixture::EditorFixture()
    : pGraphics(new IGraphics(&plug, 200, 100, 0)), folder(TestFolder()) {
  WriteStrip(folder, "knob.png", 20, 40, 100, FrameNumberColor);
  WriteStrip(folder, "switch.png", 10, 10, 2, FrameNumberColor);
  WriteStrip(folder, "red.png", 10, 10, 1,
             [](int) { return gfx::Color::FromArgb(255, 255, 0, 0); });
  WriteStrip(folder, "blue.png", 10, 10, 1,
             [](int) { return gfx::Color::FromArgb(255, 0, 0, 255); });
  // Knob() and the other loaders name "resources/img/..." while the strips sit directly in folder;
  // the lookup in this path finds them.
  pGraphics->SetResourcePath(folder);
  pGraphics->SetPlatformDialogs(&dialogs);
}

// If Attach was never called the fixture still owns the surface.
EditorFixture::~EditorFixture() {
  // Once attached, the plug-in deletes the surface.
  if (plug.GetGUI() != pGraphics) delete pGraphics;
}

void EditorFixture::Click(int x, int y, IMouseMod mod) {
  pGraphics->OnMouseDown(x, y, &mod);
  pGraphics->OnMouseUp(x, y, &mod);
}

// Moves go in steps of at most step pixels, with the last one shortened: dy -30 with step 4 gives
// seven moves of 4 and one of 2. A dy of 0 sends no drag at all.
void EditorFixture::DragVertically(int x, int y, int dy, IMouseMod mod, int step) {
  pGraphics->OnMouseDown(x, y, &mod);
  const int direction = dy < 0 ? -1 : 1;
  int moved = 0;
  while (moved != dy) {
    const int next = direction * std::min(std::abs(dy - moved), step);
    moved += next;
    pGraphics->OnMouseDrag(x, y + moved, &mod);
  }
  pGraphics->OnMouseUp(x, y + moved, &mod);
}
