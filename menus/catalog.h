// The menu catalog: every menu name in registration order.
#pragma once

#include "common/kind.h"

namespace qx::menus {

KindCatalog catalog();

}  // namespace qx::menus
