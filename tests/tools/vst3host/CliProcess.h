#pragma once

#include <cstdio>
#include <string>

// The vst3host program run from a shell as a user runs it, its standard
// output read as it comes: that and standard error too, unless stderrTo
// sends it elsewhere. A run that does not end by itself is ended after a
// minute, with status 124.
class CliProcess {
 public:
  struct Outcome {
    int status = -1;
    std::string output;
  };

  explicit CliProcess(const std::string& arguments, const std::string& stderrTo = "&1");
  ~CliProcess();
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;

  // The next line, without its end; empty at the end of the output.
  std::string ReadLine();
  // The rest of the output, once the program has ended, and its status.
  Outcome Finish();

 private:
  FILE* mPipe = nullptr;
  std::string mRead;
};

// A whole run at once.
CliProcess::Outcome RunCli(const std::string& arguments, const std::string& stderrTo = "&1");

// A file of the test's in the build folder.
std::string OutputPath(const std::string& name);
