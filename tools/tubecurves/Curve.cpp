/*
 * Serialises a Curve into bytes, writing each field and sample as a 32-bit word, least significant
 * byte first, so the output is little-endian whatever the machine's byte order.
 */
#include "tools/tubecurves/Curve.h"

#include <cstring>

namespace
{

void AppendWord(std::uint32_t word, std::vector<unsigned char>& out)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(word >> shift));
}

void AppendFloat(float value, std::vector<unsigned char>& out)
{
    std::uint32_t bits;
    // memcpy takes the float's bit pattern without punning through a pointer.
    std::memcpy(&bits, &value, sizeof bits);
    AppendWord(bits, out);
}

}  // namespace

void AppendRecord(const Curve& curve, std::vector<unsigned char>& out)
{
    AppendFloat(curve.xMin, out);
    AppendFloat(curve.xMax, out);
    AppendFloat(curve.pointsPerUnit, out);
    AppendWord(static_cast<std::uint32_t>(curve.count), out);
    AppendFloat(curve.cutoffHz, out);
    for (float sample : curve.samples)
        AppendFloat(sample, out);
}
