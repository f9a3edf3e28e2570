// What the shell tells an AAX host about itself, read back whole.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "tests/tools/aaxhost/AaxTestKit.h"
#include "tests/tools/shellhost/ShellChecks.h"

using aaxhost::FieldRecord;
using aaxhost::HostCollection;
using aaxhost::HostComponent;

namespace {

// Lets expected identifiers be written as four-character texts.
constexpr std::uint32_t Code(const char (&code)[5]) { return AAX_FourCharCode(code); }

// One expected component: its stem format, used for both input and output, and its two plug-in
// identifiers.
struct ComponentCase {
  AAX_EStemFormat stems;
  std::uint32_t plugInId;
  std::uint32_t secondId;
};

// The field must appear exactly once. A failed ASSERT returns only from this helper, so the
// calling test goes on.
void ExpectNode(const HostComponent& component, AAX_CFieldIndex field, AAX_ENodeType type,
                const char* name, std::uint32_t mask) {
  ASSERT_EQ(component.fields.count(field), 1u) << "field " << field;
  const FieldRecord& record = component.fields.at(field);
  EXPECT_EQ(record.kind, FieldRecord::Kind::kNode) << "field " << field;
  EXPECT_EQ(record.nodeType, type);
  EXPECT_EQ(record.name, name);
  EXPECT_EQ(record.mask, mask);
}

// Checks that the field is a private data block of exactly the given byte count.
void ExpectPrivateData(const HostComponent& component, AAX_CFieldIndex field, int bytes) {
  ASSERT_EQ(component.fields.count(field), 1u) << "field " << field;
  EXPECT_EQ(component.fields.at(field).kind, FieldRecord::Kind::kPrivateData) << "field " << field;
  EXPECT_EQ(component.fields.at(field).bytes, bytes) << "field " << field;
}

}  // namespace

// Set equality, so an extra export fails as surely as a missing one.
TEST(AaxModuleTest, ExportsOnlyTheEntryPoints) {
  const std::set<std::string> expected = {
      "ACFRegisterPlugin", "ACFRegisterComponent", "ACFGetClassFactory", "ACFCanUnloadNow",
      "ACFStartup",        "ACFShutdown",          "ACFGetSDKVersion"};
  EXPECT_EQ(ExportedSymbols(AAX_BUNDLE_PATH), expected);
}

TEST(AaxModuleTest, EntryPointsAnswerAsTheLayerSays) {
  aaxhost::AaxModule& module = SharedAaxModule();
  std::uint64_t version = 0;
  EXPECT_EQ(module.GetSDKVersion(&version), kAAX_Success);
  EXPECT_EQ(version, kACFSDKVersion);
  // Pointed at a live address first, so the test shows that the call clears it to null.
  void* factory = &version;
  EXPECT_EQ(module.GetClassFactory("anything", &factory), kAAX_ErrorNoSuchClass);
  EXPECT_EQ(factory, nullptr);
  EXPECT_EQ(module.RegisterComponent("anything"), kAAX_ErrorUnimplemented);
  EXPECT_EQ(module.CanUnloadNow(), kAAX_Success);
  // Start-up and shut-down nest: one more of each leaves the module started.
  EXPECT_EQ(module.Startup(), kAAX_Success);
  EXPECT_EQ(module.Shutdown(), kAAX_Success);
  HostCollection collection;
  // Registration still works after the nested start-up and shut-down.
  EXPECT_EQ(module.Register(collection), kAAX_Success);
}

TEST(AaxModuleTest, PrintsTheInputCountOfEachComponentInOrder) {
  HostCollection collection;
  testing::internal::CaptureStdout();
  // Captured so the two lines appear in component order: mono first, then stereo.
  SharedAaxModule().Register(collection);
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "***** inputs 1 *****\n***** inputs 2 *****\n");
}

TEST_F(AaxHostTest, TheWholeDescriptionReadsBack) {
  EXPECT_EQ(mRegistration.effectCount, 1);
  EXPECT_EQ(mRegistration.sdkVersion, kACFSDKVersion);
  // Every call on the collection and the descriptor, in order, with what it
  // passes: the names, one component per channel pair, the two procedures
  // by their identifiers, then the effect, its maker and its version.
  const std::vector<std::string> calls = {
      "descriptor",
      "name BrivoxAxebench",
      "package name BrivoxAxebench",
      "category 0",
      "component EFN1",
      "component EFN2",
      "proc " + std::to_string(kAAX_ProcCreateEffectParameters),
      "proc " + std::to_string(kAAX_ProcCreateEffectGUI),
      "effect com.Brivox.aax.BrivoxAxebench",
      "manufacturer Brivox",
      "version 0x10200",
  };
  // Vector equality checks both the order and the number of calls.
  EXPECT_EQ(mCollection.calls, calls);

  const aaxhost::HostEffectDescriptor& effect = Effect();
  ASSERT_EQ(effect.procs.size(), 2u);

  // The one- and two-channel formats from the stem format table, each with its own pair of
  // identifiers.
  const ComponentCase cases[] = {
      {0x00000001, Code("EFN1"), Code("EFA1")},
      {0x00010002, Code("EFN2"), Code("EFA2")},
  };
  ASSERT_EQ(effect.components.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("component " + std::to_string(i));
    const HostComponent& component = *effect.components[i];
    const ComponentCase& c = cases[i];
    // No field index was described twice.
    EXPECT_EQ(component.duplicateFields, 0);
    // Eight fields, 0, 1, 3 and 5 to 9; indices 2 and 4 are never described.
    EXPECT_EQ(component.fields.size(), 8u);
    EXPECT_EQ(component.fields.at(0).kind, FieldRecord::Kind::kAudioIn);
    EXPECT_EQ(component.fields.at(1).kind, FieldRecord::Kind::kAudioOut);
    EXPECT_EQ(component.fields.at(3).kind, FieldRecord::Kind::kBufferLength);
    // No MIDI node, neither the input's nor the global one.
    ExpectPrivateData(component, 5, 4);
    ExpectPrivateData(component, 6, 4);
    ExpectNode(component, 7, kAAX_NodeTransport, "Transport", 0xffff);
    // Eight bytes, the size of the plug-in address that the instance tests read from field 8.
    ExpectPrivateData(component, 8, 8);
    ExpectPrivateData(component, 9, 4);
    EXPECT_TRUE(component.auxOutputs.empty());
    ASSERT_NE(component.renderProc, nullptr);
    ASSERT_NE(component.properties, nullptr);
    // Compared in order, so properties must be set in exactly this sequence.
    const std::vector<std::pair<AAX_Property, std::int32_t>> properties = {
        {kAAX_PropInputStemFormat, static_cast<std::int32_t>(c.stems)},
        {kAAX_PropOutputStemFormat, static_cast<std::int32_t>(c.stems)},
        {kAAX_PropFlag60, 1},
        {kAAX_PropManufacturerID, static_cast<std::int32_t>(Code("BrVx"))},
        {kAAX_PropProductID, static_cast<std::int32_t>(Code("AxBn"))},
        {kAAX_PropPlugInID, static_cast<std::int32_t>(c.plugInId)},
        {kAAX_PropSecondPlugInID, static_cast<std::int32_t>(c.secondId)},
        {kAAX_PropValue56, 0},
    };
    EXPECT_EQ(component.properties->properties, properties);
  }
  // Both components share one render callback.
  EXPECT_EQ(effect.components[0]->renderProc, effect.components[1]->renderProc);
}
