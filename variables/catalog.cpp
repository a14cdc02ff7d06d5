/*
 * Forwards to the shared VariableCatalog, which alone fixes the registration order.
 */
#include "variables/catalog.h"

#include "common/catalog.h"

namespace qx::variables {

KindCatalog catalog() { return VariableCatalog::catalog(); }

}  // namespace qx::variables
