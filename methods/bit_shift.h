// BinaryShift: left and right shifts of the bit pattern of an unsigned byte
// (8 bits), an integer (16 bits) or a long (32 bits), for method code with
// shift operators. Bits shifted out are dropped; right shifts fill with zeros.
// Any other kind of value fails with E_INVALIDARG ("wrong data type"), unless
// the count is 0, which copies the value whatever its kind.
#pragma once

#include "platform/bstr.h"

namespace qx::methods {

Variant lshift(const VARIANT& value, LONG count);
Variant rshift(const VARIANT& value, LONG count);

}  // namespace qx::methods
