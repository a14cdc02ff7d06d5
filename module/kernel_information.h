/*
 * Lets the COM entry points create KernelInformation without seeing its class.
 */
#pragma once

#include "platform/com.h"

namespace qx::module {

HRESULT create_kernel_information(REFIID riid, void** result);

}  // namespace qx::module
