// What the status bytes of the device's replies say, in the user's words:
// the field device status byte every reply carries (the module's
// `device_status` variable, its bits by their entry texts) and, when it
// reports more status available, the device-specific status bytes command
// 48 reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kernel/snapshots.h"

namespace qx::session {

// The variable every reply's field device status byte goes to, the bit that
// says more status is available, and a variable command 48 reads (the
// command carries all the device-specific status bytes).
inline constexpr std::string_view kDeviceStatusVariable = "device_status";
inline constexpr long kMoreStatusAvailable = 0x10;
inline constexpr std::string_view kAdditionalStatusVariable = "xmtr_specific_status_0";

// The texts of the bits set in `value` of a bit-enumerated variable, in the
// order of its entries; a set bit without an entry as "bit 0xNN".
std::vector<std::string> set_bit_texts(const kernel::VariableSnapshot& variable, double value,
                                       std::string_view language);

// "device status: Field device malfunction, Configuration changed", or ""
// when no bit is set.
std::string device_status_line(const kernel::VariableSnapshot& device_status, double value,
                               std::string_view language);

}  // namespace qx::session
