// The program on an X display, started as a user starts it and played with
// a real mouse. Skipped without a display.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AppTestKit.h"
#include "EditorPicture.h"
#include "JackLoop.h"
#include "JackServer.h"
#include "ProgramProcess.h"
#include "ScreenWatcher.h"
#include "app/ResourceIds.h"
#include "app/linux/PreferencesResource.h"
#include "app/linux/ProgramResources.h"
#include "platform/graphics/Surface.h"
#include "platform/winapi/BaseUnits.h"
#include "platform/winapi/Desktop.h"
#include "platform/winapi/MenuBarLayout.h"
#include "platform/winapi/MenuPopupLayout.h"
#include "platform/winapi/MenuTable.h"
#include "platform/winapi/WindowPainter.h"
#include "platform/winapi/Windows.h"
#include "tests/platform/graphics/X11TestDriver.h"
#include "tests/platform/winapi/support/SimulatedUser.h"

namespace fs = std::filesystem;

namespace {

constexpr int kClientWidth = 728;
constexpr int kClientHeight = 609;
constexpr const char* kAboutText = "BrivoxAxebench 1.2.0\nVisit https://brivox.invalid for updates";

using Clock = std::chrono::steady_clock;

bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
  const auto deadline = Clock::now() + timeout;
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The About box as the Win32-style layer draws it for these texts.
gfx::Surface LayerAboutBox() {
  gfx::Surface picture;
  winapi::WhenIdle([&] {
    const HWND box = FindWindowA(nullptr, "Brivox");
    if (const winapi::Window* pBox = winapi::Desktop::Instance().Find(box)) {
      winapi::WindowPainter::Paint(*pBox, picture);
    }
    winapi::PressKey(box, VK_ESCAPE);
  });
  MessageBoxA(nullptr, kAboutText, "Brivox", MB_OK);
  return picture;
}

// Where the main menu's titles and rows lie, as the layer lays them out.
struct MenuPlaces {
  MenuPlaces() {
    winapi::MenuTable& table = winapi::MenuTable::Instance();
    bar = table.Find(table.Load(MainMenuTemplate()));
  }
  // The middle of the title holding the command, in window pixels.
  POINT Title(UINT command) const {
    const gfx::Rect rect = winapi::MenuBarLayout(*bar).Rects()[bar->SubmenuHolding(command)];
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  // The middle of the command's row, in the drop-down menu's pixels.
  POINT Row(UINT command) const {
    const winapi::Menu& menu =
        *winapi::MenuTable::Instance().Find(bar->Items()[bar->SubmenuHolding(command)].submenu);
    for (int i = 0; i < menu.Count(); ++i) {
      if (menu.Items()[i].id != command) continue;
      const gfx::Rect rect = winapi::MenuPopupLayout(menu).RowRect(i);
      return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    return POINT{0, 0};
  }

  const winapi::Menu* bar;
};

// The middle of a control of the Preferences dialog, in the dialog's pixels.
POINT PreferencesControl(int id) {
  for (const winapi::ControlLayout& control :
       winapi::BaseUnits::Layout(PreferencesDialogTemplate()).controls) {
    if (control.id != id) continue;
    return POINT{(control.rect.left + control.rect.right) / 2,
                 (control.rect.top + control.rect.bottom) / 2};
  }
  return POINT{-1, -1};
}

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether the program's outputs carry sound above level within eight
// seconds, with a signal played into its inputs; false also when nothing
// could be linked to it.
bool ProgramOutputReachesOnce(float level) {
  // The loop reads no callback count of a program in another process.
  static const std::atomic<uint32_t> kNoCount{0};
  JackLoop loop(&kNoCount);
  if (!loop.Opened() || !WaitFor([&] { return loop.LinkToProgram(); })) return false;
  size_t looked = 0;
  return WaitFor(
      [&] {
        for (const size_t recorded = loop.RecordedPeriods(); looked < recorded; ++looked) {
          for (int c = 0; c < 2; ++c) {
            for (uint32_t i = 0; i < JackServer::kPeriod; ++i) {
              if (std::fabs(loop.Recorded(c, looked, i)) > level) return true;
            }
          }
        }
        return false;
      },
      std::chrono::seconds(8));
}

// A server without real-time scheduling sometimes gives a test client that
// joins while the program's stream restarts not a single period: a new
// client then joins afresh.
bool ProgramOutputReaches(float level) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (ProgramOutputReachesOnce(level)) return true;
  }
  return false;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class ProgramWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mUser = X11TestDriver::Open();
    if (!mUser) GTEST_SKIP() << "no display with XTest";
    mScreen = ScreenWatcher::Open();
    ASSERT_NE(mScreen, nullptr);
    std::string pattern = (fs::temp_directory_path() / "axebench-window-XXXXXX").string();
    mRoot = mkdtemp(pattern.data());
    fs::create_directories(mRoot + "/config/BrivoxAxebench");
    mkdir((mRoot + "/run").c_str(), 0700);
    std::ofstream(SettingsFile()) << "[audio]\ndriver=" << apptest::JackDriverType() << "\n";
  }
  void TearDown() override {
    if (!mRoot.empty()) fs::remove_all(mRoot);
  }

