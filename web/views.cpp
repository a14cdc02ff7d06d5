/*
 * Builds the JSON that the page draws from the session's variables, menus and texts. variable_view
 * joins the presented value with what edit_view reads from the kernel snapshot: the kind of input,
 * its choices and its limits. Help and choice texts are resolved to the one language passed in,
 * while in_languages keeps a text in each. Nothing here holds state, so a view is as current as
 * the arguments it was built from.
 */
#include "web/views.h"

#include "host/variables.h"
#include "session/language.h"

namespace qx::web {
namespace {

using host::TypeCode;

const char* status_name(session::ValueStatus status) {
    switch (status) {
        case session::ValueStatus::Read: return "read";
        case session::ValueStatus::Edited: return "edited";
        case session::ValueStatus::NotRead: break;
    }
    return "not_read";
}

// How the user enters a new value, in the unit shown.
Json edit_view(const kernel::VariableSnapshot& variable, std::string_view language) {
    // A snapshot without a type goes on as an empty one: it has no limits or entries, and the
    // switch takes its missing code as Float.
    const kernel::VariableTypeValue type = variable.type.value_or(kernel::VariableTypeValue{});
    switch (static_cast<TypeCode>(type.code.value_or(static_cast<LONG>(TypeCode::Float)))) {
        case TypeCode::Ascii:
        case TypeCode::PackedAscii:
            return {{"type", "text"}, {"length", type.size.value_or(0)}};  // in characters
        case TypeCode::Date:
            return {{"type", "date"}};
        case TypeCode::Enumerated: {
            Json entries = Json::array();
            // An entry without a value is left out, since choosing it would give nothing to write;
            // a missing description only leaves the text empty.
            for (const auto& entry : type.entries)
                if (entry.value)
                    entries.push_back({{"value", *entry.value},
                                       {"text", session::in_language(entry.description.value_or(u""), language)}});
            return {{"type", "choice"}, {"entries", std::move(entries)}};
        }
        case TypeCode::BitEnumerated:
            // A null edit shows the variable without an input, even when it is writable.
            return nullptr;
        case TypeCode::Integer:
        case TypeCode::Unsigned:
        case TypeCode::Index:
        case TypeCode::Float:
            break;
    }
    // The limits are kept unscaled: with a scaling of 100, a max of 2.5 becomes 250 in the unit
    // shown. A missing limit leaves its key out.
    double scaling = type.scaling.value_or(1);
    Json edit = {{"type", "number"}, {"integer", type.code != static_cast<LONG>(TypeCode::Float)}};
    if (type.min) edit["min"] = *type.min * scaling;
    if (type.max) edit["max"] = *type.max * scaling;
    return edit;
}

}  // namespace

Json in_languages(std::u16string_view text) {
    Json texts = Json::object();
    for (std::string_view language : session::kLanguages)
        texts[std::string(language)] = session::in_language(text, language);
    return texts;
}

Json in_languages(std::string_view text) {
    Json texts = Json::object();
    for (std::string_view language : session::kLanguages)
        texts[std::string(language)] = session::in_language(text, language);
    return texts;
}

Json variable_view(const kernel::VariableSnapshot& variable, const session::Presented& shown,
                   std::string_view language) {
    // An invalid value is not offered for editing, even if the variable is writable.
    bool editable = shown.valid && !shown.read_only;
    return {{"kind", "variable"},
            {"name", shown.name},
            {"label", shown.label},
            {"shown", shown.shown},
            {"unit", shown.unit},
            {"valid", shown.valid},
            {"read_only", shown.read_only},
            {"status", status_name(shown.status)},
            {"help", session::in_language(variable.help.value_or(u""), language)},
            {"edit", editable ? edit_view(variable, language) : Json(nullptr)}};
}

std::string refusal_text(std::string_view message, std::string_view variable) {
    // The colon and blank belong to the prefix, so a variable "lim" does not cut into "limits:
    // ...". A message without the prefix comes back unchanged.
    std::string prefix = std::string(variable) + ": ";
    if (message.starts_with(prefix)) message.remove_prefix(prefix.size());
    return std::string(message);
}

Json navigation_view(const session::MenuNode& menu) {
    Json menus = Json::array();
    // Variables and methods are skipped. The recursion ends at a menu without sub-menus, whose
    // "menus" is an empty array.
    for (const auto& entry : menu.entries)
        if (entry.kind == session::MenuNode::Kind::Menu) menus.push_back(navigation_view(entry));
    return {{"name", menu.name}, {"label", menu.label}, {"menus", std::move(menus)}};
}

}  // namespace qx::web
