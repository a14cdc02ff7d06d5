#include "variables/catalog.h"

#include "common/catalog.h"

namespace qx::variables {

QX_DEFINE_CATALOG(catalog, kVariableNames)

}  // namespace qx::variables
