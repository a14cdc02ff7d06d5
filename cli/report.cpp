/*
 * Turns each kind of kernel snapshot into one JSON object with a fixed set of keys in a fixed
 * order. The to_json overloads build their objects with object(), send plain fields through the
 * value() overloads, which unwrap optionals and lists, and hand nested records to small converters
 * by way of list(). An absent field becomes null and an empty list becomes [], so a reader can
 * tell the two apart without testing for keys. Nothing is kept between calls.
 */
#include "cli/report.h"

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/bstr.h"

namespace qx::cli {

using namespace kernel;

// Whole values of magnitude below 9e15 become integers: 12.0 gives 12, while 12.5 stays a double.
// The bound lies under 2^53, so the cast is exact and cannot overflow. Infinity fails the bound
// and NaN fails the comparison, so both go out as doubles, which the JSON library prints as null.
Json number(double value) {
    double whole = std::trunc(value);
    if (whole == value && std::fabs(whole) < 9e15) return static_cast<std::int64_t>(whole);
    return value;
}

namespace {

// A field of any snapshot type as JSON: texts in UTF-8, numbers through
// number() or as integers, lists as arrays, null for none.
Json value(const std::string& text) { return text; }
Json value(const std::u16string& text) { return utf8(text); }
Json value(bool flag) { return flag; }
Json value(double figure) { return number(figure); }
// Without this overload an int argument would be ambiguous between bool and double. A bool
// satisfies std::integral too, but the plain function above is preferred to a template.
template <std::integral Integer>
Json value(Integer figure) {
    return figure;
}
// Declared ahead of the bodies because they call each other for nested types: the optional body
// must already see the vector and array forms, since argument-dependent lookup for standard types
// searches std and not this namespace.
template <class T>
Json value(const std::optional<T>& field);
template <class T>
Json value(const std::vector<T>& items);
template <class T, std::size_t N>
Json value(const std::array<T, N>& items);

template <class T>
Json value(const std::optional<T>& field) {
    // Only absence gives null. A present 0 stays 0, and an optional list that is present but empty
    // gives [].
    return field ? value(*field) : Json();
}

// The items as an array, each made JSON by `convert`.
template <class Items, class Convert>
Json list(const Items& items, Convert convert) {
    // Started as an array because a default Json is null and would stay null when there are no
    // items.
    Json array = Json::array();
    for (const auto& item : items) array.push_back(convert(item));
    return array;
}

// An overloaded name cannot be passed as a template's function argument, so this lambda stands in
// for value() and lets each item's type pick the overload.
const auto as_value = [](const auto& item) { return value(item); };

template <class T>
Json value(const std::vector<T>& items) {
    return list(items, as_value);
}
template <class T, std::size_t N>
Json value(const std::array<T, N>& items) {
    return list(items, as_value);
}

// An object with its members in the order given, keys and values in turn:
// object("name", n, "label", l). Its room is made at once: an ordered object
// copies its members, whole, each time it grows (their keys are const).
void add_members(Json::object_t&) {}
// Takes one key and one value per step until the overload above ends the recursion; a key left
// without a value does not compile. emplace_back appends without looking for an equal key, so the
// caller must keep the keys distinct.
template <class Value, class... Rest>
void add_members(Json::object_t& members, const char* key, Value&& value, Rest&&... rest) {
    members.emplace_back(key, Json(std::forward<Value>(value)));
    add_members(members, std::forward<Rest>(rest)...);
}
template <class... KeysAndValues>
Json object(KeysAndValues&&... keys_and_values) {
    Json::object_t members;
    // Two arguments make one member: object("name", n, "label", l) passes four and reserves two.
    members.reserve(sizeof...(keys_and_values) / 2);
    add_members(members, std::forward<KeysAndValues>(keys_and_values)...);
    return Json(std::move(members));
}

// An entry whose reference is unset gets null here and from kind_of, so "ref" and "kind" are null
// together.
Json name_of(const MaybeRef& ref) { return ref ? Json(ref->name) : Json(); }
Json kind_of(const MaybeRef& ref) { return ref ? Json(ref->kind) : Json(); }

Json field(const DataField& f) {
    return object("kind", value(f.kind), "constant", value(f.constant), "ref", value(f.ref), "mask", value(f.mask),
                  "info", value(f.info), "index", value(f.index));
}

Json entry(const EnumEntryValue& e) {
    return object("value", value(e.value), "description", value(e.description), "help", value(e.help));
}

Json output_class(const OutputClassValue& c) { return object("kind", value(c.kind), "flags", value(c.flags)); }

// The output classes are records that value() has no overload for, so their optional is unwrapped
// here by hand: null when absent, otherwise a list made by output_class.
Json bit_entry(const BitEnumEntryValue& e) {
    return object("value", value(e.value),
                  "description", value(e.description),
                  "help", value(e.help),
                  "status_classes", value(e.status_classes),
                  "output_classes", e.output_classes ? list(*e.output_classes, output_class) : Json());
}

// Both entry lists are written whatever the type code is, so a type without entries shows [] for
// them and not null.
Json type(const VariableTypeValue& t) {
    return object("code", value(t.code),
                  "size", value(t.size),
                  "display_format", value(t.display_format),
                  "edit_format", value(t.edit_format),
                  "min", value(t.min),
                  "max", value(t.max),
                  "scaling", value(t.scaling),
                  "arithmetic_flags", value(t.arithmetic_flags),
                  "max_enum", value(t.max_enum),
                  "max_bit", value(t.max_bit),
                  "entries", list(t.entries, entry),
                  "bit_entries", list(t.bit_entries, bit_entry),
                  "indexed_array", value(t.indexed_array),
                  "index_values", value(t.index_values));
}

Json handling(const Handling& h) { return object("read", value(h.read), "write", value(h.write)); }

}  // namespace

// Handling and type are null as a whole when absent. The actions object is always written, and an
// action that is not set shows up as null inside it.
Json to_json(const VariableSnapshot& v) {
    const auto& a = v.actions;
    return object("name", v.name,
                  "valid", value(v.valid),
                  "label", value(v.label),
                  "help", value(v.help),
                  "unit", value(v.unit),
                  "class_flags", value(v.class_flags),
                  "handling", v.handling ? handling(*v.handling) : Json(),
                  "type", v.type ? type(*v.type) : Json(),
                  "actions",
                  object("pre_edit", value(a.pre_edit),
                         "post_edit", value(a.post_edit),
                         "post_read", value(a.post_read),
                         "pre_write", value(a.pre_write),
                         "post_write", value(a.post_write)),
                  "diagnostics", v.diagnostics);
}

// The lists nest two deep: each transaction becomes an object that holds its own request and reply
// lists, made by field in the order of the snapshot.
Json to_json(const CommandSnapshot& c) {
    auto transaction = [](const TransactionValue& t) {
        return object("number", value(t.number), "request", list(t.request, field), "reply", list(t.reply, field));
    };
    auto response_code = [](const ResponseCodeValue& r) {
        return object("value", value(r.value), "type", value(r.type), "description", value(r.description), "help",
                      value(r.help));
    };
    return object("name", c.name,
                  "number", value(c.number),
                  "operation", value(c.operation),
                  "transactions", list(c.transactions, transaction),
                  "response_codes", list(c.response_codes, response_code),
                  "diagnostics", c.diagnostics);
}

// An entry gives only the name and kind of what it refers to and never expands it, so the output
// stays finite even when menus lead back to each other.
Json to_json(const MenuSnapshot& m) {
    auto menu_entry = [](const MenuEntryValue& e) {
        return object("ref", name_of(e.ref), "kind", kind_of(e.ref), "qualifiers", value(e.qualifiers));
    };
    return object("name", m.name, "label", value(m.label), "entries", list(m.entries, menu_entry), "diagnostics",
                  m.diagnostics);
}

Json to_json(const MethodSnapshot& m) {
    return object("name", m.name,
                  "label", value(m.label),
                  "help", value(m.help),
                  "class_flags", value(m.class_flags),
                  "valid", value(m.valid),
                  "diagnostics", m.diagnostics);
}

// The index is written out because it is the element's own number and not its place in the list;
// indices may have gaps.
Json to_json(const ArraySnapshot& a) {
    auto element = [](const ArrayElementValue& e) {
        return object("index", value(e.index),
                      "ref", name_of(e.ref),
                      "kind", kind_of(e.ref),
                      "description", value(e.description),
                      "help", value(e.help));
    };
    return object("name", a.name, "label", value(a.label), "elements", list(a.elements, element), "diagnostics",
                  a.diagnostics);
}

// A member has two names: "name" is its own within the collection, "ref" that of the item it
// points to.
Json to_json(const CollectionSnapshot& c) {
    auto member = [](const CollectionMemberValue& m) {
        return object("name", value(m.name),
                      "ref", name_of(m.ref),
                      "kind", kind_of(m.ref),
                      "description", value(m.description),
                      "help", value(m.help));
    };
    return object("name", c.name, "label", value(c.label), "members", list(c.members, member), "diagnostics",
                  c.diagnostics);
}

Json to_json(const RefreshRelationSnapshot& r) {
    return object("name", r.name, "refresh", r.refresh, "trigger", r.trigger, "diagnostics", r.diagnostics);
}

Json to_json(const UnitRelationSnapshot& r) {
    return object("name", r.name, "unit_variable", value(r.unit_variable), "variables", r.variables, "diagnostics",
                  r.diagnostics);
}

}  // namespace qx::cli
