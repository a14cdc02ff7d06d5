// Copies what the module left on a host object into its snapshot (all but the
// name, the validity and the diagnostics, which the Host adds).
#pragma once

#include "kernel/collections.h"
#include "kernel/commands.h"
#include "kernel/menus.h"
#include "kernel/methods.h"
#include "kernel/relations.h"
#include "kernel/variables.h"
#include "kernel/snapshots.h"

namespace qx::kernel {

void capture(const VariableItem& item, VariableSnapshot& snapshot);
void capture(const CommandItem& item, CommandSnapshot& snapshot);
void capture(const MenuItem& item, MenuSnapshot& snapshot);
void capture(const MethodItem& item, MethodSnapshot& snapshot);
void capture(const ArrayItem& item, ArraySnapshot& snapshot);
void capture(const CollectionItem& item, CollectionSnapshot& snapshot);
void capture(const RefreshRelation& item, RefreshRelationSnapshot& snapshot);
void capture(const UnitRelation& item, UnitRelationSnapshot& snapshot);

// The reference as the module initialised it; none for no reference.
MaybeRef ref_value(const ItemRef* ref);

}  // namespace qx::kernel
