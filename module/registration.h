/*
 * Writes and removes the module's COM registration, reporting failure as an HRESULT.
 */
#pragma once

#include "platform/com.h"

namespace qx::module {

HRESULT register_server();
HRESULT unregister_server();

}  // namespace qx::module
