// Plain copies of what the module left on a host object after one
// computation. They mirror the JSON document of `quorvex dump`: an attribute
// the module never set is std::nullopt (null). Texts stay UTF-16 as the module
// gave them and are converted only where they are printed; names are UTF-8.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/com.h"

namespace qx::kernel {

// An item reference as the module initialised it.
struct RefValue {
    std::string name;
    LONG kind = 0;
    bool operator==(const RefValue&) const = default;
};
// None: no reference set, a reference set to nothing, or one never initialised.
using MaybeRef = std::optional<RefValue>;

// A text the module set; none when it set none.
using HostText = std::optional<std::u16string>;
// An item's name where there may be none.
using Name = std::optional<std::string>;
// Indexes of the flags that are true; none when the module set no flag.
using FlagIndexes = std::optional<std::vector<LONG>>;

struct Handling {
    std::optional<bool> read, write;  // bit 1, bit 0
    bool operator==(const Handling&) const = default;
};

struct EnumEntryValue {
    std::optional<LONG> value;
    HostText description, help;
    bool operator==(const EnumEntryValue&) const = default;
};

struct OutputClassValue {
    std::optional<LONG> kind;
    std::array<std::optional<bool>, 2> flags;
    bool operator==(const OutputClassValue&) const = default;
};

struct BitEnumEntryValue {
    std::optional<LONG> value;
    HostText description, help;
    // Both none when the entry holds no status-class set.
    std::optional<std::vector<LONG>> status_classes;
    std::optional<std::vector<OutputClassValue>> output_classes;
    bool operator==(const BitEnumEntryValue&) const = default;
};

struct VariableTypeValue {
    std::optional<LONG> code;
    std::optional<SHORT> size;
    HostText display_format, edit_format;
    std::optional<double> min, max;  // the limits set at index 0
    std::optional<double> scaling;   // the last factor set
    std::optional<SHORT> arithmetic_flags;
    std::optional<LONG> max_enum, max_bit;
    std::vector<EnumEntryValue> entries;
    std::vector<BitEnumEntryValue> bit_entries;
    Name indexed_array;
    std::optional<std::vector<double>> index_values;
    bool operator==(const VariableTypeValue&) const = default;
};

struct ActionLists {
    std::optional<std::vector<std::string>> pre_edit, post_edit, post_read, pre_write, post_write;
    bool operator==(const ActionLists&) const = default;
};

struct VariableSnapshot {
    std::string name;
    std::optional<bool> valid;  // ComputeVarValidity, none when Validity was never set
    HostText label, help, unit;
    FlagIndexes class_flags;
    std::optional<Handling> handling;
    std::optional<VariableTypeValue> type;
    ActionLists actions;
    std::vector<std::string> diagnostics;
    bool operator==(const VariableSnapshot&) const = default;
};

struct DataField {
    std::optional<LONG> kind;
    std::optional<double> constant;
    Name ref;  // the variable's name
    std::optional<LONG> mask;
    std::optional<bool> info, index;
    bool operator==(const DataField&) const = default;
};

struct TransactionValue {
    std::optional<LONG> number;
    std::vector<DataField> request, reply;
    bool operator==(const TransactionValue&) const = default;
};

struct ResponseCodeValue {
    std::optional<LONG> value, type;
    HostText description, help;
    bool operator==(const ResponseCodeValue&) const = default;
};

struct CommandSnapshot {
    std::string name;
    std::optional<LONG> number, operation;
    std::vector<TransactionValue> transactions;
    std::vector<ResponseCodeValue> response_codes;
    std::vector<std::string> diagnostics;
    bool operator==(const CommandSnapshot&) const = default;
};

struct MenuEntryValue {
    MaybeRef ref;
    std::vector<LONG> qualifiers;  // indexes switched on
    bool operator==(const MenuEntryValue&) const = default;
};

struct MenuSnapshot {
    std::string name;
    HostText label;
    std::vector<MenuEntryValue> entries;
    std::vector<std::string> diagnostics;
    bool operator==(const MenuSnapshot&) const = default;
};

struct MethodSnapshot {
    std::string name;
    HostText label, help;
    FlagIndexes class_flags;
    std::optional<bool> valid;  // ComputeMethodValidity, none when Validity was never set
    std::vector<std::string> diagnostics;
    bool operator==(const MethodSnapshot&) const = default;
};

struct ArrayElementValue {
    std::optional<LONG> index;
    MaybeRef ref;
    HostText description, help;
    bool operator==(const ArrayElementValue&) const = default;
};

struct ArraySnapshot {
    std::string name;
    HostText label;
    std::vector<ArrayElementValue> elements;
    std::vector<std::string> diagnostics;
    bool operator==(const ArraySnapshot&) const = default;
};

struct CollectionMemberValue {
    HostText name;
    MaybeRef ref;
    HostText description, help;
    bool operator==(const CollectionMemberValue&) const = default;
};

struct CollectionSnapshot {
    std::string name;
    HostText label;
    std::vector<CollectionMemberValue> members;
    std::vector<std::string> diagnostics;
    bool operator==(const CollectionSnapshot&) const = default;
};

struct RefreshRelationSnapshot {
    std::string name;
    std::vector<std::string> refresh, trigger;
    std::vector<std::string> diagnostics;
    bool operator==(const RefreshRelationSnapshot&) const = default;
};

struct UnitRelationSnapshot {
    std::string name;
    Name unit_variable;
    std::vector<std::string> variables;
    std::vector<std::string> diagnostics;
    bool operator==(const UnitRelationSnapshot&) const = default;
};

}  // namespace qx::kernel
