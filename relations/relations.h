// Refresh relations (what to read again after a write) and unit relations
// (which variable holds the unit of others). Registered as one catalog,
// refresh relations first.
#pragma once

#include "common/context.h"
#include "common/kind.h"

namespace qx::relations {

KindCatalog refresh_catalog();
KindCatalog unit_catalog();

void compute_refresh(const Context& context, std::size_t position, IRefreshRelation* relation);
void compute_unit(const Context& context, std::size_t position, IUnitRelation* relation);

}  // namespace qx::relations
