#include "app/WinMain.h"

#include <exception>
#include <stdexcept>

#include "app/AudioDevices.h"
#include "app/DebugPrint.h"
#include "app/MainDialog.h"
#include "app/MessageLoop.h"
#include "app/MidiPorts.h"
#include "app/PluginInstance.h"
#include "app/ResourceIds.h"
#include "app/SettingsFile.h"
#include "app/ShutDownStandalone.h"
#include "app/StreamUnderflowReport.h"
#include "plugin/BrivoxAxebench.h"
#include "plugin/PlugIdentity.h"
#include "plugin/standalone/MakePlug.h"

namespace {

// The instance handle WinMain was given, for the main dialog.
HINSTANCE ProgramInstance = nullptr;

IPlugStandalone* MakeProgramPlug(RtMidiOut* midiOut, const uint16_t* midiOutputChannel) {
  return MakePlug(midiOut, midiOutputChannel);
}

void BringRunningInstanceToFront() {
  if (const HWND running = FindWindowA(nullptr, ProductName)) SetForegroundWindow(running);
}

// Settings, audio, MIDI and the plug-in, in this order: the plug-in exists
// before a port opens or the stream starts, and it is reset for the stream's
// rate and size before the stream opens.
void BringUpDevicesAndPlugIn() {
  WriteSettingsFile();
  SelectAudioDriver();
  ScanAudioDevices();
  SetUpMidi();
  ScanMidiPorts();
  PluginInstance = ProgramPlugMaker(MidiOut, &CurrentSettings->midiOutputChannel);
  PluginInstance->RestorePreset(0);
  SelectMidiInput(CurrentSettings->midiInputDevice);
  SelectMidiOutput(CurrentSettings->midiOutputDevice);
  ApplyAudioSettings();
}

void OpenMainWindow() {
  // Without it the loop would wait for a WM_QUIT that never comes.
  if (!CreateDialogParamA(ProgramInstance, MAKEINTRESOURCE(IDD_MAIN), GetDesktopWindow(),
                          MainDialogProc, 0)) {
    throw std::runtime_error("the main window could not be made");
  }
}

void RunUntilQuit() {
  StartReportingStreamUnderflows();
  RunMessageLoop();
  StopReportingStreamUnderflows();
  // A WM_QUIT from elsewhere leaves the window standing.
  if (MainWindow) DestroyWindow(MainWindow);
}

int Run(HINSTANCE instance) {
  ProgramInstance = instance;
  InitCommonControls();
  MakeSettingsRecords();
  if (!SetUpSettingsFile()) {
    ShutDownStandalone();
    return 1;
  }
  BringUpDevicesAndPlugIn();
  OpenMainWindow();
  RunUntilQuit();
  ShutDownStandalone();
  return 0;
}

// Takes down whatever the start-up made, in the order of a normal end.
int EndAfterError(const char* text) {
  DebugPrint("%s stops on an error: %s\n", ProductName, text);
  StopReportingStreamUnderflows();
  if (MainWindow) DestroyWindow(MainWindow);
  ShutDownStandalone();
  return 1;
}

}  // namespace

PlugMaker ProgramPlugMaker = MakeProgramPlug;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previousInstance*/, LPSTR /*commandLine*/,
                   int /*showCommand*/) {
  if (const HANDLE running = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, ProductName)) {
    BringRunningInstanceToFront();
    CloseHandle(running);
    return 0;
  }
  // Without a guard the program runs all the same.
  const HANDLE guard = CreateMutexA(nullptr, FALSE, ProductName);
  int result = 1;
  try {
    result = Run(instance);
  } catch (const std::exception& error) {
    result = EndAfterError(error.what());
  } catch (...) {
    result = EndAfterError("an error of unknown kind");
  }
  // The name stays taken until the handle is closed.
  ReleaseMutex(guard);
  CloseHandle(guard);
  return result;
}
