// Values to wire bytes and back, field by field, with the widths of
// hart/field_width.h: most significant byte first, IEEE-754 single
// precision for floats, four packed-ASCII characters in three bytes, a date
// as day, month and year - 1900, and masked fields sharing one byte.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "hart/field_width.h"

namespace qx::hart {

using Bytes = std::vector<std::uint8_t>;

// The value of one field: a number for every numeric kind (a constant's byte,
// a date as the integer of its three bytes, day * 65536 + month * 256 +
// year - 1900), a text for ASCII and packed ASCII.
using FieldValue = std::variant<double, std::string>;

// A value that its field cannot carry, or bytes that do not fit the fields.
class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr host::TypeCode kFloat = host::TypeCode::Float, kInteger = host::TypeCode::Integer,
                                kUnsigned = host::TypeCode::Unsigned, kEnumerated = host::TypeCode::Enumerated,
                                kBitEnumerated = host::TypeCode::BitEnumerated, kIndex = host::TypeCode::Index,
                                kAscii = host::TypeCode::Ascii, kPackedAscii = host::TypeCode::PackedAscii,
                                kDate = host::TypeCode::Date;

// A date's number from its parts, and its parts back.
double date_value(int day, int month, int year);

// The bytes of `values` laid out as `fields` (one value per field). Throws
// CodecError for a value of the wrong kind, a number out of its field's range
// or not whole where the field needs a whole number, a text too long or with
// a character packed ASCII cannot carry (lower case is sent as upper case).
Bytes encode_fields(std::span<const FieldShape> fields, std::span<const FieldValue> values);

// The values that `data` carries for `fields`. Throws CodecError unless
// `data` is exactly as long as the fields. Texts lose their trailing blanks.
std::vector<FieldValue> decode_fields(std::span<const FieldShape> fields, std::span<const std::uint8_t> data);

}  // namespace qx::hart
