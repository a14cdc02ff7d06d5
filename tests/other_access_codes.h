// Four-digit access codes that are neither the build's service access code
// (drawn per build folder) nor the meter's default customer code, for tests
// that need a private code or a wrong one.
#pragma once

#include "device/access_codes.h"

namespace qx::test {

// The n-th such code from 1234 on (n = 0, 1, ...).
constexpr int other_access_code(int n) {
    for (int code = 1234;; ++code)
        if (code != device::kServiceAccessCode && code != device::kDefaultCustomerCode && n-- == 0) return code;
}

}  // namespace qx::test
