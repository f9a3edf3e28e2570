#pragma once

#include <string>

#include "StandInPlug.h"
#include "app/WinMain.h"

// The program's WinMain run in the test's process, over the Win32-style
// layer without a display: a settings folder and a runtime folder (where
// the single-instance guard lives) of the test's own, audio and MIDI on a
// JACK server that does not exist, and the program's resources registered.
// The test plays the user through winapi::WhenIdle before Run.
class InProcessProgram {
 public:
  InProcessProgram();
  ~InProcessProgram();
  InProcessProgram(const InProcessProgram&) = delete;
  InProcessProgram& operator=(const InProcessProgram&) = delete;

  // WinMain's result. A run that has not ended after twenty seconds is sent
  // WM_QUIT, so that a test whose user part went wrong fails rather than
  // hangs.
  int Run();

  std::string SettingsFile() const { return mConfig + "/BrivoxAxebench/settings.ini"; }
  // Writes the settings file (and its folder) before the start.
  void WriteSettings(const std::string& text) const;
  std::string ReadSettings() const;
  // The first lines of a settings file that picks the JACK driver.
  static std::string JackSettings();
  const std::string& ConfigFolder() const { return mConfig; }
  // The run makes a WitnessPlug unless told to make the program's own.
  void UseTheProgramsPlugIn() { ProgramPlugMaker = mProgramsMaker; }

 private:
  std::string mRoot;
  std::string mConfig;
  std::string mRuntime;
  PlugMaker mProgramsMaker;
};

// What the program had made at one moment.
struct ProgramState {
  bool settingsRecords = false;
  bool settingsFileWritten = false;
  bool audioObject = false;
  bool midiObjects = false;
  bool streamOpen = false;
  bool midiPortOpen = false;
  bool mainWindow = false;
};
ProgramState ObserveProgram();

// A stand-in plug-in that notes what the program had made when it was made
// and what was still there when it went.
class WitnessPlug : public StandInPlug {
 public:
  explicit WitnessPlug(const IPlugInstanceInfo& info);
  ~WitnessPlug() override;

  static ProgramState sAtBirth;
  static ProgramState sAtDeath;
  static int sMade;
};
IPlugStandalone* MakeWitnessPlug(RtMidiOut* midiOut, const uint16_t* midiOutputChannel);
