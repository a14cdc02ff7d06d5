// The service access code: a four-digit decimal number fixed when the module
// is built (the CMake cache variable QX_SERVICE_ACCESS_CODE), never written
// in the sources.
#pragma once

#include "platform/com.h"

#ifndef QX_SERVICE_ACCESS_CODE
#error "QX_SERVICE_ACCESS_CODE must be set by the build"
#endif

namespace qx::methods {

inline constexpr LONG kServiceAccessCode = QX_SERVICE_ACCESS_CODE;
// Below 1000 it could equal a code with which __QKR__post_download locks the device.
static_assert(kServiceAccessCode >= 1000 && kServiceAccessCode <= 9999,
              "the service access code has four digits, the first not 0");

}  // namespace qx::methods
