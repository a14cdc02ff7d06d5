// The variable procedures the data model dispatches to, by catalog position.
// A variable whose block is not described here yet has no procedure: its
// host object is left as it is.
#pragma once

#include <cstddef>

#include "common/context.h"

namespace qx::variables {

// ComputeVarAttrs and ComputeVarType.
void compute(const Context& context, std::size_t position, IVariableItem* variable);

// ComputeVarValidity.
void compute_validity(const Context& context, std::size_t position, IVariableItem* variable);

}  // namespace qx::variables
