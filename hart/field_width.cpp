/*
 * Works out how many data bytes a field takes from its type code and size, and adds them up over a
 * list. A masked field's width depends on its neighbour, so fields must be visited in wire order,
 * each with its predecessor.
 */
#include "hart/field_width.h"

#include <stdexcept>
#include <string>

namespace qx::hart {
namespace {

std::size_t variable_width(const VariableShape& v) {
    auto size = static_cast<std::size_t>(v.size);
    switch (v.type_code) {
        case host::TypeCode::Float: return 4;
        case host::TypeCode::Integer:
        case host::TypeCode::Unsigned:
        case host::TypeCode::Enumerated:
        case host::TypeCode::BitEnumerated:
        case host::TypeCode::Index:
        case host::TypeCode::Ascii: return size;                            // one byte a character
        case host::TypeCode::PackedAscii: return (size + 3) / 4 * 3;        // four characters in three bytes
        case host::TypeCode::Date: return 3;                                // day, month, year - 1900
    }
    throw std::invalid_argument("no variable has type code " + std::to_string(static_cast<LONG>(v.type_code)));
}

}  // namespace

std::size_t field_width(const FieldShape& field, const FieldShape* previous) {
    // Any unmasked field ends a run: masked, masked, constant, masked take 1, 0, 1 and 1 bytes.
    if (field.mask != 0) return previous && previous->mask != 0 ? 0 : 1;
    return field.variable ? variable_width(*field.variable) : 1;
}

std::size_t frame_width(std::span<const FieldShape> fields) {
    std::size_t width = 0;
    const FieldShape* previous = nullptr;
    for (const FieldShape& field : fields) {
        width += field_width(field, previous);
        previous = &field;
    }
    return width;
}

}  // namespace qx::hart
