// The program's start-up, main window and end, run in the test's process
// without a display or sound devices.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppTestKit.h"
#include "InProcessProgram.h"
#include "app/AudioDevices.h"
#include "app/MainDialog.h"
#include "app/MidiPorts.h"
#include "app/PluginInstance.h"
#include "app/linux/ProgramResources.h"
#include "app/ResourceIds.h"
#include "app/SettingsFile.h"
#include "platform/winapi/Resources.h"
#include "platform/winapi/Windows.h"
#include "tests/platform/winapi/support/SimulatedUser.h"

namespace {

using winapi::PickMenuItem;
using winapi::WhenIdle;

// Opening succeeds only while a mutex of this name exists; the handle is closed at once so that
// the check holds no reference.
bool GuardTaken() {
  const HANDLE guard = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "BrivoxAxebench");
  if (guard) CloseHandle(guard);
  return guard != nullptr;
}

// Nothing of the program is left once WinMain has returned.
void ExpectAllTornDown() {
  // Rows below call Run again within one test, so each run must leave these cleared.
  EXPECT_EQ(MainWindow, nullptr);
  EXPECT_EQ(PluginInstance, nullptr);
  EXPECT_EQ(Audio, nullptr);
  EXPECT_EQ(MidiIn, nullptr);
  EXPECT_EQ(MidiOut, nullptr);
  EXPECT_EQ(CurrentSettings, nullptr);
  EXPECT_EQ(SettingsFilePath, "");
  EXPECT_FALSE(GuardTaken());
}

class ProgramTest : public ::testing::Test {
 protected:
  // Written before every test, so Run never starts without this settings file.
  void SetUp() override { mProgram.WriteSettings(InProcessProgram::JackSettings()); }

  InProcessProgram mProgram;
};

}  // namespace

TEST_F(ProgramTest, SettingsAudioAndMidiComeUpBeforeThePlugInAndGoAfterIt) {
  // Queued before Run, this runs inside the program's loop at an idle turn, once start-up is done.
  WhenIdle([] { PickMenuItem(MainWindow, IDM_QUIT); });
  ASSERT_EQ(mProgram.Run(), 0);
  // sMade counts the plug-ins made; sAtBirth and sAtDeath are the ProgramState records taken at
  // the plug-in's start and end.
  ASSERT_EQ(WitnessPlug::sMade, 1);
  const ProgramState& birth = WitnessPlug::sAtBirth;
  EXPECT_TRUE(birth.settingsRecords);
  EXPECT_TRUE(birth.settingsFileWritten);
  EXPECT_TRUE(birth.audioObject);
  EXPECT_TRUE(birth.midiObjects);
  // The plug-in is made before the stream opens and before the main window exists.
  EXPECT_FALSE(birth.streamOpen);
  EXPECT_FALSE(birth.mainWindow);
  // The plug-in reads its MIDI output channel in CurrentSettings to the end.
  const ProgramState& death = WitnessPlug::sAtDeath;
  EXPECT_TRUE(death.settingsRecords);
  EXPECT_TRUE(death.audioObject);
  EXPECT_TRUE(death.midiObjects);
  // At the plug-in's end, the stream, the MIDI port and the window are already gone, while the
  // settings, audio and MIDI objects still exist.
  EXPECT_FALSE(death.streamOpen);
  EXPECT_FALSE(death.midiPortOpen);
  EXPECT_FALSE(death.mainWindow);
  ExpectAllTornDown();
}

TEST_F(ProgramTest, EveryWayOfClosingEndsWithZeroAndLeavesTheSettingsFileAlone) {
  struct Row {
    const char* way;
    std::function<void()> close;
  };
  // The thread's quit value is 3, yet Run must still return 0, so the exit status does not come
  // from WM_QUIT.
  const Row rows[] = {
      {"File > Quit", [] { PickMenuItem(MainWindow, IDM_QUIT); }},
      {"the close box", [] { winapi::ClickCloseBox(MainWindow); }},
      {"WM_CLOSE", [] { PostMessageA(MainWindow, WM_CLOSE, 0, 0); }},
      {"WM_QUIT to the thread", [] { PostQuitMessage(3); }},
  };
  for (const Row& row : rows) {
    std::string whileRunning;
    bool guardWhileRunning = false;
    WhenIdle([&] {
      whileRunning = mProgram.ReadSettings();
      // Checked inside the loop, because after Run the guard must already be free.
      guardWhileRunning = GuardTaken();
      row.close();
    });
    EXPECT_EQ(mProgram.Run(), 0) << row.way;
    EXPECT_TRUE(guardWhileRunning) << row.way;
    // outchan=0 in the file while running shows it was written at start; equal text afterwards
    // shows that no way of closing writes it.
    EXPECT_NE(whileRunning.find("outchan=0"), std::string::npos) << row.way;
    EXPECT_EQ(mProgram.ReadSettings(), whileRunning) << row.way;
    EXPECT_FALSE(WitnessPlug::sAtDeath.mainWindow) << row.way;
    ExpectAllTornDown();
  }
}

