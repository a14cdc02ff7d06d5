/*
 * Lets the COM entry points create the data model without seeing its class.
 */
#pragma once

#include "platform/com.h"

namespace qx::module {

HRESULT create_data_model(REFIID riid, void** result);

}  // namespace qx::module
