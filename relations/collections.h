// The thirteen collections: the measured-value collections behind the device
// and dynamic variables, and the connection data of a frame application.
#pragma once

#include "common/context.h"
#include "common/kind.h"

namespace qx::collections {

KindCatalog catalog();

// Fills `collection` with the collection at catalog position `position`.
void compute(const Context& context, std::size_t position, ICollectionItem* collection);

}  // namespace qx::collections
