// What the page shows of the session's items, as JSON: variables with their
// value, unit, markers and how they are edited, menus with their entries,
// texts in every language the user may choose.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "kernel/snapshots.h"
#include "session/menu_tree.h"
#include "session/presentation.h"

namespace qx::web {

using Json = nlohmann::json;

// {"en": ..., "de": ..., "fr": ..., "it": ...}: a multi-language text in each.
Json in_languages(std::u16string_view text);
Json in_languages(std::string_view text);

// A variable as a menu entry shows it: {"kind": "variable", "name", "label",
// "shown", "unit", "valid", "read_only", "status" ("read", "not_read",
// "edited"), "help", "edit"}. "edit" says how the value is entered:
// {"type": "number", "min", "max"} in the unit shown, {"type": "choice",
// "entries": [{"value", "text"}]} with the entries offered now, {"type":
// "text", "length"}, {"type": "date"}; null where the user cannot change it.
Json variable_view(const kernel::VariableSnapshot& variable, const session::Presented& shown,
                   std::string_view language);

// One level of a menu: {"name", "label", "entries"}, sub-menus as
// {"kind": "menu", "name", "label"}, methods as {"kind": "method", "name",
// "label"}; `variable` gives each variable entry's view.
template <class VariableView>
Json menu_view(const session::MenuNode& menu, VariableView&& variable) {
    Json entries = Json::array();
    for (const auto& entry : menu.entries) {
        if (entry.kind == session::MenuNode::Kind::Variable) {
            entries.push_back(variable(entry));
            continue;
        }
        entries.push_back({{"kind", entry.kind == session::MenuNode::Kind::Menu ? "menu" : "method"},
                           {"name", entry.name},
                           {"label", entry.label}});
    }
    return {{"name", menu.name}, {"label", menu.label}, {"entries", std::move(entries)}};
}

// A refusal as the user reads it: the message without the variable's name
// in front ("limits: 250 s is outside 0 to 100 s").
std::string refusal_text(std::string_view message, std::string_view variable);

// The menus of a tree alone, for navigation: {"name", "label", "menus"}.
Json navigation_view(const session::MenuNode& menu);

}  // namespace qx::web
