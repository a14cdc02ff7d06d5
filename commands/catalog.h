// The command catalog: every command name in registration order.
#pragma once

#include "common/kind.h"

namespace qx::commands {

KindCatalog catalog();

}  // namespace qx::commands
