// The meter's two totalizers: each sums the flow it is assigned (mass,
// volume or corrected volume) in its own unit, in its counting mode, over
// the device time that passed. A total is kept as an overflow counter in
// units of 10^7 and the sum below it.
#pragma once

#include "device/parameter_store.h"
#include "device/process.h"
#include "device/units.h"

namespace qx::device {

// The quantity totalizer n (1 or 2) sums and the item holding its unit, or
// none while it is not assigned.
struct TotalizerUnit {
    Quantity quantity;
    std::string_view unit;
};
std::optional<TotalizerUnit> totalizer_unit(const ParameterStore& store, int n);

// The whole count of totalizer n (overflow × 10^7 + sum), and setting it.
double total(const ParameterStore& store, int n);
void set_total(ParameterStore& store, int n, double value);

// Adds the flow measured over `seconds` to both totalizers. The sum never
// runs backwards in forward or reverse mode; a critical fault stops it,
// counts on or holds it as the failsafe mode of all totalizers says.
void integrate(ParameterStore& store, const Measurement& measurement, double seconds, bool critical_fault,
               double nominal_mass_flow);

}  // namespace qx::device
