// The variable record: everything a variable's attribute procedure says, one
// field per group of host calls, declared in the order the procedure makes
// them (validity, class flags, help, label, handling, unit, type, actions).
// Rows are written with designated initializers, so a row names only what the
// variable has; a field left out means "this group is not part of the
// procedure" and the engine makes none of its calls. Each block's table is
// frozen into an image (common/image.h); `references` names the fields that
// refer to texts and other rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "common/expression.h"
#include "common/image.h"
#include "common/variable_names.h"
#include "host/variables.h"

namespace qx::variables {

// ---- Validity -------------------------------------------------------------

struct Validity {
    enum Form { Untouched, Always, Rule };
    Form form = Untouched;
    Program rule{};

    constexpr void references(auto& visit) { visit(rule); }
};

inline constexpr Validity kAlwaysValid{Validity::Always};
template <auto rule>
inline constexpr Validity valid_when{Validity::Rule, program<rule>};

// ---- Class flags ----------------------------------------------------------

// A set of class-flag indexes, one bit per index.
using Classes = std::uint16_t;
static_assert(host::kClassFlagCount <= 16);

inline constexpr Classes kContained = 1u << host::kContainedClass;
inline constexpr Classes kAnalogOutput = 1u << host::kAnalogOutputClass;
inline constexpr Classes kHart = 1u << host::kHartClass;
inline constexpr Classes kDevice = 1u << host::kDeviceClass;
inline constexpr Classes kDynamic = 1u << host::kDynamicClass;
inline constexpr Classes kDiagnostic = 1u << host::kDiagnosticClass;
inline constexpr Classes kLocal = 1u << host::kLocalClass;

// ---- Handling -------------------------------------------------------------

// The handling bits as one number: bit 1 read, bit 0 write. Computed
// handling is an expression that gives one of these.
enum Access : int { kReadOnly = 1 << host::kReadBit, kWriteOnly = 1 << host::kWriteBit, kReadWrite = kReadOnly | kWriteOnly };

struct Handling {
    enum Form { HostDefault, Fixed, ReadWriteIf, Computed };
    Form form = HostDefault;
    Access access{};
    Program rule{};  // ReadWriteIf: the condition; Computed: the access

    constexpr void references(auto& visit) { visit(rule); }
};

inline constexpr Handling kRead{Handling::Fixed, kReadOnly};
inline constexpr Handling kWrite{Handling::Fixed, kWriteOnly};
inline constexpr Handling kReadAndWrite{Handling::Fixed, kReadWrite};
// Read and write while `condition` holds, read only otherwise.
template <auto condition>
inline constexpr Handling read_write_if{Handling::ReadWriteIf, {}, program<condition>};
// Access computed by an expression whose values are `Access` numbers.
template <auto access>
inline constexpr Handling handling_by{Handling::Computed, {}, program<access>};

// ---- Unit -----------------------------------------------------------------

// A unit program picks a text after the unit was set to the empty text. Its
// steps: a fixed text; a gate (a condition, then one choice or the other); a
// SELECT over a variable's value with a text per case; a SELECT with a further
// choice per case. A missing choice, or a SELECT without an equal case, sets
// nothing, so the empty text stays.
struct UnitChoice;

using UnitCase = Case<Ref<UnitChoice>>;

struct UnitChoice {
    enum Form { Fixed, Gate, TextByValue, ChoiceByValue };
    Form form = Fixed;
    Text text{};
    Program gate{};
    Ref<UnitChoice> then{};
    Ref<UnitChoice> otherwise{};
    Text selector{};
    List<Case<Text>> texts{};
    List<UnitCase> choices{};

    constexpr void references(auto& visit) { visit(text, gate, then, otherwise, selector, texts, choices); }
};

constexpr Text checked_variable(Text name) {
    if (!is_variable_name(name)) throw "not a variable of the catalog";
    return name;
}

constexpr UnitChoice fixed_unit(Text text) { return {.form = UnitChoice::Fixed, .text = text}; }
template <auto gate>
constexpr UnitChoice gated_unit(const UnitChoice& then, Ref<UnitChoice> otherwise = nullptr) {
    return {.form = UnitChoice::Gate, .gate = program<gate>, .then = &then, .otherwise = otherwise};
}
constexpr UnitChoice unit_text_by(Text selector, List<Case<Text>> texts) {
    return {.form = UnitChoice::TextByValue, .selector = checked_variable(selector), .texts = texts};
}
constexpr UnitChoice unit_choice_by(Text selector, List<UnitCase> choices) {
    return {.form = UnitChoice::ChoiceByValue, .selector = checked_variable(selector), .choices = choices};
}

struct Unit {
    enum Form { None, Constant, Program };
    Form form = None;
    Text text{};
    Ref<UnitChoice> rule{};

