/*
 * Runs the vst3host program through popen under a 60-second timeout and reads its standard output,
 * one line at a time or all at once. Every byte read is added to mRead, so Finish reports the
 * whole output, including lines ReadLine already returned. Finish closes the pipe and clears
 * mPipe, so any later ReadLine gives an empty line and any later Finish gives the default Outcome.
 */
#include "tests/tools/vst3host/CliProcess.h"

#include <sys/wait.h>

#include <array>
#include <utility>

CliProcess::CliProcess(const std::string& arguments, const std::string& stderrTo) {
  // stderrTo follows "2>" as it stands, so the default "&1" makes "2>&1" and mixes standard error
  // into the output that is read.
  const std::string command =
      std::string("timeout 60 ") + VST3HOST_CLI + " " + arguments + " 2>" + stderrTo;
  mPipe = popen(command.c_str(), "r");
}

CliProcess::~CliProcess() {
  if (mPipe) pclose(mPipe);
}

std::string CliProcess::ReadLine() {
  std::string line;
  std::array<char, 4096> buffer{};
  // fgets stops at a newline or when the buffer is full, so a line longer than the buffer takes
  // several rounds, and the loop ends at the first piece that ends in a newline.
  while (mPipe && fgets(buffer.data(), buffer.size(), mPipe)) {
    line += buffer.data();
    if (line.back() == '\n') break;
  }
  mRead += line;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

CliProcess::Outcome CliProcess::Finish() {
  Outcome outcome;
  if (!mPipe) return outcome;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), mPipe)) mRead += buffer.data();
  const int status = pclose(std::exchange(mPipe, nullptr));
  // A run ended by a signal rather than an exit reports -1; the timeout's own ending reports 124.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.output = mRead;
  return outcome;
}

CliProcess::Outcome RunCli(const std::string& arguments, const std::string& stderrTo) {
  return CliProcess(arguments, stderrTo).Finish();
}

std::string OutputPath(const std::string& name) {
  return std::string(TEST_OUTPUT_DIR) + "/" + name;
}
