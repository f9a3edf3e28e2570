/*
 * Routes the application's messages to the most recently made ScriptedProgram through a file-level
 * pointer. Each message is recorded as text, then answered by that program's script, or 0 without
 * one.
 */
#include "ScriptedProgram.h"

namespace {

// Set by each constructor and cleared only by the destructor of the program it points to; while it
// is null, messages are ignored and answered 0.
ScriptedProgram* gCurrent = nullptr;

}  // namespace

ScriptedProgram::ScriptedProgram() { gCurrent = this; }

ScriptedProgram::~ScriptedProgram() {
  if (gCurrent == this) gCurrent = nullptr;
}

SwellApplication ScriptedProgram::Application() const {
  return SwellApplication{"Axe", kAbout, kPreferences, kQuit, &HandleAppMessage};
}

ScriptedProgram::Heard ScriptedProgram::Launch() { return {"1", "82", "2", "4096:1"}; }

ScriptedProgram::Heard ScriptedProgram::LaunchThen(const Heard& rest) {
  Heard heard = Launch();
  heard.insert(heard.end(), rest.begin(), rest.end());
  return heard;
}

INT_PTR ScriptedProgram::HandleAppMessage(int message, UINT_PTR parameter) {
  if (!gCurrent) return 0;
  gCurrent->heard.push_back(Describe(message, parameter));
  return gCurrent->answer ? gCurrent->answer(message, parameter) : 0;
}

std::string ScriptedProgram::Describe(int message, UINT_PTR parameter) {
  switch (message) {
    case kAppOpenFile:
      // For a file to open, the parameter is a C string path; for a key event it is a MSG pointer,
      // whose wParam is printed.
      return "80:" + std::string(reinterpret_cast<const char*>(parameter));
    case kAppKeyEvent:
      return "256:" + std::to_string(reinterpret_cast<const MSG*>(parameter)->wParam);
    case kAppCommand:
    case kAppActivation:
      return std::to_string(message) + ":" + std::to_string(parameter);
    default:
      return std::to_string(message);
  }
}
