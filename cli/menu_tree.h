// The menu tree as the user sees it online: each menu with its label and
// entries, each variable with its current value, each method by its label.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/presentation.h"
#include "kernel/host.h"

namespace qx::cli {

struct MenuNode {
    enum class Kind { Menu, Variable, Method } kind;
    std::string name, label;
    std::optional<Presented> variable;  // for a variable
    std::vector<MenuNode> entries;      // for a menu
};

// The tree from `menu` with the host's values now. Entries without an item
// and methods that are not valid are left out; a menu met again inside
// itself is listed without its entries, so that no loop runs forever.
MenuNode menu_tree(kernel::Host& host, const device::MeterLink& texts, std::string_view menu,
                   std::string_view language);

// One line per entry, two blanks of indentation per level: a menu by its
// label, a variable as "label: value unit", a method as "label (method)".
// Variables that are not valid are left out.
std::string tree_text(const MenuNode& tree);

// {"name", "kind": "menu", "label", "entries"} for menus, the variable's
// form of presentation.h, {"name", "kind": "method", "label"} for methods.
Json tree_json(const MenuNode& tree);

}  // namespace qx::cli
