// The vst3host program as a user runs it: exit status and messages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/tools/vst3host/CliProcess.h"
#include "tools/vst3host/WavFile.h"

namespace {

using Outcome = CliProcess::Outcome;

TEST(CliTest, FailuresExitWithAStatusAndSayWhat) {
  const std::string notWav = OutputPath("not-a-sound.wav");
  // The file holds plain text, so reading it as WAV fails with "cannot read".
  std::ofstream(notWav) << "no sound in here";
  const std::string noFrames = OutputPath("no-frames.wav");
  vst3host::AudioData silence;
  // One channel with no samples, so the WAV file is well formed but has zero frames.
  silence.channels.assign(1, {});
  vst3host::WavFile::Write(noFrames, silence);
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  const std::string fake = FAKE_BUNDLES;
  // Status 2 marks a mistake in the command line and status 1 a failure while doing the work. Each
  // message only has to appear somewhere in the output, which includes standard error.
  const Case cases[] = {
      {"", 2, "usage:"},
      {"frobnicate x", 2, "usage:"},
      {"info", 2, "usage: vst3host info BUNDLE"},
      {"info /nonexistent.vst3", 1, "error: no such bundle"},
      {"info " + fake + "/fake_without_exit.vst3", 1, "does not export ModuleExit"},
      {"process /x.vst3 in.wav out.wav --no-such-option", 2, "unknown option --no-such-option"},
      {"process /x.vst3 in.wav out.wav --block", 2, "--block needs a value"},
      {"process /x.vst3 in.wav out.wav --block 0", 2, "--block takes a whole number"},
      {"process /x.vst3 " + notWav + " out.wav", 1, "cannot read " + notWav},
      {"process /x.vst3 " + noFrames + " out.wav", 1, noFrames + " holds no audio frames"},
      {"editor /x.vst3 --seconds soon", 2, "--seconds takes a number"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunCli(c.arguments);
    EXPECT_EQ(c.status, outcome.status) << c.arguments << "\n" << outcome.output;
    EXPECT_NE(std::string::npos, outcome.output.find(c.message)) << c.arguments << "\n"
                                                                 << outcome.output;
  }
}

TEST(CliTest, HelpPrintsTheUsageOnStandardOutputAndSucceeds) {
  for (const char* arguments : {"--help", "-h", "process --help", "editor /x.vst3 -h"}) {
    // Standard error goes to /dev/null here, so offset 0 of the output is the start of standard
    // output: the help must go there and begin with "usage:".
    const Outcome outcome = RunCli(arguments, "/dev/null");
    EXPECT_EQ(0, outcome.status) << arguments;
    EXPECT_EQ(0u, outcome.output.find("usage:")) << arguments << "\n" << outcome.output;
    EXPECT_NE(std::string::npos, outcome.output.find("vst3host editor BUNDLE")) << arguments;
  }
}

#ifdef AXEBENCH_BUNDLE_PATH
TEST(CliTest, RendersAPhraseThroughAPresetAndKeepsTheState) {
  const std::string phrase = OutputPath("cli-phrase.wav");
  const std::string out = OutputPath("cli-out.wav");
  const std::string state = OutputPath("cli-state.bin");
  // PHRASE_GEN writes the test phrase to the given path. Its own output is thrown away, and only
  // its exit status is checked.
  ASSERT_EQ(0, std::system((std::string(PHRASE_GEN) + " " + phrase + " >/dev/null").c_str()));
  const std::string bundle = AXEBENCH_BUNDLE_PATH;

  // One run both renders through program 4 and saves the state afterwards, so state-load below
  // reads what the preset set.
  const Outcome rendered =
      RunCli("process " + bundle + " " + phrase + " " + out + " --program 4 --state-out " + state);
  ASSERT_EQ(0, rendered.status) << rendered.output;
  // The 6-second mono phrase at 44100 Hz must be summed up in the LevelSummary form, followed by a
  // peak level.
  EXPECT_NE(std::string::npos, rendered.output.find("6.00 s, 1 channel(s) at 44100 Hz"))
      << rendered.output;
  EXPECT_NE(std::string::npos, rendered.output.find("peak ")) << rendered.output;

  const Outcome loaded = RunCli("state-load " + bundle + " " + state);
  ASSERT_EQ(0, loaded.status) << loaded.output;
  // "Crunch 800" sets Gain to 4.
  EXPECT_NE(std::string::npos, loaded.output.find("Gain                    0.400000  4.0"))
      << loaded.output;

  const Outcome wrongPreset =
      RunCli("process " + bundle + " " + phrase + " " + out + " --program 13");
  // Program 13 is past the last program, 12, so it is refused as a usage mistake with status 2,
  // not as a failure.
  EXPECT_EQ(2, wrongPreset.status) << wrongPreset.output;
  const Outcome wrongParam =
      RunCli("process " + bundle + " " + phrase + " " + out + " --set Volume=1");
  // A parameter name that the plug-in does not have is also a usage mistake.
  EXPECT_EQ(2, wrongParam.status) << wrongParam.output;
  EXPECT_NE(std::string::npos, wrongParam.output.find("no parameter \"Volume\""))
      << wrongParam.output;
}

TEST(CliTest, EveryCommandShowsParameterIdsTheSameWay) {
  const std::string bundle = AXEBENCH_BUNDLE_PATH;
  const std::string state = OutputPath("cli-ids-state.bin");
  // A default state is saved first, so state-load has a file to list.
  ASSERT_EQ(0, RunCli("state-save " + bundle + " " + state).status);
  for (const std::string& command : {"params " + bundle, "state-load " + bundle + " " + state}) {
    const Outcome outcome = RunCli(command);
    ASSERT_EQ(0, outcome.status) << command << "\n" << outcome.output;
    // A four-byte code is shown quoted and a plain id as a number, both in the same column layout,
    // so the spacing is part of what is matched.
    EXPECT_NE(std::string::npos, outcome.output.find("\n  'bpas'      Bypass ")) << outcome.output;
    EXPECT_NE(std::string::npos, outcome.output.find("\n  2           Gain ")) << outcome.output;
  }
}

TEST(CliTest, SetTakesACodeQuotedAsTheProgramPrintsIt) {
  const std::string bundle = AXEBENCH_BUNDLE_PATH;
  const std::string state = OutputPath("cli-set-state.bin");
  const struct {
    const char* set;
    int status;
    const char* message;
  } cases[] = {
      {"\"'bpas'=1\"", 0, "bytes of state"},
      {"bpas=1", 0, "bytes of state"},
      // Quoted, digits are a code, not the number 1234.
      {"\"'1234'=1\"", 2, "no parameter with id '1234'"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunCli("state-save " + bundle + " " + state + " --set " + c.set);
    EXPECT_EQ(c.status, outcome.status) << c.set << "\n" << outcome.output;
    EXPECT_NE(std::string::npos, outcome.output.find(c.message)) << c.set << "\n" << outcome.output;
  }
}

TEST(CliTest, TheEditorTakesAProgramAndAStateAsProcessDoes) {
  const std::string bundle = AXEBENCH_BUNDLE_PATH;
  const std::string in = OutputPath("cli-short.wav");
  vst3host::AudioData shortInput;
  // 441 silent frames keep the process runs short. Only the option errors matter here.
  shortInput.channels.assign(1, std::vector<double>(441, 0.0));
  vst3host::WavFile::Write(in, shortInput);
  const std::string garbage = OutputPath("cli-garbage-state.bin");
  // Text that is not a state the plug-in accepts, unlike the missing file in the second case.
  std::ofstream(garbage) << "no state in here";
  const struct {
    std::string options;
    int status;
    std::string message;
  } cases[] = {
      {"--program 13", 2, "--program goes from 0 to 12"},
      {"--state-in /nonexistent/state.bin", 1, "cannot read the state file /nonexistent/state.bin"},
      {"--state-in " + garbage, 1, "the plug-in refuses the state in " + garbage},
  };
  // The same three cases run against both commands, so process and editor must refuse them with
  // the same status and message.
  for (const std::string& command :
       {"process " + bundle + " " + in + " " + OutputPath("cli-short-out.wav"),
        "editor " + bundle}) {
    for (const auto& c : cases) {
      const Outcome outcome = RunCli(command + " " + c.options);
      EXPECT_EQ(c.status, outcome.status) << command << " " << c.options << "\n" << outcome.output;
      EXPECT_NE(std::string::npos, outcome.output.find(c.message))
          << command << " " << c.options << "\n"
          << outcome.output;
    }
  }
}
#endif

}  // namespace
