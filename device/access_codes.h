// The access codes the meter knows: the service code, fixed when the build is
// configured, and the customer code it is delivered with.
#pragma once

namespace qx::device {

inline constexpr int kServiceAccessCode = QX_SERVICE_ACCESS_CODE;
inline constexpr int kDefaultCustomerCode = 2501;
static_assert(kServiceAccessCode >= 0 && kServiceAccessCode <= 9999, "the service access code has four digits");
static_assert(kDefaultCustomerCode != kServiceAccessCode,
              "the service access code must differ from the meter's default customer code");

}  // namespace qx::device
