#pragma once

#include <gtest/gtest.h>

#include "tools/rtashost/RtasModule.h"

// The shell under test, loaded once for the whole test program as a host
// keeps a plug-in file loaded; closed and unloaded when the tests end.
rtashost::RtasModule& SharedRtasModule();

// A fixture with the file opened once more, its group at hand and what its
// registration was heard to do (on the file's first open only).
class RtasHostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  rtashost::RecordingListener mListener;
  IProcessGroup* mGroup = nullptr;
};
