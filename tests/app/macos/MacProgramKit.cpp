/*
 * Runs the macOS variant's application in the test process and records what it is told. SetUp
 * swaps the program's plug-in maker for one that makes CountingPlug and clears the shared heard
 * list; TearDown puts MakeProgramPlug back. Run drives the SWELL-style application delegate with
 * Record as its message handler. Record passes each message to HandleAppMessage and then logs it,
 * and CountingPlug's destructor logs the tear-down, so the list shows both in the order they
 * happened. DescribeMenu turns a menu tree into text by recursion.
 */
#include "MacProgramKit.h"

#include <chrono>

#include "QuitWatchdog.h"
#include "app/MainDialog.h"
#include "app/ProgramStartUp.h"
#include "app/ResourceIds.h"
#include "app/StandalonePlatform.h"
#include "app/macos/AppResources.h"
#include "app/macos/HandleAppMessage.h"
#include "platform/winapi/swell/ApplicationDelegate.h"
#include "platform/winapi/swell/MenuBarWindowBehavior.h"
#include "plugin/PlugIdentity.h"

namespace {

// The QuitWatchdog's limit for one Run before it posts WM_QUIT.
constexpr auto kLongestRun = std::chrono::seconds(20);

IPlugStandalone* MakeCountingPlug(RtMidiOut* midiOut, const uint16_t* midiOutputChannel) {
  IPlugInstanceInfo info;
  info.mRtMidiOut = midiOut;
  info.mMidiOutChan = midiOutputChannel;
  return new CountingPlug(info);
}

// Only command and activation messages carry a parameter worth telling apart, so only they get
// ":parameter"; message 2 with any parameter reads "2".
std::string Describe(int message, UINT_PTR parameter) {
  switch (message) {
    case kAppCommand:
    case kAppActivation:
      return std::to_string(message) + ":" + std::to_string(parameter);
    default:
      return std::to_string(message);
  }
}

}  // namespace

// The tear-down deletes the plug-in once the main window has gone.
CountingPlug::~CountingPlug() {
  // A non-null MainWindow means the tear-down deleted the plug-in while the main window still
  // existed.
  MacProgramTest::heard().push_back(MainWindow ? "shut down with the main window" : "shut down");
}

void MacProgramTest::SetUp() {
  ModelTest::SetUp();
  RegisterAppResources();
  ProgramPlugMaker = MakeCountingPlug;
  // The list is a function-local static that lives across tests, so each test starts it empty.
  heard().clear();
}

void MacProgramTest::TearDown() {
  // Restored so that code outside this fixture gets the real plug-in again.
  ProgramPlugMaker = MakeProgramPlug;
  ModelTest::TearDown();
}

MacProgramTest::Heard& MacProgramTest::heard() {
  static Heard heard;
  return heard;
}

MacProgramTest::Heard MacProgramTest::LaunchThen(const Heard& rest) {
  Heard all = Launch();
  all.insert(all.end(), rest.begin(), rest.end());
  return all;
}

HWND MacProgramTest::MenuBar() {
  return FindWindowA(swell::MenuBarWindowBehavior::kClassName, nullptr);
}

INT_PTR MacProgramTest::Record(int message, UINT_PTR parameter) {
  const std::string what = Describe(message, parameter);
  // The entry is pushed after handling, so a "shut down" logged while the message is handled, for
  // example on quit, comes before that message's own entry.
  const INT_PTR result = HandleAppMessage(message, parameter);
  heard().push_back(what + "=" + std::to_string(result));
  return result;
}

void MacProgramTest::Run() {
  const QuitWatchdog watchdog(kLongestRun);
  const SwellApplication application{ProductName, IDM_ABOUT, IDM_PREFERENCES, IDM_QUIT, &Record};
  swell::ApplicationDelegate(application).Run({});
}

std::string DescribeMenu(HMENU menu) {
  std::string text;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char item[64] = "";
    MENUITEMINFO info{};
    info.fMask = MIIM_STRING | MIIM_ID;
    info.dwTypeData = item;
    info.cch = sizeof item;
    // Read by position, so separators and submenu titles are listed too.
    GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info);
    text +=
        (i > 0 ? " " : "") + std::string(item) + (info.wID ? "=" + std::to_string(info.wID) : "");
    // A submenu's items follow its title in brackets, at any depth.
    if (const HMENU submenu = GetSubMenu(menu, i)) text += " [" + DescribeMenu(submenu) + "]";
  }
  return text;
}
