// The method catalog (every method name in registration order), the records
// behind it, the computation of one method's attributes and validity, and the
// body of each method.
#pragma once

#include <cstddef>

#include "common/context.h"
#include "common/kind.h"
#include "methods/method_record.h"
#include "methods/method_run.h"

namespace qx::methods {

KindCatalog catalog();

// Runs the body of the method at a catalog position.
void run_body(std::size_t position, const Invocation& call);

// ComputeMethodAttrs: fills `method` from the record at `position`.
void compute(const Context& context, std::size_t position, IMethodItem* method);

// ComputeMethodValidity: sets the validity where the method has a condition.
void compute_validity(const Context& context, std::size_t position, IMethodItem* method);

}  // namespace qx::methods
