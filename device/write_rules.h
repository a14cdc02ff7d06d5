// Which device parameters a host may write, at which access level, and
// which values an enumeration defines: the handling and the enumerations of
// the device description, as the meter enforces them.
#pragma once

#include <span>
#include <string_view>

namespace qx::device {

// Who may write a parameter. Unlocked is the rule for every parameter not
// listed; the access code can be written at any level.
enum class WriteAccess { Unlocked, Service, Administrator, Never, Always };

WriteAccess write_access(std::string_view parameter);
// Whether the access level (0 locked to 3 administrator) allows the write.
bool allowed(WriteAccess access, int level);

// The values an enumeration defines, in ascending order; empty when they
// are all values from 0 to its highest.
std::span<const int> defined_values(std::string_view parameter);

}  // namespace qx::device
