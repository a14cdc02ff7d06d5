// The simulated meter's state: one value for every parameter the
// parameter-access commands reach (by family, parameter index and sub-index)
// and for every item of data the standard commands carry (by name). It
// starts from the defaults of defaults.cpp; state_document.h gives it the
// text of a state file and state_file.h keeps that file.
//
// Items are found through indexes built once from the tables, by name (a
// hash table) and by parameter address (a binary search), and the values lie
// in one array in the order of the names, so that copying or assigning a
// store copies one array.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "hart/data_codec.h"

namespace qx::device {

// An item of the meter's state: its wire type and the values a write may
// carry (for a choice, 0 to its highest value).
struct ItemDef {
    std::string_view name;
    hart::VariableShape shape;
    double min, max;
};

// A device parameter and where the parameter-access commands find it:
// family 1 through commands 174 and 175, family 2 through 176 and 177.
struct ParameterDef {
    int family;
    std::uint16_t index;
    std::uint8_t sub_index;
    ItemDef item;
};

// Whether `value` lies in the item's range; a float's limits are taken in
// single precision, as the wire carries it.
bool within(const ItemDef& item, double value);

// Whether the item holds a text (ASCII or packed ASCII) rather than a number.
bool is_text(const ItemDef& item);

// The tables of defaults.cpp.
std::span<const ParameterDef> parameters();
std::span<const ItemDef> standard_items();
struct InitialValue {
    std::string_view name;
    hart::FieldValue value;
};
std::span<const InitialValue> initial_values();

// A state file that cannot be read, parsed or taken, or not be written.
class StateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ParameterStore {
public:
    // Every item at its default.
    ParameterStore();

    // The parameter at that address, or null.
    static const ParameterDef* find(int family, std::uint16_t index, std::uint8_t sub_index);
    // The item of that name, or null.
    static const ItemDef* item(std::string_view name);
    // Every item, ordered by name.
    static std::span<const ItemDef* const> items();

    // These throw std::invalid_argument for a name no item has, and set for
    // a value of the wrong kind (a text for a number or the reverse), out of
    // the item's range or that its wire field cannot carry.
    const hart::FieldValue& get(std::string_view name) const;
    double number(std::string_view name) const;
    void set(std::string_view name, hart::FieldValue value);

    // The state a file holds, on top of the defaults (StateDocument::read,
    // without taking the file).
    static ParameterStore load(const std::filesystem::path& file);

    bool operator==(const ParameterStore&) const = default;

private:
    std::vector<hart::FieldValue> values_;  // in the order of items()
};

}  // namespace qx::device
