// The meter's status: the device status byte of every reply, the
// device-specific status bytes of command 48 and the system condition
// texts, from what the meter is doing.
#pragma once

#include <cstdint>

#include "device/outputs.h"
#include "device/parameter_store.h"
#include "device/process.h"

namespace qx::device {

// The device status bits.
namespace device_status {
inline constexpr std::uint8_t kMalfunction = 0x80, kConfigurationChanged = 0x40, kColdStart = 0x20,
                              kMoreStatus = 0x10, kLoopCurrentFixed = 0x08, kOutputSaturated = 0x04,
                              kPrimaryOutOfLimits = 0x01;
}

// What the status reports besides the stored parameters.
struct Conditions {
    Fault fault;
    Current current;
    bool zero_adjust_running;
    bool access_blocked;
};

// Sets the command-48 bytes and the present (and previous) system
// condition text.
void update_status(ParameterStore& store, const Conditions& conditions);
// The device status byte.
std::uint8_t status_byte(const ParameterStore& store, const Conditions& conditions);

}  // namespace qx::device