    constexpr void references(auto& visit) { visit(text, rule); }
};

constexpr Unit unit(Text text) { return {Unit::Constant, text}; }
constexpr Unit unit_by(const UnitChoice& rule) { return {Unit::Program, {}, &rule}; }

// ---- Type -----------------------------------------------------------------

using host::TypeCode;

// A limit: none, a constant, or a value computed at the time of the call.
struct Limit {
    enum Form { None, Constant, Computed };
    Form form = None;
    double value = 0;
    Program computed{};

    constexpr Limit() = default;
    constexpr Limit(double constant) : form(Constant), value(constant) {}
    constexpr Limit(Program expression) : form(Computed), computed(expression) {}

    constexpr void references(auto& visit) { visit(computed); }
};

// A limit computed from other variables' values each time, such as 1.1 times a density.
template <auto expression>
inline constexpr Limit computed_limit{program<expression>};

struct EnumItem;

// One case of an entry SELECT: the entries added when the selector equals `value`.
struct EnumCase {
    double value = 0;
    List<EnumItem> items{};

    constexpr void references(auto& visit) { visit(items); }
};

// An item of an enumeration, in DD order: an entry, a group of items added
// only while a condition holds (tested once for the group), or a SELECT over
// one variable's value (read once) choosing the items of the first equal case.
struct EnumItem {
    enum Form { Entry, When, Select };
    Form form = Entry;
    LONG value = 0;
    Text description{};
    Text help{};
    Program condition{};
    List<EnumItem> group{};
    Text selector{};
    List<EnumCase> cases{};

    constexpr EnumItem() = default;
    constexpr EnumItem(LONG v, Text d, Text h = u"") : value(v), description(d), help(h) {}
    template <std::size_t N>
    constexpr EnumItem(Program c, const EnumItem (&items)[N]) : form(When), condition(c), group(items) {}
    template <std::size_t N>
    constexpr EnumItem(Text s, const EnumCase (&choices)[N])
        : form(Select), selector(checked_variable(s)), cases(choices) {}

    constexpr void references(auto& visit) { visit(description, help, condition, group, selector, cases); }
};

// Group constructors named after what they do in the DD.
template <auto condition, std::size_t N>
constexpr EnumItem when(const EnumItem (&items)[N]) { return {program<condition>, items}; }
template <std::size_t N>
constexpr EnumItem select_entries(Text selector, const EnumCase (&cases)[N]) { return {selector, cases}; }

// Status-class indexes of a bit entry, in the order they are set.
struct StatusClasses {
    std::array<LONG, 3> index{};
    std::size_t count = 0;
};

template <class... Index>
constexpr StatusClasses status(Index... index) {
    static_assert(sizeof...(Index) <= 3);
    return {{static_cast<LONG>(index)...}, sizeof...(Index)};
}

struct OutputClass {
    LONG kind;
    bool flag0;
    bool flag1;
};

struct BitItem {
    LONG mask = 0;
    Text description{};
    StatusClasses classes{};
    std::optional<OutputClass> output{};

    constexpr void references(auto& visit) { visit(description); }
};

// Every variable has a type, so every row names one (a row without describes a float).
struct Type {
    TypeCode code = TypeCode::Float;
    SHORT size = 0;  // 0: Size is not set
    // float, integer and unsigned
    Text display_format{};
    Text edit_format{};
    Limit min{};
    Limit max{};
    std::optional<double> scaling{};  // set a second time, after the defaults
    // enumerated and bit-enumerated
    LONG max_value = 0;
    List<EnumItem> entries{};
    List<BitItem> bits{};
    // entries whose descriptions are copied from a table variable
    Text copied_from{};
    List<LONG> copied_values{};
    // index
    Text array{};

