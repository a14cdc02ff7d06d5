/*
 * Enters the variable-name catalog image at static initialization and hands out the catalog.
 */
#include "variables/catalog.h"

#include "common/catalog.h"

namespace qx::variables {

namespace {
[[maybe_unused]] const bool entered = VariableCatalog::image.enter();
}

KindCatalog catalog() { return VariableCatalog::catalog(); }

}  // namespace qx::variables