  std::string SettingsFile() const { return mRoot + "/config/BrivoxAxebench/settings.ini"; }
  // A JACK server of the test's, and the program on its one device both
  // ways; null when the server does not start.
  std::unique_ptr<ProgramProcess> StartOnJack() {
    mServer = std::make_unique<JackServer>();
    if (!mServer->Ready()) return nullptr;
    std::ofstream(SettingsFile()) << "[audio]\ndriver=" << apptest::JackDriverType()
                                  << "\nindev=system\noutdev=system\nsr=48000\n";
    return Start(mServer->Name());
  }

  // The settings pick JACK; without a server's name, no server of the name
  // used runs, and there is no sound. No desktop sound server answers
  // either. inProcess: see ProgramProcess.
  std::unique_ptr<ProgramProcess> Start(const std::string& jackServer = "",
                                        const std::function<void()>& inProcess = nullptr) {
    const std::string server =
        jackServer.empty() ? "axebench-none-" + fs::path(mRoot).filename().string() : jackServer;
    return std::make_unique<ProgramProcess>(
        AXEBENCH_PROGRAM,
        ProgramProcess::Environment{{"XDG_CONFIG_HOME", mRoot + "/config"},
                                    {"XDG_RUNTIME_DIR", mRoot + "/run"},
                                    {"JACK_DEFAULT_SERVER", server},
                                    {"JACK_NO_START_SERVER", "1"},
                                    {"PULSE_SERVER", "unix:" + mRoot + "/no-sound-server"},
                                    {"LSAN_OPTIONS", "suppressions=" AXEBENCH_LEAK_SUPPRESSIONS}},
        mRoot, inProcess);
  }

  // The program's top-level window once its client area shows something
  // other than black; 0 when it does not come.
  unsigned long WaitForMainWindow() {
    unsigned long found = 0;
    WaitFor([&] {
      for (const X11TestDriver::Geometry& window : mUser->TopLevelWindows(false)) {
        if (mUser->Title(window.id) != "BrivoxAxebench") continue;
        const gfx::Surface shot = mUser->Screenshot(window.id);
        const gfx::Color middle = shot.GetPixel(shot.Width() / 2, shot.Height() / 2);
        if (middle.r || middle.g || middle.b) found = window.id;
      }
      return found != 0;
    });
    return found;
  }

  // The window that fills window's client area: its child of the editor's
  // size.
  unsigned long ClientArea(unsigned long window) {
    for (const unsigned long child : mScreen->Children(window)) {
      const X11TestDriver::Geometry geometry = mUser->GeometryOf(child);
      if (geometry.width == kClientWidth && geometry.height == kClientHeight) return child;
    }
    return 0;
  }

  // File > Preferences with the mouse; the dialog once it has the keyboard.
  X11TestDriver::Geometry OpenPreferences(unsigned long window) {
    PickCommand(window, IDM_PREFERENCES);
    return mUser->WaitForDialog("Preferences");
  }

  void ClickInWindow(unsigned long window, POINT point) {
    const X11TestDriver::Geometry geometry = mUser->GeometryOf(window);
    mUser->Click(geometry.x + point.x, geometry.y + point.y);
  }

  // Opens the command's menu on window's menu bar and clicks the command.
  void PickCommand(unsigned long window, UINT command) {
    ClickInWindow(window, mMenu.Title(command));
    const X11TestDriver::Geometry popup = mUser->WaitForPopup();
    ASSERT_NE(popup.id, 0u) << "the menu did not open";
    ClickInWindow(popup.id, mMenu.Row(command));
  }

  std::unique_ptr<X11TestDriver> mUser;
  std::unique_ptr<ScreenWatcher> mScreen;
  std::unique_ptr<JackServer> mServer;
  std::string mRoot;
  MenuPlaces mMenu;
};

}  // namespace

