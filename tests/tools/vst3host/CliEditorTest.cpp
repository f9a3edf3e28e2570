// The editor command on a display, with a user at the mouse. Skipped
// without a display.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "tests/conformance/editor/XUser.h"
#include "tests/tools/vst3host/CliProcess.h"

#ifdef AXEBENCH_BUNDLE_PATH

namespace {

// The preset control at the top of the editor opens a pop-up menu.
constexpr int kPresetMenuX = 180;
// These are offsets from the host window's top-left corner; the test adds window.x and window.y to
// them before it clicks.
constexpr int kPresetMenuY = 16;

// A missing or unreadable file gives an empty string, and the tests read that as no screenshot
// written.
std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class CliEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    // Both skips return before the test body runs, so the tests use mUser without checking it for
    // null.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    mUser = XUser::Open();
    if (!mUser) GTEST_SKIP() << "the display has no XTest";
  }

  // The host window the editor command opened since before.
  XUser::Window NewEditorWindow(const std::set<unsigned long>& before) {
    // If WaitFor returns without a match, found keeps its default value, and callers read an id of
    // 0 as no window.
    XUser::Window found;
    XUser::WaitFor([&] {
      for (const XUser::Window& window : mUser->Windows()) {
        // The before set leaves out host windows that already existed. The child count waits until
        // the editor has put its view into the window, not just until the window exists.
        if (window.title == "vst3host editor" && before.count(window.id) == 0 &&
            mUser->ChildCount(window.id) > 0) {
          found = window;
          return true;
        }
      }
      return false;
    });
    return found;
  }

  const std::string mBundle = AXEBENCH_BUNDLE_PATH;
  std::unique_ptr<XUser> mUser;
};

TEST_F(CliEditorTest, EndsOnTimeWhileAPopUpMenuOfTheEditorIsOpen) {
  const std::string screenshot = OutputPath("cli-editor-menu.png");
  // The old screenshot is removed first, so a non-empty file at the end proves that this run wrote
  // it.
  std::remove(screenshot.c_str());
  // This snapshot is taken before the command starts, so NewEditorWindow finds only windows that
  // the command opened.
  const std::set<unsigned long> before = mUser->WindowIds();
  CliProcess editor("editor " + mBundle + " --seconds 5 --screenshot " + screenshot);
  // find returning 0 means the first line begins with "editor open:", which the command prints
  // before the window is looked for.
  ASSERT_EQ(0u, editor.ReadLine().find("editor open:"));
  const XUser::Window window = NewEditorWindow(before);
  ASSERT_NE(0u, window.id) << "no editor window";

  // A second snapshot, taken after the editor is up, keeps the editor window itself from being
  // taken for the pop-up.
  const std::set<unsigned long> beforeMenu = mUser->WindowIds();
  mUser->Click(window.x + kPresetMenuX, window.y + kPresetMenuY);
  ASSERT_NE(0u, mUser->WaitForPopup(beforeMenu).id) << "the preset menu did not open";

  // Nobody closes the menu: it holds no loop of its own, so the command's
  // run loop goes on, ends on time and closes the editor with the menu.
  const CliProcess::Outcome outcome = editor.Finish();
  EXPECT_EQ(0, outcome.status) << outcome.output;
  EXPECT_EQ(std::string::npos, outcome.output.find("time is up with a dialog of the editor open"))
      << outcome.output;
  EXPECT_NE(std::string::npos, outcome.output.find("screenshot: " + screenshot)) << outcome.output;
  EXPECT_FALSE(FileBytes(screenshot).empty());
}

TEST_F(CliEditorTest, ShowsTheProgramOrStateItIsGiven) {
  const std::string state = OutputPath("cli-editor-crunch.bin");
  // The saved state is taken with program 4, so the state case and the program case should both
  // differ from the defaults.
  ASSERT_EQ(0, RunCli("state-save " + mBundle + " " + state + " --program 4").status);
  // Each run lasts half a second, writes a screenshot and returns its bytes, which are empty when
  // no file was written.
  const auto screenshotWith = [&](const std::string& name, const std::string& options) {
    const std::string path = OutputPath("cli-editor-" + name + ".png");
    std::remove(path.c_str());
    const CliProcess::Outcome outcome =
        RunCli("editor " + mBundle + " --seconds 0.5 --screenshot " + path + " " + options);
    EXPECT_EQ(0, outcome.status) << options << "\n" << outcome.output;
    return FileBytes(path);
  };
  const std::string plain = screenshotWith("plain", "");
  ASSERT_FALSE(plain.empty());
  const struct {
    const char* name;
    std::string options;
  } cases[] = {
      {"program", "--program 4"},
      {"state", "--state-in " + state},
  };
  for (const auto& c : cases) {
    const std::string shown = screenshotWith(c.name, c.options);
    EXPECT_FALSE(shown.empty()) << c.options;
    // Raw PNG bytes are compared, so any difference in what was drawn counts as the editor showing
    // something other than the defaults.
    EXPECT_NE(plain, shown) << c.options << ": the editor shows the plain defaults";
  }
}

}  // namespace

#endif
