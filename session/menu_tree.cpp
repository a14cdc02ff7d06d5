#include "session/menu_tree.h"

#include <algorithm>

#include "session/language.h"

namespace qx::session {
namespace {

using host::ItemKind;

constexpr LONG kReadOnlyQualifier = 1;

class TreeBuilder {
public:
    TreeBuilder(kernel::Host& host, const Values& values, std::string_view language)
        : host_(host), values_(values), language_(language) {}

    MenuNode menu(const std::string& name) {
        kernel::MenuSnapshot snapshot = host_.menu(name);
        MenuNode node{MenuNode::Kind::Menu, name, label(snapshot.label, name), std::nullopt, {}};
        if (std::find(path_.begin(), path_.end(), name) != path_.end()) return node;
        path_.push_back(name);
        for (const auto& entry : snapshot.entries)
            if (auto child = this->entry(entry)) node.entries.push_back(std::move(*child));
        path_.pop_back();
        return node;
    }

private:
    std::optional<MenuNode> entry(const kernel::MenuEntryValue& entry) {
        if (!entry.ref) return std::nullopt;
        const std::string& name = entry.ref->name;
        switch (static_cast<ItemKind>(entry.ref->kind)) {
            case ItemKind::Menu:
                return menu(name);
            case ItemKind::Variable: {
                bool read_only = std::ranges::find(entry.qualifiers, kReadOnlyQualifier) != entry.qualifiers.end();
                Presented shown = present(host_.variable(name), values_, language_, read_only);
                std::string shown_label = shown.label;
                return MenuNode{MenuNode::Kind::Variable, name, shown_label, std::move(shown), {}};
            }
            case ItemKind::Method: {
                kernel::MethodSnapshot method = host_.method(name);
                if (!method.valid.value_or(true)) return std::nullopt;
                return MenuNode{MenuNode::Kind::Method, name, label(method.label, name), std::nullopt, {}};
            }
            default:
                return std::nullopt;
        }
    }

    std::string label(const kernel::HostText& text, const std::string& name) const {
        return text && !text->empty() ? in_language(*text, language_) : name;
    }

    kernel::Host& host_;
    const Values& values_;
    std::string language_;
    std::vector<std::string> path_;  // the menus from the root to the one being built
};

}  // namespace

MenuNode menu_tree(kernel::Host& host, const Values& values, std::string_view menu,
                   std::string_view language) {
    return TreeBuilder(host, values, language).menu(std::string(menu));
}

}  // namespace qx::session
