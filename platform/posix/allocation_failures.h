// Tests only: make one text allocation of the platform runtime fail, as it
// would when memory runs out, to see that the failure reaches the host. Both
// count the allocations of the calling thread.
#pragma once

#include "platform/com.h"

extern "C" {
// Text allocations (SysAllocString, SysAllocStringLen) made on this thread so far.
QX_COM_API unsigned long QxTestTextAllocations();
// The `from_now`-th text allocation on this thread from now on (1: the next)
// returns null; 0 makes none fail.
QX_COM_API void QxTestFailTextAllocation(unsigned long from_now);
}
