// The program over a stand-in of the audio library's back end, for what no
// sound server in a test can be made to do: a server that goes away while
// the stream plays, a source that stalls while the program quits, and the
// buffering the program asks of each driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "InProcessProgram.h"
#include "StandInAudioApi.h"
#include "app/AudioDevices.h"
#include "app/MainDialog.h"
#include "app/ResourceIds.h"
#include "platform/winapi/Windows.h"
#include "tests/platform/winapi/support/SimulatedUser.h"

namespace {

using Clock = std::chrono::steady_clock;
using winapi::PickMenuItem;
using winapi::WhenIdle;

StandInAudioApi& StandIn() { return static_cast<StandInAudio*>(Audio)->Api(); }

RtAudio* MakeStandInAudio(RtAudio::Api api) { return new StandInAudio(api); }

// Runs then on the program's loop once done holds, asking each time the loop
// runs dry, so that its timers have their turn in between; after ten seconds
// it runs then all the same.
void WhenIdleAndDone(std::function<bool()> done, std::function<void()> then,
                     Clock::time_point deadline = Clock::now() + std::chrono::seconds(10)) {
  WhenIdle([=] {
    if (done() || Clock::now() > deadline) {
      then();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    WhenIdleAndDone(done, then, deadline);
  });
}

size_t LineCount(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class FailingAudioStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mSavedMaker = MakeAudioObject;
    MakeAudioObject = MakeStandInAudio;
    UseDriver(0);
  }
  void TearDown() override { MakeAudioObject = mSavedMaker; }

  void UseDriver(unsigned driver, unsigned ioVectorFrames = 512) {
    mProgram.WriteSettings("[audio]\ndriver=" + std::to_string(driver) +
                           "\nindev=Stand-in\noutdev=Stand-in\nsr=44100\niovs=" +
                           std::to_string(ioVectorFrames) + "\n");
  }

  InProcessProgram mProgram;
  RtAudio* (*mSavedMaker)(RtAudio::Api) = nullptr;
};

}  // namespace

// The server goes away while the program plays; once it is back, the user
// presses OK in Preferences without changing anything.
TEST_F(FailingAudioStreamTest, AServerThatWentAwayStopsTheStreamWithOneLineAndOkPlaysAgain) {
  bool playing = false;
  bool closed = false;
  bool replaying = false;
  unsigned failedRounds = 0;
  std::string errors;
  WhenIdle([&] {
    playing = Audio->isStreamRunning();
    testing::internal::CaptureStderr();
    StandIn().GoAway();
    WhenIdleAndDone([] { return !Audio->isStreamOpen(); },
                    [&] {
                      closed = !Audio->isStreamOpen();
                      failedRounds = StandIn().FailedRounds();
                      errors = testing::internal::GetCapturedStderr();
                      StandIn().ComeBack();
                      PickMenuItem(MainWindow, IDM_PREFERENCES);
                      WhenIdle([&] {
                        winapi::Click(GetDlgItem(FindWindowA(nullptr, "Preferences"), IDOK));
                        WhenIdleAndDone([] { return StandIn().PlayedRounds() > 0; },
                                        [&] {
                                          replaying = Audio->isStreamRunning() &&
                                                      StandIn().PlayedRounds() > 0;
                                          PickMenuItem(MainWindow, IDM_QUIT);
                                        });
                      });
                    });
  });
  EXPECT_EQ(mProgram.Run(), 0);
  ASSERT_TRUE(playing);
  EXPECT_TRUE(closed) << "the failed stream was left open";
  // The round that failed first; a loop left running fails again at once.
  EXPECT_LE(failedRounds, 2u);
  EXPECT_LE(LineCount(errors), 5u) << errors.substr(0, 2000);
  EXPECT_NE(errors.find("audio write error, Connection terminated."), std::string::npos) << errors;
  EXPECT_TRUE(replaying) << "OK did not start the stream again";
}

// What each driver is asked to buffer: PulseAudio's playback buffer is the
// server's default (about 0.1 s) unless the stream names a count of I/O
// buffers, two of them but at least 20 ms; the others follow the I/O size
// by themselves.
TEST_F(FailingAudioStreamTest, OnlyPulseAudioIsGivenACountOfBuffers) {
  struct Row {
    unsigned driver;
    RtAudio::Api api;
    unsigned ioVectorFrames;
    unsigned buffers;
  };
  const Row rows[] = {
      {0, RtAudio::LINUX_PULSE, 512, 2}, {0, RtAudio::LINUX_PULSE, 2048, 2},
      {0, RtAudio::LINUX_PULSE, 128, 7}, {0, RtAudio::LINUX_PULSE, 256, 4},
      {1, RtAudio::UNIX_JACK, 512, 0},   {2, RtAudio::LINUX_ALSA, 512, 0},
  };
  for (const Row& row : rows) {
    UseDriver(row.driver, row.ioVectorFrames);
    RtAudio::Api api = RtAudio::UNSPECIFIED;
    unsigned buffers = 99;
    WhenIdle([&] {
      api = Audio->getCurrentApi();
      buffers = StandIn().BuffersAsked();
      PickMenuItem(MainWindow, IDM_QUIT);
    });
    EXPECT_EQ(mProgram.Run(), 0);
    EXPECT_EQ(api, row.api);
    EXPECT_EQ(buffers, row.buffers) << RtAudio::getApiName(row.api) << " " << row.ioVectorFrames;
  }
}

// The source stops delivering while the library's audio thread reads from it,
// holding the stream's lock that the stop then waits for; the user quits.
TEST_F(FailingAudioStreamTest, AQuitWhileTheSourceStallsEndsTheProgramAllTheSame) {
  EXPECT_EXIT(
      {
        WhenIdle([] {
          StandIn().Stall();
          WhenIdleAndDone([] { return StandIn().Stalling(); },
                          [] { PickMenuItem(MainWindow, IDM_QUIT); });
        });
        mProgram.Run();
        std::fprintf(stderr, "the quit waited for the stalled source\n");
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "the audio stream did not stop");
  // As after any quit: what the start wrote, untouched.
  const std::string settings = mProgram.ReadSettings();
  EXPECT_NE(settings.find("outdev=Stand-in"), std::string::npos) << settings;
  EXPECT_NE(settings.find("outchan="), std::string::npos) << settings;
}
