// The editor in a host's window, used with the mouse and keyboard.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "tests/conformance/editor/EditorFixture.h"
#include "tests/conformance/kit/AudioSyncingHost.h"
#include "tests/conformance/kit/LockHoldingHost.h"
#include "tests/conformance/kit/SampleChecks.h"

using namespace Steinberg;
using vst3host::HostEdit;
using vst3host::Image;

namespace {

// Where things are on the editor.
constexpr int kAmpSwitch[4] = {575, 85, 617, 127};
constexpr int kGainKnob[4] = {47, 192, 105, 250};
constexpr int kPresetMenu[4] = {80, 8, 280, 24};
// The pop-up menu drops from the preset control's bottom-left corner; its
// items are 20 pixels high below a 4-pixel margin, with a 9-pixel separator
// after the 13 presets.
constexpr int kMenuItemX = 80 + 60;
int MenuItemY(int item) {
  const int top = 24 + 4 + item * 20 + (item > kPresets ? 9 - 20 : 0);
  return top + 10;
}
constexpr int kSaveItem = kPresets + 1;
constexpr int kLoadItem = kPresets + 2;

// A folder of the test's own, gone with everything in it when the test
// ends, however it ends. Its name is one the keyboard types without a
// layout surprise.
class ScratchFolder {
 public:
  ScratchFolder() : mPath("/tmp/axebench-editor-" + std::to_string(getpid())) {
    mkdir(mPath.c_str(), 0700);
  }
  ~ScratchFolder() {
    if (DIR* pDir = opendir(mPath.c_str())) {
      while (dirent* pEntry = readdir(pDir)) std::remove((mPath + "/" + pEntry->d_name).c_str());
      closedir(pDir);
    }
    rmdir(mPath.c_str());
  }
  const std::string& Path() const { return mPath; }

 private:
  std::string mPath;
};

int OpenFileCount() {
  int count = 0;
  if (DIR* pDir = opendir("/proc/self/fd")) {
    while (readdir(pDir)) ++count;
    closedir(pDir);
  }
  return count;
}

class EditorWindowTest : public EditorFixture {
 protected:
  bool EditedWithBeginAndEnd(Vst::ParamID id) {
    return mContext.Count(HostEdit::Kind::kBegin, id) > 0 &&
           mContext.Count(HostEdit::Kind::kPerform, id) > 0 &&
           mContext.Count(HostEdit::Kind::kEnd, id) > 0;
  }

