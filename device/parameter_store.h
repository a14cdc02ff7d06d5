// The simulated meter's state: one value for every parameter the
// parameter-access commands reach (by family, parameter index and sub-index)
// and for every item of data the standard commands carry (by name). It
// starts from the defaults of defaults.cpp and is saved to and loaded from a
// state file.
//
// State file: a JSON object {"quorvex_device_state": 1, "values": {NAME:
// VALUE, ...}}, VALUE a number or, for a text item, a string. Loading takes
// the values it names and keeps the defaults of the others. Saving writes a
// temporary file in the same folder, flushes it to disk and renames it over
// the state file, so the file is always either the old or the new state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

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

    // These throw std::invalid_argument for a name no item has, and set for
    // a value of the wrong kind (a text for a number or the reverse).
    const hart::FieldValue& get(std::string_view name) const;
    double number(std::string_view name) const;
    void set(std::string_view name, hart::FieldValue value);

    // Writes the state file atomically; throws StateError, leaving any old
    // file as it was.
    void save(const std::filesystem::path& file) const;
    // The state a file holds, on top of the defaults. Throws StateError for a
    // file that cannot be read or parsed, or that names an unknown item or
    // gives a value of the wrong kind.
    static ParameterStore load(const std::filesystem::path& file);

    bool operator==(const ParameterStore&) const = default;

private:
    std::map<std::string, hart::FieldValue, std::less<>> values_;
};

}  // namespace qx::device
