/*
 * Turns presented variables and menu trees into the text and JSON that commands print. Two
 * recursive walks cover the same kind of tree: add_lines appends indented lines to one shared
 * string, while tree_json builds nested objects and leaves variables to to_json. They differ on a
 * variable that is not valid: the text drops it, the JSON keeps it with "valid" set to false.
 */
#include "cli/printing.h"

namespace qx::cli {
namespace {

using session::MenuNode;

void add_lines(const MenuNode& node, int level, std::string& out) {
    if (node.kind == MenuNode::Kind::Variable && !node.variable->valid) return;
    // The root is at level 0 and has no indentation; an entry at level 2 gets four blanks.
    out.append(2 * level, ' ');
    out += node.label;
    if (node.kind == MenuNode::Kind::Variable) {
        out += ": ";
        out += node.variable->value_with_unit();
    } else if (node.kind == MenuNode::Kind::Method) {
        out += " (method)";
    }
    out += '\n';
    for (const auto& entry : node.entries) add_lines(entry, level + 1, out);
}

}  // namespace

Json to_json(const session::Presented& variable) {
    const auto* shown_number = std::get_if<double>(&variable.value);
    // An unknown value becomes null before the variant is read. After that it must hold a double
    // or a string, since std::get throws for anything else.
    Json value = !variable.known() ? Json()
                 : shown_number    ? number(*shown_number)
                                   : Json(std::get<std::string>(variable.value));
    // A variable kept in the host reports "host" in place of a device status.
    return Json{{"name", variable.name},
                {"kind", "variable"},
                {"label", variable.label},
                {"value", std::move(value)},
                {"text", variable.text ? Json(*variable.text) : Json()},
                {"unit", variable.unit},
                {"valid", variable.valid},
                {"read_only", variable.read_only},
                {"status", variable.kept_in_host ? "host" : session::status_text(variable.status)}};
}

std::string json_text(const Json& document) {
    // Bytes that are not valid UTF-8 are replaced by U+FFFD; the library's default would throw and
    // lose the whole document.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

std::string tree_text(const MenuNode& tree) {
    std::string out;
    add_lines(tree, 0, out);
    return out;
}

Json tree_json(const MenuNode& tree) {
    switch (tree.kind) {
        case MenuNode::Kind::Variable:
            return to_json(*tree.variable);
        case MenuNode::Kind::Method:
            return Json{{"name", tree.name}, {"kind", "method"}, {"label", tree.label}};
        case MenuNode::Kind::Menu:
            break;
    }
    Json entries = Json::array();
    for (const auto& entry : tree.entries) entries.push_back(tree_json(entry));
    return Json{{"name", tree.name}, {"kind", "menu"}, {"label", tree.label}, {"entries", std::move(entries)}};
}

}  // namespace qx::cli
