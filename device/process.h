// The process the simulated meter measures: a steady flow of water at room
// temperature with a little noise, drawn for a moment of device time from
// the meter's seed, so that the same seed and time give the same values.
// Faults injected through the state change what the sensor sees.
#pragma once

#include <cstdint>

#include "device/parameter_store.h"

namespace qx::device {

// The faults the state item "injected_fault" can hold.
enum class Fault { None = 0, EmptyPipe = 1, SensorFault = 2, AmplifierFault = 3 };
Fault injected_fault(const ParameterStore& store);
// A fault that stops the measurement: the device reports a malfunction.
bool critical(Fault fault);

// What the sensor measures, in SI units: kg/s, kg/m³, K.
struct Measurement {
    double mass_flow = 0;
    double density = 0;
    double reference_density = 0;
    double temperature = 0;
    double volume_flow() const { return density > 0 ? mass_flow / density : 0; }
    double corrected_volume_flow() const { return reference_density > 0 ? mass_flow / reference_density : 0; }
};

// The measurement at device time `now` (seconds).
Measurement measure(const ParameterStore& store, double now);
// The measured-value parameters in the units the system units select, with
// the low-flow cut-off and a simulated measurand applied.
void publish(ParameterStore& store, const Measurement& measurement);

// The zero point of the flow measurement without correction, in kg/h.
inline constexpr double kSensorZeroOffset = 3.1;

}  // namespace qx::device
