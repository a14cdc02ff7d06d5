// The variable catalog: every variable name in registration order.
#pragma once

#include "common/kind.h"

namespace qx::variables {

KindCatalog catalog();

}  // namespace qx::variables
