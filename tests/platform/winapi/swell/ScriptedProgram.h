#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/winapi/swell/SwellApplication.h"

// A program for the application to drive: it notes every AppMessage it
// hears, as "code" or "code:parameter", and answers as its script says (0
// without one). The one made last is the one the application calls.
class ScriptedProgram {
 public:
  using Heard = std::vector<std::string>;

  static constexpr UINT kAbout = 40005;
  static constexpr UINT kPreferences = 40006;
  static constexpr UINT kQuit = 40007;

  ScriptedProgram();
  ~ScriptedProgram();
  ScriptedProgram(const ScriptedProgram&) = delete;
  ScriptedProgram& operator=(const ScriptedProgram&) = delete;

  // The application "Axe" with About, Preferences and Quit, around this.
  SwellApplication Application() const;

  // What a launch without files tells a program that answers 0.
  static Heard Launch();
  // The launch, then rest.
  static Heard LaunchThen(const Heard& rest);

  Heard heard;
  std::function<INT_PTR(int message, UINT_PTR parameter)> answer;

 private:
  static INT_PTR HandleAppMessage(int message, UINT_PTR parameter);
  static std::string Describe(int message, UINT_PTR parameter);
};
