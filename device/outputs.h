// The meter's outputs: the current output over its span, the pulse or
// frequency output and the status (relay) output, each following the
// quantity assigned to it, its simulation and the failsafe mode.
#pragma once

#include <optional>

#include "device/parameter_store.h"

namespace qx::device {

// The measured value of an output's assignment code, in its current unit:
// codes of CURROUTPASSIGN and of the HART device variables (2 mass flow,
// 5 volume flow, 6 corrected volume flow, 7 density, 8 reference density,
// 9 temperature, 11 test point, 84 oscillation frequency, 85 exciter
// current); none for 0 and codes without a quantity.
std::optional<double> assigned_value(const ParameterStore& store, int code);

// What the current output drives.
struct Current {
    double milliampere;
    bool fixed;      // simulation, trim or a multidrop address hold it
    bool saturated;  // the value lies beyond the span's limits
    double percent;  // of the range, 4 mA value to 20 mA value
};
Current current_output(const ParameterStore& store, bool critical_fault);

// Sets the actual current, the actual frequency and the switch state.
void drive_outputs(ParameterStore& store, bool critical_fault);

}  // namespace qx::device
