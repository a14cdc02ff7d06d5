// The variable engine: walks one record and makes the host calls of the
// variable's attribute or validity procedure in the prescribed order.
#pragma once

#include "common/context.h"
#include "variables/record.h"

namespace qx::variables {

// The attribute procedure (ComputeVarAttrs and ComputeVarType).
void run_attributes(const Context& context, const Variable& record, IVariableItem* variable);

// The validity procedure (ComputeVarValidity).
void run_validity(const Context& context, const Variable& record, IVariableItem* variable);

}  // namespace qx::variables
