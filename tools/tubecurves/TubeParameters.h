#pragma once

#include <optional>

// One tube type: the parameters of Koren's triode equations (fitted to the
// power tubes as well), its plate load, and the round grid capacitance that sets
// the grid low-pass corners of its pair.
struct TubeParameters
{
    const char* name;
    double mu;
    double ex;
    double kg1;
    double kp;
    double kvb;
    double plateLoadOhms;
    double gridCapacitancePf;
    // Where the two curves of the pair must part. Unset: they part on their
    // own where float32 rounding first tells them apart.
    std::optional<double> forcedPartingVolts;
};

// Supply, input span and sampling shared by the curves of one kind of stage.
struct CurveFamily
{
    double supplyVolts;
    float xMin;
    float xMax;
    float pointsPerUnit;
    int count;
};

inline constexpr CurveFamily kPreAmpFamily{340.0, -5.0f, 5.0f, 200.0f, 2001};
// 23.8095 rather than 2000/84: the span covers 1999.998 steps, not 2000.
inline constexpr CurveFamily kPowerFamily{468.0, -42.0f, 42.0f, 23.8095f, 2001};

// Source resistances in front of the grid: 68k for the even curve of a pair,
// 250k for the odd one. They scale both the grid current's pull on the grid
// and the corner of the grid low-pass.
inline constexpr double kEvenSourceOhms = 68000.0;
inline constexpr double kOddSourceOhms = 250000.0;

// The parameters are a fit, and an ill-conditioned one: keep every digit.
// Rounding them to six digits already moves a 12AY7 value by 1.7e-4 V.
// Columns: name, mu, ex, kg1, kp, kvb, plate load (ohms), grid capacitance (pF),
// forced parting (V).
inline constexpr TubeParameters kPreAmpTubes[] = {
    {"12AX7", 100.0, 1.4, 1060.0, 600.0, 300.0, 100000.0, 143.9, std::nullopt},
    {"12AY7", 44.04814191478963, 1.1267592118662855, 1204.5581406750553, 409.0068109574569, 302.1826787718501, 100000.0, 74.0, -2.715},
    {"12AT7", 60.0, 1.35, 460.0, 300.0, 300.0, 100000.0, 143.0, std::nullopt},
    {"ECC83", 98.14138165501828, 1.4577911632555023, 1732.2167028965318, 755.0762563057151, 116.68974320538408, 100000.0, 100.0, -2.465},
    {"ECC81", 77.1, 1.07, 320.1, 231.0, 300.0, 100000.0, 121.0, std::nullopt},
    {"7025", 102.45301730430201, 1.4122436286344264, 1601.005510235365, 813.0076385213289, 47.87284826885289, 100000.0, 115.0, -2.68},
};

inline constexpr TubeParameters kPowerTubes[] = {
    {"6L6", 8.545426570264345, 1.3951878975302725, 1141.660931247125, 48.36646805374978, 912.7920677992882, 3399.41289516816, 118.0, std::nullopt},
    {"EL34", 11.840625616633314, 1.150877505901527, 712.9673197613496, 63.83953357389652, 2224.7244757924327, 9034.066252470233, 177.0, std::nullopt},
    {"EL84", 20.900000491993087, 1.2762813627962246, 492.0936482453846, 109.68343746910946, 1685.2290982822215, 5517.153118299618, 85.0, std::nullopt},
    {"6550", 7.597569380733202, 1.4130389998823556, 1197.9671616202686, 67.49997500674309, 1494.47761570458, 4971.3864600568195, 112.0, std::nullopt},
    {"KT88", 8.378087730640937, 1.5619034200839252, 2543.282535986632, 30.634429465416794, 852.8138558042472, 9222.57156850394, 153.0, std::nullopt},
    {"KT66", 10.696498578690006, 1.585913581898555, 1545.1410847706236, 39.008759618582665, 348.8397069548987, 20844.936792911358, 173.0, std::nullopt},
};
