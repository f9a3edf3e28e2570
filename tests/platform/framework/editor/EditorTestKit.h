#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TestPlug.h"
#include "platform/framework/editor/IGraphics.h"
#include "platform/framework/editor/IPlatformDialogs.h"
#include "platform/graphics/Color.h"

inline void PrintTo(const IRECT& r, std::ostream* out) {
  *out << "IRECT(" << r.L << ", " << r.T << ", " << r.R << ", " << r.B << ")";
}

namespace gfx {
inline void PrintTo(const Color& c, std::ostream* out) {
  *out << "argb(" << int(c.a) << ", " << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
}  // namespace gfx

// The test plug-in, also recording the host's view of every edit in order:
// "begin 2", "perform 2", "end 2".
class EditorPlug : public TestPlug {
 public:
  void BeginInformHostOfParamChange(int idx) override { Record("begin", idx); }
  void InformHostOfParamChange(int idx, double normalizedValue) override {
    TestPlug::InformHostOfParamChange(idx, normalizedValue);
    Record("perform", idx);
  }
  void EndInformHostOfParamChange(int idx) override { Record("end", idx); }

  double Normalized(int idx) const { return GetParam(idx)->GetNormalized(); }

  std::vector<std::string> mEdits;

 private:
  void Record(const char* what, int idx) { mEdits.push_back(what + (" " + std::to_string(idx))); }
};

// Dialogs that answer from a script, at once, and remember what they were
// asked.
class ScriptedDialogs : public IPlatformDialogs {
 public:
  void ShowPopupMenu(const IPopupMenu& menu, const IRECT& anchor, MenuDone done) override;
  void PromptForText(const IRECT& area, const std::string& text, const IText& style,
                     TextDone done) override;
  void PromptForFile(EFileAction action, const std::string& fileName, const std::string& dir,
                     const std::string& extensions, FileDone done) override;

  // Answers: the menu item to choose (-1 dismisses), the text typed and the
  // path chosen (none cancels).
  int mMenuChoice = -1;
  std::optional<std::string> mTypedText;
  std::optional<std::string> mChosenPath;

  // Questions.
  int mMenus = 0;
  std::vector<std::string> mMenuTexts;
  std::vector<bool> mMenuChecks;
  IRECT mMenuAnchor;
  int mTextPrompts = 0;
  IRECT mTextArea;
  std::string mTextShown;
  int mFilePrompts = 0;
  EFileAction mFileAction = kFileOpen;
  std::string mFileNameShown;
  std::string mDirShown;
  std::string mExtensions;
};

// A folder of its own for the running test, for pictures it writes.
std::string TestFolder();

// Writes a vertical strip of frames of frameW × frameH as name in folder;
// every pixel of frame k has colour color(k).
using FrameColor = gfx::Color (*)(int frame);
// How many files the process has open: a window or a dialog that leaves a
// display connection behind shows here.
int OpenFileCount();

void WriteStrip(const std::string& folder, const char* name, int frameW, int frameH, int frames,
                FrameColor color);
// Opaque, with red = the frame number: a pixel tells which frame was drawn.
gfx::Color FrameNumberColor(int frame);

// The source tree's editor pictures.
std::string SourceImages();

// A surface of the test plug-in with its pictures in a fresh test folder:
// "knob.png" (100 frames of 20 × 40), "switch.png" (2 frames of 10 × 10),
// "red.png" and "blue.png" (opaque, 10 × 10).
struct EditorFixture {
  EditorFixture();
  ~EditorFixture();
  EditorFixture(const EditorFixture&) = delete;
  EditorFixture& operator=(const EditorFixture&) = delete;

  IBitmap Knob() { return pGraphics->LoadIBitmap(1, "resources/img/knob.png", 100); }
  IBitmap Switch() { return pGraphics->LoadIBitmap(2, "resources/img/switch.png", 2); }
  IBitmap Red() { return pGraphics->LoadIBitmap(3, "resources/img/red.png"); }
  IBitmap Blue() { return pGraphics->LoadIBitmap(4, "resources/img/blue.png"); }

  // Hands the surface to the plug-in (which then owns it).
  void Attach() { plug.AttachGraphics(pGraphics); }
  void Click(int x, int y, IMouseMod mod = IMouseMod(true));
  // Press at x, y, move by dy in steps of step pixels, release.
  void DragVertically(int x, int y, int dy, IMouseMod mod = IMouseMod(true), int step = 4);

  EditorPlug plug;
  IGraphics* pGraphics;
  ScriptedDialogs dialogs;
  std::string folder;
};
