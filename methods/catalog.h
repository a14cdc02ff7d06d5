// The method catalog: every method name in registration order.
#pragma once

#include "common/kind.h"

namespace qx::methods {

KindCatalog catalog();

}  // namespace qx::methods