TEST_F(ProgramTest, TheMainWindowHasTheEditorsClientAreaAroundTheScreensMiddle) {
  struct Row {
    int screenWidth;
    int screenHeight;
    int left;
    int top;
  };
  // Expected left is width/2 - 364 and top is height/2 - 304, with integer halves: 640 - 364 = 276
  // and 512 - 304 = 208; the odd 1921 x 1081 gives 960 - 364 = 596 and 540 - 304 = 236.
  const Row rows[] = {{1280, 1024, 276, 208}, {1921, 1081, 596, 236}};
  for (const Row& row : rows) {
    winapi::SetScreenSize(row.screenWidth, row.screenHeight);
    RECT window{};
    RECT client{};
    char title[64] = "";
    bool visible = false;
    // Read inside the loop because MainWindow is null once Run has returned.
    WhenIdle([&] {
      GetWindowRect(MainWindow, &window);
      GetClientRect(MainWindow, &client);
      GetWindowTextA(MainWindow, title, sizeof title);
      visible = IsWindowVisible(MainWindow);
      PickMenuItem(MainWindow, IDM_QUIT);
    });
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(mProgram.Run(), 0);
    // The stand-in plug-in has no editor; without a display no editor could
    // open anyway.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "couldn't attach gui\n");
    EXPECT_TRUE(visible);
    EXPECT_STREQ(title, "BrivoxAxebench");
    EXPECT_EQ(client.right, 728);
    EXPECT_EQ(client.bottom, 609);
    EXPECT_EQ(window.left, row.left) << row.screenWidth;
    EXPECT_EQ(window.top, row.top) << row.screenHeight;
    // The window is exactly as wide as the client area and taller by the menu bar.
    EXPECT_EQ(window.right - window.left, 728);
    EXPECT_GT(window.bottom - window.top, 609) << "the menu bar lies above the client area";
  }
}

TEST_F(ProgramTest, AboutShowsItsTwoLinesEachTimeItIsChosen) {
  struct Box {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
  };
  std::vector<Box> boxes;
  // The hook takes the place of the box and answers IDOK at once, so the loop goes on without a
  // modal box; each call is kept for the checks.
  winapi::SetMessageBoxHook(
      [&](HWND owner, const std::string& text, const std::string& caption, UINT type) {
        boxes.push_back({owner, text, caption, type});
        return IDOK;
      });
  HWND main = nullptr;
  WhenIdle([&] {
    // The handle is kept while the window exists, to compare with each box's owner.
    main = MainWindow;
    PickMenuItem(MainWindow, IDM_ABOUT);
  });
  // A second choice of About, in a later idle step, must show the same box again.
  WhenIdle([] { PickMenuItem(MainWindow, IDM_ABOUT); });
  WhenIdle([] { PickMenuItem(MainWindow, IDM_QUIT); });
  ASSERT_EQ(mProgram.Run(), 0);
  ASSERT_EQ(boxes.size(), 2u);
  for (const Box& box : boxes) {
    EXPECT_EQ(box.owner, main);
    EXPECT_EQ(box.text, "BrivoxAxebench 1.2.0\nVisit https://brivox.invalid for updates");
    EXPECT_EQ(box.caption, "Brivox");
    EXPECT_EQ(box.type, MB_OK);
  }
}

// The main window is made from the IDD_MAIN dialog template, and in a dialog Enter and Escape
// usually end it; here it must still be visible after both.
TEST_F(ProgramTest, EnterAndEscapeLeaveTheMainWindowOpen) {
  bool open = false;
  WhenIdle([] { winapi::PressKey(MainWindow, VK_RETURN); });
  WhenIdle([] { winapi::PressKey(MainWindow, VK_ESCAPE); });
  WhenIdle([&] {
    open = MainWindow && IsWindowVisible(MainWindow);
    PickMenuItem(MainWindow, IDM_QUIT);
  });
  ASSERT_EQ(mProgram.Run(), 0);
  EXPECT_TRUE(open);
}

