// The meter's units: for each quantity the units its unit parameters
// select, each with its size in SI units, so that a stored value can be
// converted from one unit to another and the physical quantity stays the
// same; and the HART unit code of each unit the universal commands report.
#pragma once

#include <cstdint>
#include <optional>

namespace qx::device {

// The quantities whose unit a parameter selects, by the unit parameter's
// value (SYSUNITMASSFLOW, SYSUNITMASS and TOTUNITMASSn, SYSUNITVOLFLOW,
// SYSUNITVOL and TOTUNITVOLn, SYSUNITSTDVOLFLOW, SYSUNITSTDVOL and
// TOTUNITSTDVOLn, SYSUNITDENSITY, SYSUNITSTDDENSITY, SYSUNITTEMPERATURE).
enum class Quantity {
    MassFlow,
    Mass,
    VolumeFlow,
    Volume,
    CorrectedVolumeFlow,
    CorrectedVolume,
    Density,
    ReferenceDensity,
    Temperature,
};

// A value in the unit of that code in SI units (kg/s, kg, m³/s, m³, kg/m³,
// K; corrected volumes in m³ at reference conditions), and back. Empty for
// a code the quantity has no unit for.
std::optional<double> to_si(Quantity quantity, int code, double value);
std::optional<double> from_si(Quantity quantity, int code, double si);
// `value` in unit `from` expressed in unit `to`; empty unless both exist.
std::optional<double> convert(Quantity quantity, int from, int to, double value);

// The HART unit code the universal commands report for a unit, or 250
// ("not used") where HART has no code for it.
std::uint8_t hart_unit_code(Quantity quantity, int code);

}  // namespace qx::device
