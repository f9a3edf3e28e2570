// The editor's pop-ups inside a host: the host's own loop goes on while one
// is open, the user's choice applies when it is made, and closing the editor
// dismisses the pop-up and applies nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "tests/conformance/editor/EditorFixture.h"

using namespace Steinberg;

namespace {

// Where things are on the editor.
constexpr int kPresetMenu[2] = {180, 16};
constexpr int kPresetBox[4] = {80, 8, 280, 24};
constexpr int kGainKnob[2] = {76, 221};
constexpr int kPowerTubeCaption[2] = {649, 171};
// Rows of a pop-up menu: 20 pixels high below a 4-pixel margin, with a
// 9-pixel separator after the presets.
int RowY(int top, int row) { return top + 4 + row * 20 + 10; }
int PresetRowY(int top, int row) { return RowY(top, row) + (row > kPresets ? 9 - 20 : 0); }
constexpr int kSaveRow = kPresets + 1;

// A timer of the host's own, as a host's clock or meters have one.
class HostTimer : public Linux::ITimerHandler {
 public:
  tresult queryInterface(const TUID, void**) override { return kNoInterface; }
  uint32 addRef() override { return 1; }
  uint32 release() override { return 1; }
  void onTimer() override { ++ticks; }

  std::atomic<int> ticks{0};
};

// A folder of the test's own, gone with everything in it when the test
// ends. Its name is one the keyboard types without a layout surprise.
class ScratchFolder {
 public:
  ScratchFolder() : mPath("/tmp/axebench-popup-" + std::to_string(getpid())) {
    mkdir(mPath.c_str(), 0700);
  }
  ~ScratchFolder() {
    for (const char* name : {"/fresh.fxp", "/taken.fxp"}) std::remove((mPath + name).c_str());
    rmdir(mPath.c_str());
  }
  const std::string& Path() const { return mPath; }

 private:
  std::string mPath;
};

long FileSize(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

class EditorPopupTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(kResultOk, mRunLoop.registerTimer(&mTimer, 10));
    std::ofstream(Taken()) << "x";
  }
  void TearDown() override {
    mRunLoop.unregisterTimer(&mTimer);
    EditorFixture::TearDown();
  }

  std::string Fresh() const { return mFolder.Path() + "/fresh.fxp"; }
  std::string Taken() const { return mFolder.Path() + "/taken.fxp"; }

  // One kind of pop-up: what the user does to open it (answering the
  // pop-up, id 0 when it did not open), what to choose in it, and whether
  // the choice has been applied.
  struct Spot {
    int x, y;
  };
  using Open = std::function<XUser::Window(XUser&)>;
  struct PopupKind {
    const char* name;
    Open open;
    std::function<void(XUser&, const XUser::Window& popup)> choose;
    std::function<bool()> applied;
  };

