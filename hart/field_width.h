// Wire widths of request and reply fields, from what the host knows about the
// variable a field references (its VariableType's type code and size). The
// frame codec lays out data bytes with them.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "host/variables.h"

namespace qx::hart {

// A variable's type as its VariableType gives it.
struct VariableShape {
    host::TypeCode type_code;
    SHORT size;  // bytes for the integer kinds, characters for the strings; unused for float and date
};

// One data item: a constant (no variable), or a variable with its mask.
struct FieldShape {
    std::optional<VariableShape> variable;
    LONG mask = 0;
};

// The bytes `field` adds to its frame when it follows `previous` (null for
// the first field): a constant 1; a float 4; an integer, unsigned,
// enumerated, bit-enumerated or index variable its size; an ASCII string one
// byte a character; a packed-ASCII string three bytes for every four
// characters; a date 3. Consecutive masked fields share one byte: the first
// of them adds it, the others add nothing. Throws
// std::invalid_argument for a type code no variable has.
std::size_t field_width(const FieldShape& field, const FieldShape* previous);

// The bytes of a whole list of fields in wire order.
std::size_t frame_width(std::span<const FieldShape> fields);

}  // namespace qx::hart
