#include "variables/catalog.h"

#include "common/catalog.h"

namespace qx::variables {

QX_DEFINE_CATALOG(catalog, ImageId::VariableNames, kVariableNames)

}  // namespace qx::variables