    constexpr void references(auto& visit) {
        visit(display_format, edit_format, min, max, entries, bits, copied_from, copied_values, array);
    }

    // Builders, so that a row reads "float, format 7.6f, range 0 .. 100".
    constexpr Type format(Text both) const { return formats(both, both); }
    constexpr Type formats(Text display, Text edit) const {
        Type t = *this;
        t.display_format = display;
        t.edit_format = edit;
        return t;
    }
    constexpr Type display(Text format) const { return formats(format, edit_format); }
    constexpr Type edit(Text format) const { return formats(display_format, format); }
    constexpr Type range(Limit low, Limit high) const {
        Type t = *this;
        t.min = low;
        t.max = high;
        return t;
    }
    constexpr Type maximum(Limit high) const { return range({}, high); }
    constexpr Type scaled(double factor) const {
        Type t = *this;
        t.scaling = factor;
        return t;
    }
};

constexpr Type floating() { return {TypeCode::Float}; }
constexpr Type integer(SHORT size) { return {TypeCode::Integer, size}; }
constexpr Type unsigned_integer(SHORT size) { return {TypeCode::Unsigned, size}; }
constexpr Type ascii(SHORT size) { return {TypeCode::Ascii, size}; }
constexpr Type packed_ascii(SHORT size) { return {TypeCode::PackedAscii, size}; }
constexpr Type date() { return {TypeCode::Date, 3}; }
constexpr Type enumerated(SHORT size, LONG max_enum, List<EnumItem> entries) {
    Type t{TypeCode::Enumerated, size};
    t.max_value = max_enum;
    t.entries = entries;
    return t;
}
constexpr Type bit_enumerated(SHORT size, LONG max_bit, List<BitItem> bits) {
    Type t{TypeCode::BitEnumerated, size};
    t.max_value = max_bit;
    t.bits = bits;
    return t;
}
// Entries with the descriptions of the same values of the table variable `table`.
constexpr Type enumerated_copy(SHORT size, LONG max_enum, Text table, List<LONG> values) {
    Type t{TypeCode::Enumerated, size};
    t.max_value = max_enum;
    t.copied_from = table;
    t.copied_values = values;
    return t;
}
constexpr Type bit_enumerated_copy(SHORT size, LONG max_bit, Text table, List<LONG> bits) {
    Type t = enumerated_copy(size, max_bit, table, bits);
    t.code = TypeCode::BitEnumerated;
    return t;
}
constexpr Type index(SHORT size, Text array) {
    Type t{TypeCode::Index, size};
    t.array = array;
    return t;
}

// ---- Action lists ---------------------------------------------------------

// The methods of one action list, in run order.
struct Methods {
    static constexpr std::size_t kCapacity = 3;
    std::array<Text, kCapacity> names{};
    std::size_t count = 0;

    constexpr Methods() = default;
    constexpr Methods(std::initializer_list<Text> list) : count(list.size()) {
        if (list.size() > kCapacity) throw "too many methods in one action list";
        std::size_t i = 0;
        for (Text name : list) names[i++] = name;
    }

    constexpr void references(auto& visit) { visit(names); }
};

// ---- The record -----------------------------------------------------------

struct Variable {
    Text name;
    // The device's parameter index of a device parameter, as the index arrays
    // of the parameter-access commands list it; 0 for none. The engine makes
    // no call for it; it lets a test hold the tables and the arrays together.
    LONG parameter = 0;
    Validity validity{};
    Classes classes = 0;
    std::optional<Text> help{};
    std::optional<Text> label{};
    Handling handling{};
    Unit unit{};
    Type type{};
    Methods pre_edit{};
    Methods post_edit{};
    Methods post_read{};
    Methods pre_write{};
    Methods post_write{};

    constexpr void references(auto& visit) {
        visit(name, validity, help, label, handling, unit, type, pre_edit, post_edit, post_read, pre_write, post_write);
    }
};

// The element types a block's image pools.
using VariablePools = Pools<Variable, EnumItem, EnumCase, BitItem, LONG, UnitChoice, Case<Text>, UnitCase, Step>;

}  // namespace qx::variables
