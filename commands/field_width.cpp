#include "commands/field_width.h"

#include <stdexcept>
#include <string>

namespace qx::commands {
namespace {

std::size_t variable_width(const VariableShape& v) {
    auto size = static_cast<std::size_t>(v.size);
    switch (v.type_code) {
        case 0: return 4;  // float
        case 2:            // integer
        case 3:            // unsigned
        case 4:            // enumerated
        case 5:            // bit-enumerated
        case 6:            // index
        case 7: return size;  // ASCII, one byte a character
        case 8: return (size + 3) / 4 * 3;  // packed ASCII, four characters in three bytes
        case 11: return 3;  // date: day, month, year - 1900
    }
    throw std::invalid_argument("no variable has type code " + std::to_string(v.type_code));
}

}  // namespace

std::size_t field_width(const FieldShape& field, const FieldShape* previous) {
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

}  // namespace qx::commands
