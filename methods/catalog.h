// The method catalog (every method name in registration order), the records
// behind it, and the computation of one method's attributes and validity.
#pragma once

#include <cstddef>

#include "common/context.h"
#include "common/kind.h"
#include "methods/method_record.h"

namespace qx::methods {

KindCatalog catalog();

// The record of the method at a catalog position.
const MethodRecord& record_at(std::size_t position);

// ComputeMethodAttrs: fills `method` from the record at `position`.
void compute(const Context& context, std::size_t position, IMethodItem* method);

// ComputeMethodValidity: sets the validity where the method has a condition.
void compute_validity(const Context& context, std::size_t position, IMethodItem* method);

}  // namespace qx::methods
