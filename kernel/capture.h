// Copies what the module left on a host object into its snapshot (all but the
// name, the validity and the diagnostics, which the Host adds). The caller
// gives up its reference to the object; when that was the last one, the
// object's texts are moved into the snapshot rather than copied.
#pragma once

#include "kernel/collections.h"
#include "kernel/commands.h"
#include "kernel/menus.h"
#include "kernel/methods.h"
#include "kernel/relations.h"
#include "kernel/variables.h"
#include "kernel/snapshots.h"

namespace qx::kernel {

void capture(Ptr<VariableItem> item, VariableSnapshot& snapshot);
void capture(Ptr<CommandItem> item, CommandSnapshot& snapshot);
void capture(Ptr<MenuItem> item, MenuSnapshot& snapshot);
void capture(Ptr<MethodItem> item, MethodSnapshot& snapshot);
void capture(Ptr<ArrayItem> item, ArraySnapshot& snapshot);
void capture(Ptr<CollectionItem> item, CollectionSnapshot& snapshot);
void capture(Ptr<RefreshRelation> item, RefreshRelationSnapshot& snapshot);
void capture(Ptr<UnitRelation> item, UnitRelationSnapshot& snapshot);

// The reference as the module initialised it; none for no reference.
MaybeRef ref_value(const ItemRef* ref);

}  // namespace qx::kernel
