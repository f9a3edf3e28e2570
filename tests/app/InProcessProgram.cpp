/*
 * Sets up the surroundings of an in-process run of the program, tears them down again, and
 * observes what the program made. The constructor makes a temporary root with config and runtime
 * folders. It points the fake app-data folder, XDG_RUNTIME_DIR and JACK's server name there, and
 * swaps in MakeWitnessPlug after the initializer saved the program's maker. The destructor
 * restores that maker, empties the thread's message queue and removes the root. WitnessPlug copies
 * ObserveProgram into statics at its birth and death, and the constructor resets them.
 */
#include "InProcessProgram.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AppTestKit.h"
#include "QuitWatchdog.h"
#include "app/AudioDevices.h"
#include "app/MainDialog.h"
#include "app/MidiPorts.h"
#include "app/SettingsFile.h"
#include "app/linux/ProgramResources.h"
#include "app/linux/WinMain.h"
#include "platform/winapi/MessageQueue.h"
#include "platform/winapi/Windows.h"
#include "tests/platform/winapi/support/SimulatedUser.h"

namespace fs = std::filesystem;

namespace {

constexpr auto kLongestRun = std::chrono::seconds(20);

}  // namespace

InProcessProgram::InProcessProgram() : mProgramsMaker(ProgramPlugMaker) {
  std::string pattern = (fs::temp_directory_path() / "axebench-program-XXXXXX").string();
  // mkdtemp fills in the trailing XXXXXX within the writable buffer and returns it.
  mRoot = mkdtemp(pattern.data());
  mConfig = mRoot + "/config";
  mRuntime = mRoot + "/run";
  fs::create_directories(mConfig);
  mkdir(mRuntime.c_str(), 0700);
  apptest::SetLocalAppDataFolder(mConfig);
  setenv("XDG_RUNTIME_DIR", mRuntime.c_str(), 1);
  // The server name ends with the root's six random characters, so each fixture names its own
  // server, and JACK_NO_START_SERVER keeps a client from starting one.
  setenv("JACK_DEFAULT_SERVER", ("axebench-none-" + mRoot.substr(mRoot.size() - 6)).c_str(), 1);
  setenv("JACK_NO_START_SERVER", "1", 1);
  winapi::SetScreenSize(1280, 1024);
  RegisterProgramResources();
  // The program's maker is safe in mProgramsMaker from the initializer list before it is replaced
  // here.
  ProgramPlugMaker = MakeWitnessPlug;
  WitnessPlug::sAtBirth = WitnessPlug::sAtDeath = ProgramState();
  WitnessPlug::sMade = 0;
  apptest::ClearDebugTexts();
}

InProcessProgram::~InProcessProgram() {
  winapi::SetMessageBoxHook(nullptr);
  ProgramPlugMaker = mProgramsMaker;
  // What a run left in the queue (the quit of a window destroyed after the
  // loop) would end the next run at once.
  MSG message{};
  while (winapi::MessageQueue::ForCurrentThread().TryGet(message)) {
  }
  std::error_code ignored;
  fs::remove_all(mRoot, ignored);
}

int InProcessProgram::Run() {
  // The watchdog lives exactly as long as the WinMain call below.
  const QuitWatchdog watchdog(kLongestRun);
  return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOW);
}

void InProcessProgram::WriteSettings(const std::string& text) const {
  // The folder is made first, as a file cannot be opened for writing inside a missing folder.
  fs::create_directories(fs::path(SettingsFile()).parent_path());
  std::ofstream(SettingsFile()) << text;
}

std::string InProcessProgram::ReadSettings() const {
  std::ifstream in(SettingsFile());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string InProcessProgram::JackSettings() {
  return "[audio]\ndriver=" + std::to_string(apptest::JackDriverType()) + "\n";
}

ProgramState ObserveProgram() {
  ProgramState state;
  // True only when all three settings records exist.
  state.settingsRecords = CurrentSettings && DialogBackupSettings && RunningSettings;
  state.settingsFileWritten = !SettingsFilePath.empty() && fs::exists(SettingsFilePath);
  state.audioObject = Audio != nullptr;
  state.midiObjects = MidiIn && MidiOut;
  state.streamOpen = Audio && Audio->isStreamOpen();
  // True when either MIDI port is open.
  state.midiPortOpen = (MidiIn && MidiIn->isPortOpen()) || (MidiOut && MidiOut->isPortOpen());
  state.mainWindow = MainWindow != nullptr;
  return state;
}

ProgramState WitnessPlug::sAtBirth;
ProgramState WitnessPlug::sAtDeath;
int WitnessPlug::sMade = 0;

WitnessPlug::WitnessPlug(const IPlugInstanceInfo& info) : StandInPlug(false, info) {
  sAtBirth = ObserveProgram();
  ++sMade;
}

WitnessPlug::~WitnessPlug() { sAtDeath = ObserveProgram(); }

IPlugStandalone* MakeWitnessPlug(RtMidiOut* midiOut, const uint16_t* midiOutputChannel) {
  IPlugInstanceInfo info;
  info.mRtMidiOut = midiOut;
  info.mMidiOutChan = midiOutputChannel;
  return new WitnessPlug(info);
}
