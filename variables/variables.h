// The variable procedures the data model dispatches to, by catalog position.
// A variable whose block is not described here yet has no procedure: its
// host object is left as it is.
#pragma once

#include <cstddef>

#include "common/context.h"
#include "variables/record.h"

namespace qx::variables {

// The record of the variable at a catalog position; none for a variable
// whose block is not described.
const Variable* record_at(std::size_t position);

// ComputeVarAttrs and ComputeVarType.
void compute(const Context& context, std::size_t position, IVariableItem* variable);

// ComputeVarValidity.
void compute_validity(const Context& context, std::size_t position, IVariableItem* variable);

}  // namespace qx::variables
