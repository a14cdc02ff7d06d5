// The command catalog (every command name in registration order) and the
// computation of one command's attributes.
#pragma once

#include "common/context.h"
#include "common/kind.h"

namespace qx::commands {

KindCatalog catalog();

// Fills `command` with the attributes of the command at catalog position `position`.
void compute(const Context& context, std::size_t position, ICommandItem* command);

}  // namespace qx::commands