TEST_F(ProgramWindowTest, TheClientAreaIsTheEditorsSizeAndShowsTheEditorAsItDrawsItself) {
  const gfx::Surface editor = HeadlessEditor(AXEBENCH_RESOURCES);
  std::unique_ptr<ProgramProcess> program = Start();
  const unsigned long window = WaitForMainWindow();
  ASSERT_NE(window, 0u) << program->Errors();
  const unsigned long client = ClientArea(window);
  ASSERT_NE(client, 0u) << "no child of 728 x 609";
  const X11TestDriver::Geometry outer = mUser->GeometryOf(window);
  const X11TestDriver::Geometry inner = mUser->GeometryOf(client);
  EXPECT_EQ(inner.x, outer.x);
  EXPECT_EQ(inner.y + kClientHeight, outer.y + outer.height) << "the client area ends the window";
  EXPECT_GT(inner.y, outer.y) << "the menu bar lies above the client area";
  // Placed as it asked: 364 pixels left of and 304 above the screen's middle.
  EXPECT_EQ(outer.x, mScreen->ScreenWidth() / 2 - 364);
  EXPECT_EQ(outer.y, mScreen->ScreenHeight() / 2 - 304);
  int differing = -1;
  WaitFor([&] {
    differing = DifferingPixels(mUser->Screenshot(window), 0, inner.y - outer.y, editor);
    return differing == 0;
  });
  EXPECT_EQ(differing, 0);
  program->Signal(SIGTERM);
  EXPECT_EQ(program->Wait(), 0) << program->Errors();
}

TEST_F(ProgramWindowTest, AboutShowsItsTwoLines) {
  const gfx::Surface about = LayerAboutBox();
  ASSERT_FALSE(about.IsEmpty());
  std::unique_ptr<ProgramProcess> program = Start();
  const unsigned long window = WaitForMainWindow();
  ASSERT_NE(window, 0u) << program->Errors();
  PickCommand(window, IDM_ABOUT);
  const X11TestDriver::Geometry box = mUser->WaitForDialog("Brivox");
  ASSERT_NE(box.id, 0u) << "no About box";
  EXPECT_EQ(box.width, about.Width());
  EXPECT_EQ(box.height, about.Height());
  EXPECT_EQ(DifferingPixels(mUser->Screenshot(box.id), 0, 0, about), 0);
  mUser->Key("Return");
  EXPECT_TRUE(mUser->WaitForGone("Brivox"));
  PickCommand(window, IDM_QUIT);
  EXPECT_EQ(program->Wait(), 0) << program->Errors();
}

TEST_F(ProgramWindowTest, EveryWayOfEndingEndsWithZero) {
  struct Row {
    const char* way;
    std::function<void(ProgramProcess&, unsigned long)> end;
  };
  const Row rows[] = {
      {"File > Quit",
       [this](ProgramProcess&, unsigned long window) { PickCommand(window, IDM_QUIT); }},
      {"the window manager's close",
       [this](ProgramProcess&, unsigned long window) { mUser->RequestClose(window); }},
      {"SIGTERM", [](ProgramProcess& program, unsigned long) { program.Signal(SIGTERM); }},
      {"SIGINT", [](ProgramProcess& program, unsigned long) { program.Signal(SIGINT); }},
      {"SIGHUP", [](ProgramProcess& program, unsigned long) { program.Signal(SIGHUP); }},
      {"SIGTERM with the About box open",
       [this](ProgramProcess& program, unsigned long window) {
         PickCommand(window, IDM_ABOUT);
         ASSERT_NE(mUser->WaitForDialog("Brivox").id, 0u);
         program.Signal(SIGTERM);
       }},
      {"SIGTERM with the Preferences open",
       [this](ProgramProcess& program, unsigned long window) {
         ASSERT_NE(OpenPreferences(window).id, 0u);
         program.Signal(SIGTERM);
       }},
  };
  for (const Row& row : rows) {
    std::unique_ptr<ProgramProcess> program = Start();
    const unsigned long window = WaitForMainWindow();
    ASSERT_NE(window, 0u) << row.way << ": " << program->Errors();
    const std::string settings = FileText(SettingsFile());
    row.end(*program, window);
    EXPECT_EQ(program->Wait(), 0) << row.way << ": " << program->Errors();
    EXPECT_EQ(FileText(SettingsFile()), settings) << row.way;
    EXPECT_EQ(program->Errors().find("stops on an error"), std::string::npos) << row.way;
  }
}

