// What a change of a unit parameter does to the stored values held in that
// unit: each is converted, so that the physical quantity stays the same.
#pragma once

#include "device/parameter_store.h"

namespace qx::device {

// Converts every value held in the unit that `unit_parameter` selects from
// unit `from` to unit `to`. Nothing for a parameter that is no unit.
void convert_stored_values(ParameterStore& store, std::string_view unit_parameter, int from, int to);

}  // namespace qx::device
