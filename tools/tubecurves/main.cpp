// Writes the 24 tube transfer curves that the DSP library embeds, as packed
// little-endian records: the pre-amplifier pairs, then the power pairs, each
// pair even curve first.
//
//     tubecurves_gen OUTPUT
//
// The output is committed beside this generator; a test remakes it and
// compares the two byte for byte.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "tools/tubecurves/CurvePair.h"

namespace
{

void AppendFamily(const TubeParameters* tubes, std::size_t tubeCount, const CurveFamily& family,
                  std::vector<unsigned char>& out)
{
    for (std::size_t t = 0; t < tubeCount; ++t)
    {
        const CurvePair pair = MakeCurvePair(tubes[t], family);
        AppendRecord(pair.even, out);
        AppendRecord(pair.odd, out);
    }
}

bool WriteFile(const char* path, const std::vector<unsigned char>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::vector<unsigned char> bytes;
    AppendFamily(kPreAmpTubes, std::size(kPreAmpTubes), kPreAmpFamily, bytes);
    AppendFamily(kPowerTubes, std::size(kPowerTubes), kPowerFamily, bytes);
    if (!WriteFile(argv[1], bytes))
    {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