// The signal is there before the program runs its first line, so it comes
// before the loop, whatever the start-up takes.
TEST_F(ProgramWindowTest, ASignalDuringTheStartEndsTheProgramRightAfterItWithItsTearDown) {
  const std::string given = FileText(SettingsFile());
  // What a start and an end print, ended the usual way.
  std::unique_ptr<ProgramProcess> usual = Start();
  ASSERT_NE(WaitForMainWindow(), 0u) << usual->Errors();
  usual->Signal(SIGTERM);
  ASSERT_EQ(usual->Wait(), 0) << usual->Errors();
  const std::string texts = usual->Errors();
  const std::string settings = FileText(SettingsFile());

  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    std::ofstream(SettingsFile()) << given;
    std::unique_ptr<ProgramProcess> program = Start("", [number] {
      sigset_t signals;
      sigemptyset(&signals);
      sigaddset(&signals, number);
      sigprocmask(SIG_BLOCK, &signals, nullptr);
      raise(number);
    });
    EXPECT_EQ(program->Wait(), 0) << strsignal(number) << ": " << program->Errors();
    EXPECT_EQ(program->Errors(), texts) << strsignal(number);
    EXPECT_EQ(FileText(SettingsFile()), settings) << strsignal(number) << ": the start ran through";
  }
}

// Under nohup a hang-up leaves the program running.
TEST_F(ProgramWindowTest, AHangUpIgnoredFromTheStartLeavesTheProgramRunning) {
  std::unique_ptr<ProgramProcess> program = Start("", [] { signal(SIGHUP, SIG_IGN); });
  const unsigned long window = WaitForMainWindow();
  ASSERT_NE(window, 0u) << program->Errors();
  program->Signal(SIGHUP);
  // The loop has turned since: it shows the box and takes the key.
  PickCommand(window, IDM_ABOUT);
  ASSERT_NE(mUser->WaitForDialog("Brivox").id, 0u);
  mUser->Key("Return");
  EXPECT_TRUE(mUser->WaitForGone("Brivox"));
  EXPECT_TRUE(program->Running());
  PickCommand(window, IDM_QUIT);
  EXPECT_EQ(program->Wait(), 0) << program->Errors();
}

// Its output goes to a pipe that nobody reads; the desktop's sound server,
// which does not answer, is reported there from the start on.
TEST_F(ProgramWindowTest, WithNobodyReadingItsOutputItRunsAndEndsWithZero) {
  std::ofstream(SettingsFile()) << "[audio]\ndriver=0\n";
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  std::unique_ptr<ProgramProcess> program = Start("", [output] {
    close(output[0]);
    dup2(output[1], STDOUT_FILENO);
    dup2(output[1], STDERR_FILENO);
    close(output[1]);
  });
  close(output[0]);
  close(output[1]);
  const unsigned long window = WaitForMainWindow();
  ASSERT_NE(window, 0u) << (program->Running() ? std::string("no window")
                                               : "ended with " + std::to_string(program->Wait()));
  PickCommand(window, IDM_QUIT);
  EXPECT_EQ(program->Wait(), 0);
}

// Each start waits at a barrier that lets them all go at once.
TEST_F(ProgramWindowTest, OfStartsAtOneInstantOneRunsAndTheOthersEndWithZero) {
  constexpr size_t kStarts = 8;
  for (int round = 0; round < 5; ++round) {
    int barrier[2];
    ASSERT_EQ(pipe(barrier), 0);
    std::vector<std::unique_ptr<ProgramProcess>> programs;
    for (size_t i = 0; i < kStarts; ++i) {
      programs.push_back(Start("", [barrier] {
        close(barrier[1]);
        char released = 0;
        if (read(barrier[0], &released, 1) != 0) _exit(125);
        close(barrier[0]);
      }));
    }
    close(barrier[0]);
    close(barrier[1]);
    auto running = [&] {
      return std::count_if(programs.begin(), programs.end(),
                           [](const std::unique_ptr<ProgramProcess>& p) { return p->Running(); });
    };
    EXPECT_TRUE(WaitFor([&] { return running() <= 1; }, std::chrono::seconds(30)))
        << "round " << round << ": " << running() << " run";
    ASSERT_EQ(running(), 1) << "round " << round;
    for (const std::unique_ptr<ProgramProcess>& program : programs) {
      if (program->Running()) {
        ASSERT_NE(WaitForMainWindow(), 0u) << program->Errors();
        program->Signal(SIGTERM);
      }
      EXPECT_EQ(program->Wait(), 0) << "round " << round << ": " << program->Errors();
    }
  }
}

