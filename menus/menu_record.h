// The menu record: a menu's label and its entries in display order. An entry
// names the item it shows (a variable, a menu or a method) or a member that is
// resolved at the time of the computation, with its display qualifiers and an
// optional condition. The menu tables are written with the entry builders
// below, one entry per line; the engine (menu_engine.h) turns a record into
// host calls.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "common/expression.h"
#include "common/image.h"
#include "common/resolve.h"
#include "common/variable_names.h"
#include "host/menus.h"
#include "menus/catalog.h"

namespace qx::menus {

// Display qualifiers of an entry, one bit per qualifier index; the engine
// switches them on in ascending index order.
using Qualifiers = std::uint8_t;
inline constexpr Qualifiers kDisplayValue = 1u << host::kDisplayValueQualifier;
inline constexpr Qualifiers kReadOnly = 1u << host::kReadOnlyQualifier;
inline constexpr Qualifiers kShownReadOnly = kDisplayValue | kReadOnly;

struct Entry {
    enum class Source : std::uint8_t {
        Item,              // the item `name` of kind `kind`
        DynamicValue,      // member DIGITAL_VALUE of element `element` of dynamic_variables
        ConnectionMember,  // member `name` of DTMData
    };
    Source source = Source::Item;
    Text name{};
    ItemKind kind = ItemKind::Variable;
    LONG element = 0;  // DynamicValue
    Site site{};       // DynamicValue: where its diagnostics point
    Qualifiers qualifiers = 0;
    Program condition{};  // empty: always an entry

    constexpr void references(auto& visit) { visit(name, site, condition); }

    // The same entry, present only while `condition` holds at the time of the call.
    template <auto condition>
    constexpr Entry only_if() const {
        Entry present = *this;
        present.condition = program<condition>;
        return present;
    }
};

constexpr Entry variable(Text name, Qualifiers qualifiers = 0) {
    if (!is_variable_name(name)) throw "not a variable of the catalog";
    return {.name = name, .kind = ItemKind::Variable, .qualifiers = qualifiers};
}

constexpr Entry menu(Text name) {
    if (!in_catalog(name)) throw "not a menu of the catalog";
    return {.name = name, .kind = ItemKind::Menu};
}

constexpr Entry method(Text name) { return {.name = name, .kind = ItemKind::Method}; }

// Member DIGITAL_VALUE of element `element` of the array dynamic_variables,
// resolved and checked as a menu entry; its diagnostics point at `site`.
constexpr Entry dynamic_value(LONG element, Site site, Qualifiers qualifiers = 0) {
    return {.source = Entry::Source::DynamicValue, .element = element, .site = site, .qualifiers = qualifiers};
}

// Member `member` of the collection DTMData, taken as it is.
constexpr Entry connection_member(Text member, Qualifiers qualifiers = 0) {
    return {.source = Entry::Source::ConnectionMember, .name = member, .qualifiers = qualifiers};
}

// How many entries a part of `entries` adds: one entry, or an array of them.
template <class Part>
inline constexpr std::size_t kEntryCount = 1;
template <std::size_t N>
inline constexpr std::size_t kEntryCount<std::array<Entry, N>> = N;

// Single entries and arrays of entries joined into one array, in order.
template <class... Parts>
constexpr std::array<Entry, (kEntryCount<Parts> + ...)> entries(const Parts&... parts) {
    std::array<Entry, (kEntryCount<Parts> + ...)> all{};
    std::size_t at = 0;
    auto put = [&]<class Part>(const Part& part) {
        if constexpr (std::is_same_v<Part, Entry>) {
            all[at++] = part;
        } else {
            for (const Entry& e : part) all[at++] = e;
        }
    };
    (put(parts), ...);
    return all;
}

struct MenuRecord {
    Text name;
    std::optional<Text> label;  // none: the label the host gave the menu stays
    List<Entry> entries;

    constexpr void references(auto& visit) { visit(name, label, entries); }
};

}  // namespace qx::menus
