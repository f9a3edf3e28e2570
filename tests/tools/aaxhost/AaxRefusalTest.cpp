// A host that refuses part of the description: what the shell answers and
// what it still gives the host.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/tools/aaxhost/AaxTestKit.h"

using aaxhost::HostCollection;
using aaxhost::kRefused;
using aaxhost::Refusals;

namespace {

struct RefusalCase {
  const char* name;
  std::function<void(Refusals&)> refuse;
  AAX_Result result;
  // Package names given, components taken, procedures taken.
  size_t packageNames;
  size_t components;
  size_t procs;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class AaxRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

}  // namespace

// Every refusal of a name, the category, a component or a procedure reaches
// the host as the result, and the effect is not added; the manufacturer and
// the version are given all the same. Package names, the manufacturer and
// the version may be refused unnoticed.
TEST_P(AaxRefusalTest, TheResultCarriesTheRefusalAndTheRestIsStillGiven) {
  const RefusalCase& c = GetParam();
  HostCollection collection;
  c.refuse(collection.refuse);
  ACFRegistration registration;
  testing::internal::CaptureStdout();
  EXPECT_EQ(SharedAaxModule().Register(collection, &registration), c.result);
  std::fflush(stdout);
  testing::internal::GetCapturedStdout();

  const bool added = c.result == kAAX_Success;
  EXPECT_EQ(collection.effect != nullptr, added);
  EXPECT_EQ(registration.effectCount, added ? 1 : 0);
  EXPECT_EQ(collection.packageNames.size(), c.packageNames);
  EXPECT_EQ(collection.manufacturerNames.size(), collection.refuse.manufacturer ? 0u : 1u);
  EXPECT_EQ(collection.versionSet, !collection.refuse.version);
  ASSERT_NE(collection.Described(), nullptr);
  EXPECT_EQ(collection.Described()->components.size(), c.components);
  EXPECT_EQ(collection.Described()->procs.size(), c.procs);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, AaxRefusalTest,
    ::testing::Values(
        RefusalCase{"FirstName", [](Refusals& r) { r.name = 1; }, kRefused, 1, 2, 2},
        RefusalCase{"Category", [](Refusals& r) { r.category = true; }, kRefused, 1, 2, 2},
        RefusalCase{"FirstComponent", [](Refusals& r) { r.component = 1; }, kRefused, 1, 1, 2},
        RefusalCase{"SecondComponent", [](Refusals& r) { r.component = 2; }, kRefused, 1, 1, 2},
        RefusalCase{"NoComponentToGive", [](Refusals& r) { r.noComponent = true; },
                    kAAX_ErrorNullObject, 1, 0, 2},
        RefusalCase{"Procedures", [](Refusals& r) { r.procs = true; }, kRefused, 1, 2, 0},
        RefusalCase{"Effect", [](Refusals& r) { r.effect = true; }, kRefused, 1, 2, 2},
        RefusalCase{"PackageNames", [](Refusals& r) { r.packageNames = true; }, kAAX_Success, 0,
                    2, 2},
        RefusalCase{"Manufacturer", [](Refusals& r) { r.manufacturer = true; }, kAAX_Success, 1,
                    2, 2},
        RefusalCase{"Version", [](Refusals& r) { r.version = true; }, kAAX_Success, 1, 2, 2}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Without a descriptor nothing is described or set, and the host hears the
// missing object.
TEST(AaxRefusal, NoDescriptorDescribesNothing) {
  HostCollection collection;
  collection.refuse.noDescriptor = true;
  testing::internal::CaptureStdout();
  EXPECT_EQ(SharedAaxModule().Register(collection), -20004);
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(collection.calls, std::vector<std::string>{"descriptor"});
}
