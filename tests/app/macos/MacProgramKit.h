#pragma once

#include <functional>
#include <string>
#include <vector>

#include "StandInPlug.h"
#include "TempFolder.h"
#include "WinapiTestKit.h"
#include "platform/winapi/swell/Swell.h"

// The macOS variant in the test's process: the application of the
// SWELL-style layer drives HandleAppMessage over the model without a
// display. Each test has a home folder of its own; audio and MIDI find no
// server; the plug-in is a stand-in that notes when the tear-down deletes
// it. Play the user through winapi::WhenIdle before Run.
class MacProgramTest : public ModelTest {
 public:
  using Heard = std::vector<std::string>;

  // Every AppMessage as "code=result" or "code:parameter=result", and
  // "shut down" where the tear-down deletes the plug-in, in order.
  static Heard& heard();

 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the application until it terminates; a run that has not ended
  // after twenty seconds is sent WM_QUIT, which terminates it.
  void Run();

  // What a launch without files tells the program, with its answers.
  static Heard Launch() { return {"1=0", "82=0", "2=0", "4096:1=0"}; }
  static Heard LaunchThen(const Heard& rest);

  std::string SettingsFolder() const {
    return home.Path() + "/Library/Application Support/BrivoxAxebench";
  }
  std::string SettingsFile() const { return SettingsFolder() + "/settings.ini"; }

  static HWND MenuBar();

  TempFolder home;

 private:
  static INT_PTR Record(int message, UINT_PTR parameter);

  ScopedEnv mHome{"HOME", home.Path().c_str()};
  ScopedEnv mJackServer{"JACK_DEFAULT_SERVER", "axebench-none-mac"};
  ScopedEnv mNoJackStart{"JACK_NO_START_SERVER", "1"};
};

// The plug-in the program makes in these tests.
class CountingPlug : public StandInPlug {
 public:
  explicit CountingPlug(const IPlugInstanceInfo& info) : StandInPlug(true, info) {}
  ~CountingPlug() override;
};

// A menu's items as "text=command", a submenu's items in brackets after its
// title, separators as empty texts.
std::string DescribeMenu(HMENU menu);
