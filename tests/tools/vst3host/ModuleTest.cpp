/*
 * Checks how Module turns a bundle folder into the path of its library, and that each way of
 * failing to load throws a HostError whose message names the failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/vst3host/HostError.h"
#include "tools/vst3host/Module.h"

using vst3host::HostError;
using vst3host::Module;

namespace {

// The message that loading bundle fails with; empty when it loads.
std::string LoadError(const std::string& bundle) {
  // The Module is destroyed as soon as it is built, so only its constructor's failures are caught.
  try {
    Module module(bundle);
  } catch (const HostError& error) {
    return error.what();
  }
  return "";
}

TEST(ModuleTest, TheModuleFileIsNamedAfterTheBundle) {
  EXPECT_EQ("/x/Amp.vst3/Contents/x86_64-linux/Amp.so", Module::LibraryPath("/x/Amp.vst3"));
  // A trailing slash gives the same path, so the bundle name is taken from the last real part of
  // the path.
  EXPECT_EQ("/x/Amp.vst3/Contents/x86_64-linux/Amp.so", Module::LibraryPath("/x/Amp.vst3/"));
}

TEST(ModuleTest, EveryWayOfFailingToLoadIsNamed) {
  struct Case {
    const char* bundle;
    const char* message;
  };
  const std::string fake = FAKE_BUNDLES;
  const Case cases[] = {
      {"/nonexistent/Nothing.vst3", "no such bundle"},
      {"/etc/hostname", "not a bundle folder"},
      {"empty.vst3", "has no module file"},
      {"fake_without_exit.vst3", "does not export ModuleExit"},
      {"fake_refusing_entry.vst3", "ModuleEntry of"},
      {"fake_without_factory.vst3", "gave no factory"},
  };
  for (const Case& c : cases) {
    // Names that begin with '/' are used as they are; the others are looked up in the FAKE_BUNDLES
    // folder.
    const std::string bundle = c.bundle[0] == '/' ? c.bundle : fake + "/" + c.bundle;
    // The message after << is evaluated only when the expectation fails, so the second LoadError
    // runs only to show the actual message.
    EXPECT_NE(std::string::npos, LoadError(bundle).find(c.message))
        << bundle << ": \"" << LoadError(bundle) << "\"";
  }
}

}  // namespace
