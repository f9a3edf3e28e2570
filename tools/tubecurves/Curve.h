#pragma once

#include <cstdint>
#include <vector>

// One generated curve, in the fields and order of the record dsp/ embeds.
struct Curve
{
    float xMin = 0;
    float xMax = 0;
    float pointsPerUnit = 0;
    std::int32_t count = 0;
    float cutoffHz = 0;
    std::vector<float> samples;
};

// Appends the packed little-endian record: a 20-byte header, then the
// samples as float32.
void AppendRecord(const Curve& curve, std::vector<unsigned char>& out);