TEST_F(ProgramWindowTest, ASecondStartRaisesTheFirstAndEndsWithZeroLeavingTheSettingsAlone) {
  std::unique_ptr<ProgramProcess> first = Start();
  const unsigned long window = WaitForMainWindow();
  ASSERT_NE(window, 0u) << first->Errors();
  // Something else covers the window and has the keyboard.
  const X11TestDriver::Geometry place = mUser->GeometryOf(window);
  const unsigned long cover = mScreen->Cover(place.x, place.y, 400, 300);
  ASSERT_NE(cover, 0u);
  const std::string settings = FileText(SettingsFile());
  struct stat before {};
  stat(SettingsFile().c_str(), &before);

  std::unique_ptr<ProgramProcess> second = Start();
  EXPECT_EQ(second->Wait(), 0) << second->Errors();
  EXPECT_TRUE(WaitFor([&] { return mUser->FocusWindow() == window; }));
  const std::vector<unsigned long> stacking = mScreen->Children(mScreen->Root());
  const auto windowPlace = std::find(stacking.begin(), stacking.end(), window);
  const auto coverPlace = std::find(stacking.begin(), stacking.end(), cover);
  EXPECT_GT(windowPlace, coverPlace) << "bottom to top";
  mScreen->Destroy(cover);

  struct stat after {};
  stat(SettingsFile().c_str(), &after);
  EXPECT_EQ(FileText(SettingsFile()), settings);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_TRUE(first->Running());
  first->Signal(SIGTERM);
  EXPECT_EQ(first->Wait(), 0) << first->Errors();
}

TEST_F(ProgramWindowTest, FilePreferencesOpensThePreferencesDialog) {
  std::unique_ptr<ProgramProcess> program = Start();
  const unsigned long window = WaitForMainWindow();
  ASSERT_NE(window, 0u) << program->Errors();
  const X11TestDriver::Geometry dialog = OpenPreferences(window);
  ASSERT_NE(dialog.id, 0u) << "no Preferences dialog";
  const winapi::DialogLayout layout = winapi::BaseUnits::Layout(PreferencesDialogTemplate());
  EXPECT_EQ(dialog.width, layout.clientWidth);
  EXPECT_EQ(dialog.height, layout.clientHeight);
  ClickInWindow(dialog.id, PreferencesControl(IDCANCEL));
  EXPECT_TRUE(mUser->WaitForGone("Preferences"));
  PickCommand(window, IDM_QUIT);
  EXPECT_EQ(program->Wait(), 0) << program->Errors();
}

// The program on a JACK server of the test's: these run alone, as a server
// starved by other tests' load skips periods.
class ProgramOnJackTest : public ProgramWindowTest {};

TEST_F(ProgramOnJackTest, ItPlaysThroughThePlugIn) {
  std::unique_ptr<ProgramProcess> program = StartOnJack();
  ASSERT_NE(program, nullptr) << mServer->Failure();
  ASSERT_NE(WaitForMainWindow(), 0u) << program->Errors();
  EXPECT_TRUE(ProgramOutputReaches(0.01f)) << "the output ports carry no sound";
  EXPECT_NE(program->Errors().find("outdev = 0:system"), std::string::npos) << program->Errors();
  program->Signal(SIGTERM);
  EXPECT_EQ(program->Wait(), 0) << program->Errors();
}

// In the sanitizer build the program runs instrumented: any report ends it
// with another status than 0.
TEST_F(ProgramOnJackTest, AStartPreferencesApplyAndQuitRunsCleanAndApplyRestartsTheSound) {
  std::unique_ptr<ProgramProcess> program = StartOnJack();
  ASSERT_NE(program, nullptr) << mServer->Failure();
  const unsigned long window = WaitForMainWindow();
  ASSERT_NE(window, 0u) << program->Errors();
  const X11TestDriver::Geometry dialog = OpenPreferences(window);
  ASSERT_NE(dialog.id, 0u) << "no Preferences dialog";
  ClickInWindow(dialog.id, PreferencesControl(IDC_APPLY));
  ASSERT_TRUE(WaitFor([&] {
    return Count(program->Errors(), "trying to start audio stream") == 2;
  })) << program->Errors();
  EXPECT_TRUE(ProgramOutputReaches(0.01f)) << "no sound after Apply\n" << program->Errors();
  ClickInWindow(dialog.id, PreferencesControl(IDOK));
  EXPECT_TRUE(mUser->WaitForGone("Preferences"));
  PickCommand(window, IDM_QUIT);
  EXPECT_EQ(program->Wait(), 0) << program->Errors();
  EXPECT_EQ(program->Errors().find("Sanitizer"), std::string::npos) << program->Errors();
  EXPECT_EQ(program->Errors().find("runtime error"), std::string::npos) << program->Errors();
}
