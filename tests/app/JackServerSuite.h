#pragma once

#include <gtest/gtest.h>

#include "JackServer.h"

// A suite whose tests share one JACK server of the test's own, started
// before its first test and stopped after its last.
class JackServerSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sServer = new JackServer; }
  static void TearDownTestSuite() {
    delete sServer;
    sServer = nullptr;
  }

  static inline JackServer* sServer = nullptr;
};
