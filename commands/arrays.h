// The eight arrays: the index arrays that map a parameter index to its
// variable, and the standard arrays of device and dynamic variables.
#pragma once

#include "common/context.h"
#include "common/kind.h"

namespace qx::arrays {

KindCatalog catalog();

// Fills `array` with the attributes of the array at catalog position `position`.
void compute(const Context& context, std::size_t position, IArrayItem* array);

}  // namespace qx::arrays