  // The user's part, on the user's thread: opens the preset menu and clicks
  // one of its items. Screen positions are taken before, on the main thread.
  struct MenuSpot {
    int controlX, controlY, itemX;
  };
  MenuSpot PresetMenuSpot() {
    return {ScreenX((kPresetMenu[0] + kPresetMenu[2]) / 2),
            ScreenY((kPresetMenu[1] + kPresetMenu[3]) / 2), ScreenX(kMenuItemX)};
  }
  static bool ChooseMenuItem(XUser& user, const MenuSpot& spot, int itemY) {
    const auto windows = user.WindowIds();
    user.Click(spot.controlX, spot.controlY);
    if (user.WaitForPopup(windows).id == 0) return false;
    user.MoveTo(spot.itemX, itemY - 3);
    user.Click(spot.itemX, itemY);
    return true;
  }
  // Then types the file name into the dialog the item opened.
  static bool ChooseFileItem(XUser& user, const MenuSpot& spot, int itemY, const char* dialog,
                             const std::string& name) {
    if (!ChooseMenuItem(user, spot, itemY) || user.WaitForDialog(dialog).id == 0) return false;
    user.Type(name);
    user.Key("Return");
    return true;
  }
};

TEST_F(EditorWindowTest, OpensAsAChildOfTheHostWindowAndDrawsItself) {
  OpenEditor();
  EXPECT_EQ(728, mEditor->Size().getWidth());
  EXPECT_EQ(609, mEditor->Size().getHeight());
  EXPECT_EQ(1, mUser->ChildCount(mEditor->Window().Id()));
  const Image shot = Screenshot();
  int black = 0;
  for (int y = 0; y < shot.Height(); y += 4) {
    for (int x = 0; x < shot.Width(); x += 4) black += shot.Pixel(x, y) == Image::Rgb{0, 0, 0};
  }
  EXPECT_LT(black, shot.Width() * shot.Height() / 16 / 10) << "most of the editor is drawn";
  EXPECT_GT(mRunLoop.TimerCount(), 0) << "the editor redraws on the host's timer";
  EXPECT_GT(mRunLoop.EventHandlerCount(), 0) << "and reads its X connection through the run loop";
}

TEST_F(EditorWindowTest, ClickingTheAmpSwitchTogglesAmpSimulation) {
  OpenEditor();
  const Image on = Screenshot();
  mUser->Click(ScreenX((kAmpSwitch[0] + kAmpSwitch[2]) / 2),
               ScreenY((kAmpSwitch[1] + kAmpSwitch[3]) / 2));
  ASSERT_TRUE(RunUntil([&] { return Normalized(kAmpSimulationId) == 0.0; }));
  EXPECT_TRUE(EditedWithBeginAndEnd(kAmpSimulationId));
  auto switchChanged = [&](const Image& shot) {
    return AreaDiffers(on, shot, kAmpSwitch[0], kAmpSwitch[1], kAmpSwitch[2], kAmpSwitch[3]);
  };
  const Image off = RunUntilShown(switchChanged);
  EXPECT_TRUE(switchChanged(off)) << "the switch shows its other frame";
  EXPECT_FALSE(AreaDiffers(on, off, kGainKnob[0], kGainKnob[1], kGainKnob[2], kGainKnob[3]));

  mUser->Click(ScreenX(596), ScreenY(106) + 1);
  ASSERT_TRUE(RunUntil([&] { return Normalized(kAmpSimulationId) == 1.0; }));
}

TEST_F(EditorWindowTest, DraggingTheGainKnobUpwardRaisesGain) {
  OpenEditor();
  const Image before = Screenshot();
  const int x = ScreenX((kGainKnob[0] + kGainKnob[2]) / 2);
  const int y = ScreenY((kGainKnob[1] + kGainKnob[3]) / 2);
  mUser->Drag(x, y, x, y - 50, 10);
  // 50 pixels on a 58-pixel knob with gearing 4: about 0.22 up from 0.5.
  ASSERT_TRUE(RunUntil([&] { return mContext.Count(HostEdit::Kind::kEnd, kGainId) > 0; }));
  EXPECT_NEAR(0.5 + 50.0 / 58.0 / 4.0, Normalized(kGainId), 0.03);
  EXPECT_TRUE(EditedWithBeginAndEnd(kGainId));
  auto knobChanged = [&](const Image& shot) {
    return AreaDiffers(before, shot, kGainKnob[0], kGainKnob[1], kGainKnob[2], kGainKnob[3]);
  };
  EXPECT_TRUE(knobChanged(RunUntilShown(knobChanged)));
}

TEST_F(EditorWindowTest, ChoosingAPresetFromTheMenuLoadsIt) {
  OpenEditor();
  const Image before = Screenshot();
  const MenuSpot spot = PresetMenuSpot();
  const int itemY = ScreenY(MenuItemY(4));  // "Crunch 800"
  const bool chosen =
      WhileUserActs([&](XUser& user) { return ChooseMenuItem(user, spot, itemY); },
                    [&] { return Normalized(kPresetId) == 4.0 / 12.0; });
  ASSERT_TRUE(chosen);
  EXPECT_DOUBLE_EQ(0.4, Normalized(kGainId)) << "Crunch 800 sets Gain to 4";
  EXPECT_GT(mContext.Count(HostEdit::Kind::kRestart), 0) << "the host is asked to reread values";
  auto nameShown = [&](const Image& shot) {
    return AreaDiffers(before, shot, kPresetMenu[0], kPresetMenu[1], kPresetMenu[2],
                       kPresetMenu[3]);
  };
  auto valuesShown = [&](const Image& shot) {
    return AreaDiffers(before, shot, kGainKnob[0], kGainKnob[1], kGainKnob[2], kGainKnob[3]);
  };
  const Image after =
      RunUntilShown([&](const Image& shot) { return nameShown(shot) && valuesShown(shot); });
  EXPECT_TRUE(nameShown(after)) << "the control shows the preset's name";
  EXPECT_TRUE(valuesShown(after)) << "the knobs show the preset's values";
}

TEST_F(EditorWindowTest, SavingAndLoadingAProgramThroughTheFileDialog) {
  const ScratchFolder scratch;
  const std::string folder = scratch.Path();
  const std::string file = folder + "/mytone.fxp";
  OpenEditor();
  Controller()->setParamNormalized(kGainId, 0.25);
  const MenuSpot spot = PresetMenuSpot();
  const int saveY = ScreenY(MenuItemY(kSaveItem));
  const int loadY = ScreenY(MenuItemY(kLoadItem));

  ASSERT_TRUE(WhileUserActs(
      [&](XUser& user) {
        return ChooseFileItem(user, spot, saveY, "Save File", folder + "/mytone");
      },
      [&] { return Plug().ProgramNames()[0] == "mytone"; }));
  std::ifstream saved(file, std::ios::binary | std::ios::ate);
  ASSERT_TRUE(saved.good()) << file;
  EXPECT_EQ(148, static_cast<int>(saved.tellg())) << "one program of 23 values";

  Controller()->setParamNormalized(kGainId, 0.9);
  // The dialog opens in the folder of the last file.
  ASSERT_TRUE(WhileUserActs(
      [&](XUser& user) { return ChooseFileItem(user, spot, loadY, "Open File", "mytone.fxp"); },
      [&] { return std::abs(Normalized(kGainId) - 0.25) < 1e-6; }));
}

// Hosts that sync their threads have the audio thread finish a block inside
// restartComponent and notifyProgramListChange. A preset chosen in the menu
// and a program file loaded through it must tell them with the plug-in's
// lock let go, or the block waits on the lock and the host on the block.
TEST_F(EditorWindowTest, MenuTellsAHostThatAwaitsItsAudioThreadWithoutBlockingIt) {
  const ScratchFolder scratch;
  const std::string folder = scratch.Path();
  OpenEditor();
  Controller()->setParamNormalized(kGainId, 0.25);
  const MenuSpot spot = PresetMenuSpot();
  ASSERT_TRUE(WhileUserActs(
      [&](XUser& user) {
        return ChooseFileItem(user, spot, ScreenY(MenuItemY(kSaveItem)), "Save File",
                              folder + "/synced");
      },
      [&] { return Plug().ProgramNames()[0] == "synced"; }));

  AudioSyncingHost host(Plug(), mContext);
  const int presetY = ScreenY(MenuItemY(4));  // "Crunch 800"
  EXPECT_TRUE(WhileUserActs([&](XUser& user) { return ChooseMenuItem(user, spot, presetY); },
                            [&] { return Normalized(kPresetId) == 4.0 / 12.0; }));
  host.JoinAudio();
  EXPECT_GT(host.Waits(), 0) << "the host is told of the chosen preset";
  EXPECT_EQ(0, host.Stalls()) << "a chosen preset told the host with the plug-in locked";

  const int waits = host.Waits();
  const int loadY = ScreenY(MenuItemY(kLoadItem));
  EXPECT_TRUE(WhileUserActs(
      [&](XUser& user) { return ChooseFileItem(user, spot, loadY, "Open File", "synced.fxp"); },
      [&] { return std::abs(Normalized(kGainId) - 0.25) < 1e-6; }));
  host.JoinAudio();
  EXPECT_GT(host.Waits(), waits) << "the host is told of the loaded program";
  EXPECT_EQ(0, host.Stalls()) << "a loaded program told the host with the plug-in locked";
}

// A host that holds a lock of its own across its calls into the plug-in
// would hang on a callback from inside one. With the editor open, the host
// learns a program it chose on the editor's next timer tick, outside its
// call; a preset chosen in the editor's menu reaches it as the user
// chooses.
TEST_F(EditorWindowTest, ProgramsTheHostChoosesReachItOnTheEditorsTimerNotInsideItsCall) {
  LockHoldingHost host(Plug(), mContext);
  host.Call([&] { mEditor = std::make_unique<vst3host::EditorSession>(Plug(), mRunLoop); });
  RunUntilDrawn();
  for (int i = 0; i < kPlugParams; ++i) {
    for (double value : {1.0, 0.0, 0.37}) {
      host.Call([&] { Controller()->setParamNormalized(static_cast<Vst::ParamID>(i), value); });
    }
  }
  RunFor(std::chrono::milliseconds(100));
  host.ReadEveryValue();
  // From the last program down, so that each one is a change.
  for (int preset = kPresets - 1; preset >= 0; --preset) {
    host.Call([&] { Controller()->setParamNormalized(kPresetId, preset / 12.0); });
    ASSERT_DOUBLE_EQ(preset / 12.0, Normalized(kPresetId));
    EXPECT_TRUE(RunUntil([&] { return host.ValuesShownWrong().empty(); }))
        << "program " << preset << ": the host never learnt its values";
  }

  const MenuSpot spot = PresetMenuSpot();
  const int itemY = ScreenY(MenuItemY(4));  // "Crunch 800"
  ASSERT_TRUE(WhileUserActs([&](XUser& user) { return ChooseMenuItem(user, spot, itemY); },
                            [&] { return Normalized(kPresetId) == 4.0 / 12.0; }));
  EXPECT_TRUE(host.ValuesShownWrong().empty()) << "the menu's preset did not reach the host";
  host.Call([&] { CloseEditor(); });
  std::string inside;
  for (const std::string& name : host.CallbacksInsideCalls()) inside += name + " ";
  EXPECT_EQ("", inside);
}

TEST_F(EditorWindowTest, OpeningAndClosingTwoHundredTimesLeavesNothingBehind) {
  OpenEditor();
  CloseEditor();
  const int files = OpenFileCount();
  const uint32 runLoopRefs = mRunLoop.RefCount();
  for (int round = 0; round < 200; ++round) {
    mEditor = std::make_unique<vst3host::EditorSession>(Plug(), mRunLoop);
    mRunLoop.RunOnce(0);
    CloseEditor();
    ASSERT_EQ(0, mRunLoop.TimerCount()) << "round " << round;
    ASSERT_EQ(0, mRunLoop.EventHandlerCount()) << "round " << round;
  }
  EXPECT_EQ(runLoopRefs, mRunLoop.RefCount());
  EXPECT_EQ(files, OpenFileCount()) << "no display connection is left open";
  OpenEditor();
  EXPECT_EQ(1, mUser->ChildCount(mEditor->Window().Id()));
}

TEST_F(EditorWindowTest, OpensAndWorksWhileAudioRuns) {
  auto buffers = MakeBuffers();
  std::atomic<bool> stop{false};
  std::atomic<long> blocks{0};
  std::atomic<long> failures{0};
  std::thread::id audioThread;
  std::thread audio([&] {
    audioThread = std::this_thread::get_id();
    TestSignal square(Signal::kSquare);
    while (!stop) {
      square.Fill(*buffers, 512);
      if (buffers->Process(Processor(), 512) != kResultOk) ++failures;
      for (int i = 0; i < 512; ++i) failures += IsCleanOutput(*buffers, 0, i) ? 0 : 1;
      ++blocks;
    }
  });
  for (int round = 0; round < 3; ++round) {
    OpenEditor();
    RunFor(std::chrono::milliseconds(300));
    if (round == 1) {
      mUser->Click(ScreenX(596), ScreenY(106));
      EXPECT_TRUE(RunUntil([&] { return Normalized(kAmpSimulationId) == 0.0; }));
    }
    CloseEditor();
  }
  stop = true;
  audio.join();
  EXPECT_EQ(0, failures.load());
  EXPECT_GT(blocks.load(), 0);
  for (const HostEdit& edit : mContext.Edits()) {
    EXPECT_NE(audioThread, edit.thread) << "the host hears from the audio thread";
  }
}

}  // namespace
