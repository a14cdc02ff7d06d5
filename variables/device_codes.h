// The device's one-byte HART identity: its manufacturer code and its
// device-type code, as the standard variables and commands give them.
#pragma once

#include "platform/com.h"

namespace qx::variables {

inline constexpr LONG kManufacturerCode = 0x71;
inline constexpr LONG kDeviceTypeCode = 0x28;

}  // namespace qx::variables