  bool HasProgram(const std::string& name) {
    const auto names = Plug().ProgramNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  // Screen positions are taken on the main thread, before the user acts.
  std::vector<PopupKind> Kinds() {
    const Spot menu{ScreenX(kPresetMenu[0]), ScreenY(kPresetMenu[1])};
    const Spot gain{ScreenX(kGainKnob[0]), ScreenY(kGainKnob[1])};
    const Spot caption{ScreenX(kPowerTubeCaption[0]), ScreenY(kPowerTubeCaption[1])};
    const double tube = Normalized(kPowerAmpTubeTypeId);
    // An item other than the one checked.
    const int tubeRow = tube == 0.0 ? 1 : 0;
    const std::string folder = mFolder.Path();
    const auto popupAt = [](Spot spot, unsigned int button) {
      return [spot, button](XUser& user) {
        const auto windows = user.WindowIds();
        user.Click(spot.x, spot.y, button);
        return user.WaitForPopup(windows);
      };
    };
    const Open openMenu = popupAt(menu, 1);
    const Open openSaveDialog = [openMenu, menu](XUser& user) {
      const XUser::Window popup = openMenu(user);
      if (popup.id == 0) return popup;
      user.Click(menu.x, PresetRowY(popup.y, kSaveRow));
      return user.WaitForDialog("Save File");
    };
    return {
        {"the preset menu", openMenu,
         [menu](XUser& user, const XUser::Window& popup) {
           const int y = PresetRowY(popup.y, 4);  // "Crunch 800"
           user.MoveTo(menu.x, y - 3);
           user.Click(menu.x, y);
         },
         [this] { return Normalized(kPresetId) == 4.0 / 12.0; }},
        {"a value list", popupAt(caption, 1),
         [caption, tubeRow](XUser& user, const XUser::Window& popup) {
           const int y = RowY(popup.y, tubeRow);
           user.MoveTo(caption.x, y - 3);
           user.Click(caption.x, y);
         },
         [this, tube] { return Normalized(kPowerAmpTubeTypeId) != tube; }},
        {"the text entry", popupAt(gain, 3),
         [](XUser& user, const XUser::Window&) {
           user.Type("7.5");
           user.Key("Return");
         },
         [this] { return std::abs(Normalized(kGainId) - 0.75) < 1e-9; }},
        {"the file dialog", openSaveDialog,
         [folder](XUser& user, const XUser::Window&) {
           user.Type(folder + "/fresh");
           user.Key("Return");
         },
         [this] { return FileSize(Fresh()) > 0 && HasProgram("fresh"); }},
        {"the overwrite question",
         [openSaveDialog, folder](XUser& user) {
           if (openSaveDialog(user).id == 0) return XUser::Window{};
           user.Type(folder + "/taken");
           user.Key("Return");
           return user.WaitForDialog("Overwrite File");
         },
         [](XUser& user, const XUser::Window&) { user.Type("y"); },
         [this] { return FileSize(Taken()) > 1 && HasProgram("taken"); }},
    };
  }

  // Whether a pop-up of the editor is on the screen.
  bool PopupShown() {
    for (const XUser::Window& window : mUser->Windows()) {
      if (window.popup || window.title == "Save File" || window.title == "Overwrite File") {
        return true;
      }
    }
    return false;
  }

  HostTimer mTimer;
  ScratchFolder mFolder;
};

TEST_F(EditorPopupTest, TheHostsTimerGoesOnWhileEachPopUpIsOpenAndTheChoiceApplies) {
  OpenEditor();
  for (const PopupKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    std::atomic<bool> timerWentOn{false};
    const bool applied = WhileUserActs(
        [&](XUser& user) {
          const XUser::Window popup = kind.open(user);
          if (popup.id == 0) return false;
          const int start = mTimer.ticks;
          timerWentOn =
              XUser::WaitFor([&] { return mTimer.ticks >= start + 5; }, std::chrono::seconds(5));
          kind.choose(user, popup);
          return true;
        },
        kind.applied);
    EXPECT_TRUE(timerWentOn) << "the host's timer stood still while the pop-up was open";
    EXPECT_TRUE(applied) << "the choice was not applied";
    EXPECT_TRUE(RunUntil([&] { return !PopupShown(); }));
  }
}

TEST_F(EditorPopupTest, ClosingTheEditorWhileEachPopUpIsOpenDismissesItAndAppliesNothing) {
  constexpr size_t kKinds = 5;
  vst3host::Image firstEditor;
  for (size_t k = 0; k < kKinds; ++k) {
    OpenEditor();
    if (k == 0) firstEditor = Screenshot();
    const PopupKind kind = Kinds().at(k);
    SCOPED_TRACE(kind.name);
    std::atomic<bool> shown{false};
    std::atomic<bool> userDone{false};
    std::thread user([&] {
      auto hands = XUser::Open();
      shown = hands && kind.open(*hands).id != 0;
      userDone = true;
    });
    RunUntil([&] { return userDone.load(); });
    user.join();
    ASSERT_TRUE(shown) << "the pop-up did not open";
    const bool openWhenClosed = PopupShown();
    CloseEditor();
    EXPECT_TRUE(openWhenClosed) << "the pop-up had gone before the editor closed";
    EXPECT_TRUE(RunUntil([&] { return !PopupShown(); })) << "the pop-up outlived the editor";
    EXPECT_FALSE(kind.applied()) << "something was applied";
  }
  // The new editor's preset box shows the current preset, as the first
  // editor's did, though the last pop-up closed was a file dialog's.
  OpenEditor();
  const auto presetShown = [&](const vst3host::Image& shot) {
    return !AreaDiffers(firstEditor, shot, kPresetBox[0], kPresetBox[1], kPresetBox[2],
                        kPresetBox[3]);
  };
  EXPECT_TRUE(presetShown(RunUntilShown(presetShown))) << "the preset box shows no preset";
  // Pop-ups open again in a new editor.
  const PopupKind menu = Kinds().front();
  EXPECT_TRUE(WhileUserActs(
      [&](XUser& user) {
        const XUser::Window popup = menu.open(user);
        if (popup.id == 0) return false;
        menu.choose(user, popup);
        return true;
      },
      menu.applied));
}

}  // namespace
