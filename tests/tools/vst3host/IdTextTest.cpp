#include <gtest/gtest.h>

#include "tools/vst3host/IdText.h"

namespace {

TEST(IdTextTest, ShowsACodeOnlyWhenAllFourBytesArePrintable) {
  const struct {
    Steinberg::Vst::ParamID id;
    const char* text;
  } cases[] = {
      {0, "0"},
      {22, "22"},
      {0x62706173, "'bpas'"},      // bpas
      {0x61622063, "'ab c'"},      // a space is printable
      {0x207E2021, "' ~ !'"},      // the ends of the printable range
      {0x6270617F, "1651532159"},  // DEL is not
      {0x1F707273, "527463027"},   // nor is a control byte
      {0xE9707273, "3916460659"},  // nor a byte past ASCII
      {0xFFFFFFFF, "4294967295"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, vst3host::IdText(c.id)) << c.id;
}

}  // namespace
