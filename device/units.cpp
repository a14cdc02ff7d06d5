#include "device/units.h"

#include <array>
#include <span>

namespace qx::device {
namespace {

// The size of each unit in SI units, from the units' definitions: the
// international pound and yard (1959), the US gallon of 231 in³, the
// imperial gallon of 4.54609 l; the barrels are 31.5 US gal (norm. fluid),
// 31 US gal (beer), 42 US gal (petroleum), 55 US gal (tank), 36 imp. gal
// (beer) and the petroleum barrel again (imp.); the relative densities are
// against water at 4, 15 and 20 °C.
constexpr double kPound = 0.45359237;                      // kg
constexpr double kFoot = 0.3048;                           // m
constexpr double kCubicFoot = kFoot * kFoot * kFoot;       // m³
constexpr double kUsGallon = 231 * 0.0254 * 0.0254 * 0.0254;  // m³
constexpr double kImperialGallon = 4.54609e-3;             // m³
constexpr double kWater4 = 999.972, kWater15 = 999.102, kWater20 = 998.207;  // kg/m³

// SYSUNITMASS, TOTUNITMASSn: g, kg, t, oz (US), lb, ton (short), in kg.
constexpr std::array<double, 6> kMass{1e-3, 1, 1e3, kPound / 16, kPound, 2000 * kPound};
// SYSUNITVOL, TOTUNITVOLn: cm³, dm³, m³, ml, l, hl, Ml, cc, af, ft³, ozf,
// US gal, US Mgal, US bbl (norm. fluid, beer, petroleum, tank), imp.gal,
// imp.Mgal, imp.bbl (beer, petroleum), in m³.
constexpr std::array<double, 21> kVolume{
    1e-6, 1e-3, 1, 1e-6, 1e-3, 0.1, 1e3, 1e-6,
    43560 * kCubicFoot,  // acre-foot
    kCubicFoot, kUsGallon / 128, kUsGallon, 1e6 * kUsGallon,
    31.5 * kUsGallon, 31 * kUsGallon, 42 * kUsGallon, 55 * kUsGallon,
    kImperialGallon, 1e6 * kImperialGallon, 36 * kImperialGallon, 42 * kUsGallon,
};
// SYSUNITSTDVOL, TOTUNITSTDVOLn: Nl, Nm³, Sm³, Scf, in m³ at reference
// conditions.
constexpr std::array<double, 4> kCorrectedVolume{1e-3, 1, 1, kCubicFoot};
// The time bases of the flow units, value mod 4: s, min, h, d, in s.
constexpr std::array<double, 4> kTimeBase{1, 60, 3600, 86400};
// SYSUNITDENSITY, in kg/m³.
constexpr std::array<double, 20> kDensity{
    1e3, 1e3, 1e3, 1e3, 1,                      // g/cm³, g/cc, kg/dm³, kg/l, kg/m³
    kWater4, kWater15, kWater20,                // SD4°C, SD15°C, SD20°C
    kWater4, kWater15, kWater20,                // SG4°C, SG15°C, SG20°C
    kPound / kCubicFoot, kPound / kUsGallon,    // lb/ft³, lb/US gal
    kPound / (31.5 * kUsGallon), kPound / (31 * kUsGallon), kPound / (42 * kUsGallon),
    kPound / (55 * kUsGallon),                  // lb/US bbl norm., beer, petr., tank
    kPound / kImperialGallon, kPound / (36 * kImperialGallon), kPound / (42 * kUsGallon),
};
// SYSUNITSTDDENSITY: g/Scc, kg/Nl, kg/Nm³, kg/Sm³, lb/Scf, in kg/m³.
constexpr std::array<double, 5> kReferenceDensity{1e3, 1e3, 1, 1, kPound / kCubicFoot};

// SYSUNITTEMPERATURE: °C, K, °F, R as kelvin = value × scale + offset.
struct Affine {
    double scale, offset;
};
constexpr std::array<Affine, 4> kTemperature{{{1, 273.15}, {1, 0}, {5.0 / 9, 459.67 * 5 / 9}, {5.0 / 9, 0}}};

// A flow unit's value is row (value div 4) of its amount per time base
// (value mod 4).
std::optional<Affine> flow(std::span<const double> amounts, int code) {
    if (code < 0 || code / 4 >= static_cast<int>(amounts.size())) return std::nullopt;
    return Affine{amounts[static_cast<std::size_t>(code / 4)] / kTimeBase[static_cast<std::size_t>(code % 4)], 0};
}
std::optional<Affine> amount(std::span<const double> sizes, int code) {
    if (code < 0 || code >= static_cast<int>(sizes.size())) return std::nullopt;
    return Affine{sizes[static_cast<std::size_t>(code)], 0};
}

std::optional<Affine> unit(Quantity quantity, int code) {
    switch (quantity) {
        case Quantity::MassFlow: return flow(kMass, code);
        case Quantity::Mass: return amount(kMass, code);
        case Quantity::VolumeFlow: return flow(kVolume, code);
        case Quantity::Volume: return amount(kVolume, code);
        case Quantity::CorrectedVolumeFlow: return flow(kCorrectedVolume, code);
        case Quantity::CorrectedVolume: return amount(kCorrectedVolume, code);
        case Quantity::Density: return amount(kDensity, code);
        case Quantity::ReferenceDensity: return amount(kReferenceDensity, code);
        case Quantity::Temperature:
            if (code < 0 || code >= static_cast<int>(kTemperature.size())) return std::nullopt;
            return kTemperature[static_cast<std::size_t>(code)];
    }
    return std::nullopt;
}

// The HART unit codes of the units that have one (HART common table of
// engineering units).
struct HartCode {
    Quantity quantity;
    int code;
    std::uint8_t hart;
};
constexpr HartCode kHartCodes[] = {
    {Quantity::MassFlow, 0, 70},  {Quantity::MassFlow, 1, 71},  {Quantity::MassFlow, 2, 72},   // g/s, g/min, g/h
    {Quantity::MassFlow, 4, 73},  {Quantity::MassFlow, 5, 74},  {Quantity::MassFlow, 6, 75},   // kg/s, kg/min, kg/h
    {Quantity::MassFlow, 7, 76},  {Quantity::MassFlow, 9, 77},  {Quantity::MassFlow, 10, 78},  // kg/d, t/min, t/h
    {Quantity::MassFlow, 11, 79}, {Quantity::MassFlow, 16, 80}, {Quantity::MassFlow, 17, 81},  // t/d, lb/s, lb/min
    {Quantity::MassFlow, 18, 82}, {Quantity::MassFlow, 19, 83}, {Quantity::MassFlow, 21, 84},  // lb/h, lb/d, ton/min
    {Quantity::MassFlow, 22, 85}, {Quantity::MassFlow, 23, 86},                                // ton/h, ton/d
    {Quantity::Mass, 0, 60},      {Quantity::Mass, 1, 61},      {Quantity::Mass, 2, 62},       // g, kg, t
    {Quantity::Mass, 3, 125},     {Quantity::Mass, 4, 63},      {Quantity::Mass, 5, 64},       // oz, lb, ton
    {Quantity::VolumeFlow, 8, 28},  {Quantity::VolumeFlow, 9, 131}, {Quantity::VolumeFlow, 10, 19},  // m³/s, /min, /h
    {Quantity::VolumeFlow, 11, 29}, {Quantity::VolumeFlow, 16, 24}, {Quantity::VolumeFlow, 17, 17},  // m³/d, l/s, l/min
    {Quantity::VolumeFlow, 18, 138}, {Quantity::VolumeFlow, 27, 25},                                 // l/h, Ml/d
    {Quantity::VolumeFlow, 36, 26}, {Quantity::VolumeFlow, 37, 15}, {Quantity::VolumeFlow, 38, 130}, // ft³/s, /min, /h
    {Quantity::VolumeFlow, 39, 27}, {Quantity::VolumeFlow, 44, 22}, {Quantity::VolumeFlow, 45, 16},  // ft³/d, US gal/s, /min
    {Quantity::VolumeFlow, 46, 136}, {Quantity::VolumeFlow, 47, 235}, {Quantity::VolumeFlow, 51, 23}, // US gal/h, /d, US Mgal/d
    {Quantity::VolumeFlow, 60, 132}, {Quantity::VolumeFlow, 61, 133}, {Quantity::VolumeFlow, 62, 134}, // US bbl petr./s, /min, /h
    {Quantity::VolumeFlow, 63, 135}, {Quantity::VolumeFlow, 68, 137}, {Quantity::VolumeFlow, 69, 18},  // /d, imp.gal/s, /min
    {Quantity::VolumeFlow, 70, 30}, {Quantity::VolumeFlow, 71, 31},                                  // imp.gal/h, /d
    {Quantity::CorrectedVolumeFlow, 2, 122}, {Quantity::CorrectedVolumeFlow, 6, 121},                // Nl/h, Nm³/h
    {Quantity::CorrectedVolumeFlow, 13, 123},                                                        // Scf/min
    {Quantity::Density, 0, 91},   {Quantity::Density, 1, 95},   {Quantity::Density, 2, 96},    // g/cm³, g/cc, kg/dm³
    {Quantity::Density, 3, 96},   {Quantity::Density, 4, 92},   {Quantity::Density, 11, 94},   // kg/l, kg/m³, lb/ft³
    {Quantity::Density, 12, 93},                                                               // lb/US gal
    {Quantity::Temperature, 0, 32}, {Quantity::Temperature, 1, 35}, {Quantity::Temperature, 2, 33},  // °C, K, °F
    {Quantity::Temperature, 3, 34},                                                                  // R
};

}  // namespace

std::optional<double> to_si(Quantity quantity, int code, double value) {
    auto u = unit(quantity, code);
    if (!u) return std::nullopt;
    return value * u->scale + u->offset;
}

std::optional<double> from_si(Quantity quantity, int code, double si) {
    auto u = unit(quantity, code);
    if (!u) return std::nullopt;
    return (si - u->offset) / u->scale;
}

std::optional<double> convert(Quantity quantity, int from, int to, double value) {
    auto si = to_si(quantity, from, value);
    if (!si) return std::nullopt;
    return from_si(quantity, to, *si);
}

std::uint8_t hart_unit_code(Quantity quantity, int code) {
    for (const HartCode& row : kHartCodes)
        if (row.quantity == quantity && row.code == code) return row.hart;
    return 250;
}

}  // namespace qx::device
