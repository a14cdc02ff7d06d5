// Resetting a variable's class flags and handling bits, and a method's class
// flags, before a procedure sets its own.
#pragma once

#include "host/methods.h"
#include "host/variables.h"
#include "platform/com_ptr.h"

namespace qx {

// SetFlag(i, false) for i = 0 .. count - 1, in that order.
template <class FlagSet>
void reset_flags(FlagSet* flags, LONG count) {
    for (LONG i = 0; i < count; ++i) check(flags->SetFlag(i, VARIANT_FALSE));
}

inline void reset_class_flags(IFlagSet* flags) { reset_flags(flags, host::kClassFlagCount); }
inline void reset_method_flags(IMethodFlagSet* flags) { reset_flags(flags, host::kMethodFlagCount); }

// Clears the write bit (0), then the read bit (1).
inline void clear_handling(IVariableItem* variable) {
    check(variable->SetHandling(host::kWriteBit, VARIANT_FALSE));
    check(variable->SetHandling(host::kReadBit, VARIANT_FALSE));
}

}  // namespace qx