// The user picks MIDI input channel 7 each time; only OK writes the file,
// which meanwhile says channel 5 on the disk.
TEST_F(ProgramTest, PreferencesEndedWithOkWriteTheSettingsFileAndCancelDoesNot) {
  std::string afterCancel;
  std::string afterOk;
  // Looked up by caption each time, because each opening makes a new dialog window.
  auto preferences = [] { return FindWindowA(nullptr, "Preferences"); };
  auto pickChannel7 = [&] {
    winapi::ChooseComboItem(GetDlgItem(preferences(), IDC_MIDI_INPUT_CHANNEL), 7);
  };
  WhenIdle([&] {
    std::string text = mProgram.ReadSettings();
    // The file on disk is changed behind the program, so a Cancel that wrote the program's own
    // settings would leave something other than 5. The replace needs inchan=0 in JackSettings'
    // text, since a failed find gives npos and replace throws.
    text.replace(text.find("inchan=0"), 8, "inchan=5");
    mProgram.WriteSettings(text);
    PickMenuItem(MainWindow, IDM_PREFERENCES);
  });
  WhenIdle(pickChannel7);
  // Escape ends the dialog as Cancel; Return below ends it as OK.
  WhenIdle([&] { winapi::PressKey(preferences(), VK_ESCAPE); });
  WhenIdle([&] {
    afterCancel = mProgram.ReadSettings();
    PickMenuItem(MainWindow, IDM_PREFERENCES);
  });
  WhenIdle(pickChannel7);
  WhenIdle([&] { winapi::PressKey(preferences(), VK_RETURN); });
  WhenIdle([&] {
    afterOk = mProgram.ReadSettings();
    PickMenuItem(MainWindow, IDM_QUIT);
  });
  ASSERT_EQ(mProgram.Run(), 0);
  // The newline anchors the value, so 5 or 7 must be the whole value on that line.
  EXPECT_NE(afterCancel.find("inchan=5\n"), std::string::npos) << afterCancel;
  EXPECT_NE(afterOk.find("inchan=7\n"), std::string::npos) << afterOk;
}

// Another instance holds the guard: its window would be brought to the front
// (here there is none), and nothing else happens.
TEST_F(ProgramTest, ASecondStartEndsWithZeroAndTouchesNothing) {
  const std::string before = mProgram.ReadSettings();
  // Holding the mutex before Run makes this start the second instance.
  const HANDLE first = CreateMutexA(nullptr, FALSE, "BrivoxAxebench");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(mProgram.Run(), 0);
  // Released only after Run, so the guard is held all through it.
  CloseHandle(first);
  EXPECT_EQ(WitnessPlug::sMade, 0);
  EXPECT_EQ(CurrentSettings, nullptr);
  EXPECT_EQ(mProgram.ReadSettings(), before);
  // This path prints no debug text at all.
  EXPECT_EQ(apptest::DebugTexts(), "");
}

// An error on the way ends the program with 1 and its own text, and takes
// down what was made in the order of a normal end.
TEST_F(ProgramTest, AFailedStartEndsWithOneAndItsOwnTextAfterTearingDownWhatWasMade) {
  struct Row {
    const char* failure;
    std::function<void()> arrange;
    const char* text;
    // Whether the failure comes after the plug-in exists; those rows also check the state at the
    // plug-in's end.
    bool plugInMade;
  };
  const Row rows[] = {
      {"no folder for the settings", [] { apptest::SetLocalAppDataFolder(""); },
       "could not retrieve the user's application data directory!", false},
      {"the plug-in cannot be made",
       [] {
         // The plug-in factory is replaced by one that throws, so Run fails while making the
         // plug-in.
         ProgramPlugMaker = [](RtMidiOut*, const uint16_t*) -> IPlugStandalone* {
           throw std::runtime_error("the editor's pictures are missing");
         };
       },
       "the editor's pictures are missing", false},
      {"the main window cannot be made",
       [] {
         winapi::DialogTemplate broken = MainDialogTemplate();
         // A menu id with no resource makes the main window's creation fail, after the plug-in has
         // been made.
         broken.menu = IDR_MAIN_MENU + 1000;
         winapi::RegisterDialogTemplate(IDD_MAIN, broken);
       },
       "the main window could not be made", true},
      {"an error in the loop",
       [] { WhenIdle([] { throw std::runtime_error("the sound server went away"); }); },
       "the sound server went away", true},
  };
  for (const Row& row : rows) {
    // Each row gets a fresh program with the settings file written again.
    InProcessProgram program;
    program.WriteSettings(InProcessProgram::JackSettings());
    row.arrange();
    EXPECT_EQ(program.Run(), 1) << row.failure;
    const std::string texts = apptest::DebugTexts();
    EXPECT_NE(texts.find(row.text), std::string::npos) << row.failure << ": " << texts;
    // The failure must not be taken for the second-instance case.
    EXPECT_EQ(texts.find("another instance running"), std::string::npos) << row.failure;
    EXPECT_EQ(WitnessPlug::sMade, row.plugInMade ? 1 : 0) << row.failure;
    if (row.plugInMade) {
      EXPECT_TRUE(WitnessPlug::sAtDeath.settingsRecords) << row.failure;
      EXPECT_TRUE(WitnessPlug::sAtDeath.audioObject) << row.failure;
      EXPECT_FALSE(WitnessPlug::sAtDeath.mainWindow) << row.failure;
    }
    ExpectAllTornDown();
  }
  // Puts the resources back, including the IDD_MAIN template that the third row replaced, for
  // later tests in this process.
  RegisterProgramResources();
}
