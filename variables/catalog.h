// The variable catalog: every variable name in registration order
// (common/variable_names.h), as the dispatcher walks it.
#pragma once

#include "common/kind.h"
#include "common/variable_names.h"

namespace qx::variables {

KindCatalog catalog();

}  // namespace qx::variables
