// How the command line prints what the session presents: menu trees as
// indented lines or JSON, variables as JSON objects.
#pragma once

#include <string>

#include "cli/report.h"
#include "session/menu_tree.h"
#include "session/presentation.h"

namespace qx::cli {

// {"name", "kind": "variable", "label", "value", "text", "unit", "valid", "read_only", "status"}: the value
// null while it is not read; the status "not read", "read", "edited", or
// "host" for a value only the host holds.
Json to_json(const session::Presented& variable);

// The document as printed, indented, with a line end: texts from a device
// are data, so a byte that is not UTF-8 is replaced rather than refused.
std::string json_text(const Json& document);

// One line per entry, two blanks of indentation per level: a menu by its
// label, a variable as "label: value unit", a method as "label (method)".
// Variables that are not valid are left out.
std::string tree_text(const session::MenuNode& tree);

// {"name", "kind": "menu", "label", "entries"} for menus, the variable's
// form above, {"name", "kind": "method", "label"} for methods.
Json tree_json(const session::MenuNode& tree);

}  // namespace qx::cli
