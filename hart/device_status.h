// The field device status byte that follows the response code in every
// reply: one bit per condition, as HART defines them.
#pragma once

#include <cstdint>

namespace qx::hart::device_status {

inline constexpr std::uint8_t kMalfunction = 0x80, kConfigurationChanged = 0x40, kColdStart = 0x20,
                              kMoreStatus = 0x10, kLoopCurrentFixed = 0x08, kLoopCurrentSaturated = 0x04,
                              kNonPrimaryOutOfLimits = 0x02, kPrimaryOutOfLimits = 0x01;

}  // namespace qx::hart::device_status
