// The menu tree as the user sees it online: each menu with its label and
// entries, each variable with its current value, each method by its label.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/presentation.h"
#include "kernel/host.h"

namespace qx::session {

struct MenuNode {
    enum class Kind { Menu, Variable, Method } kind;
    std::string name, label;
    std::optional<Presented> variable;  // for a variable
    std::vector<MenuNode> entries;      // for a menu
};

// The tree from `menu` with the host's values now. Entries without an item
// and methods that are not valid are left out; a menu met again inside
// itself is listed without its entries, so that no loop runs forever.
MenuNode menu_tree(kernel::Host& host, const Values& values, std::string_view menu,
                   std::string_view language);

}  // namespace qx::session
