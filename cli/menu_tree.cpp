/*
 * A menu is turned into a tree of nodes by recursive descent through the host's snapshots, and the
 * finished tree is rendered as indented text or as JSON. Labels and values are fixed when a node
 * is built, so rendering needs neither the host nor the meter. Both renderers keep the order of
 * the entries.
 */
#include "cli/menu_tree.h"

#include <algorithm>

#include "cli/language.h"

namespace qx::cli {
namespace {

using host::ItemKind;

constexpr LONG kReadOnlyQualifier = 1;

class TreeBuilder {
public:
    TreeBuilder(kernel::Host& host, const device::MeterLink& texts, std::string_view language)
        : host_(host), texts_(texts), language_(language) {}

    MenuNode menu(const std::string& name) {
        kernel::MenuSnapshot snapshot = host_.menu(name);
        MenuNode node{MenuNode::Kind::Menu, name, label(snapshot.label, name), std::nullopt, {}};
        // The path holds only the menus still open. If A contains B and B contains A, the inner A
        // returns here with its label alone, while a menu listed under two siblings is expanded
        // both times.
        if (std::find(path_.begin(), path_.end(), name) != path_.end()) return node;
        path_.push_back(name);
        for (const auto& entry : snapshot.entries)
            if (auto child = this->entry(entry)) node.entries.push_back(std::move(*child));
        path_.pop_back();
        return node;
    }

private:
    // An empty result makes menu leave the entry out.
    std::optional<MenuNode> entry(const kernel::MenuEntryValue& entry) {
        if (!entry.ref) return std::nullopt;
        const std::string& name = entry.ref->name;
        switch (static_cast<ItemKind>(entry.ref->kind)) {
            case ItemKind::Menu:
                return menu(name);
            case ItemKind::Variable: {
                // The qualifier belongs to the entry, so one variable can be read-only in one menu
                // and writable in another.
                bool read_only = std::ranges::find(entry.qualifiers, kReadOnlyQualifier) != entry.qualifiers.end();
                Presented shown = present(host_.variable(name), host_.value(name), texts_, language_, read_only);
                // Copied before shown is moved into the node.
                std::string shown_label = shown.label;
                return MenuNode{MenuNode::Kind::Variable, name, shown_label, std::move(shown), {}};
            }
            case ItemKind::Method: {
                kernel::MethodSnapshot method = host_.method(name);
                // A validity that is not set counts as valid.
                if (!method.valid.value_or(true)) return std::nullopt;
                return MenuNode{MenuNode::Kind::Method, name, label(method.label, name), std::nullopt, {}};
            }
            default:
                return std::nullopt;
        }
    }

    std::string label(const kernel::Text& text, const std::string& name) const {
        // A missing or empty label falls back to the item's name.
        return text && !text->empty() ? in_language(*text, language_) : name;
    }

    kernel::Host& host_;
    const device::MeterLink& texts_;
    std::string language_;
    std::vector<std::string> path_;  // the menus from the root to the one being built
};

void add_lines(const MenuNode& node, int level, std::string& out) {
    if (node.kind == MenuNode::Kind::Variable && !node.variable->valid) return;
    // Level 2 is indented by four blanks.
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

MenuNode menu_tree(kernel::Host& host, const device::MeterLink& texts, std::string_view menu,
                   std::string_view language) {
    return TreeBuilder(host, texts, language).menu(std::string(menu));
}

std::string tree_text(const MenuNode& tree) {
    std::string out;
    add_lines(tree, 0, out);
    return out;
}

Json tree_json(const MenuNode& tree) {
    switch (tree.kind) {
        case MenuNode::Kind::Variable:
            // Variables that are not valid stay in the JSON, marked by their "valid" member.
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
