// The menu engine: fills a host MenuItem from a menu record.
#pragma once

#include "common/context.h"
#include "menus/menu_record.h"

namespace qx::menus {

// Sets the label (when the record has one) and installs a new, empty entry
// list; then appends each entry whose condition holds now, with its reference
// and its qualifiers in ascending index order. Resolved members are looked up
// at this moment.
void fill(const Context& context, const MenuRecord& record, IMenuItem* menu);

}  // namespace qx::menus
