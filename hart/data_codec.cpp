/*
 * Turns typed values into the data bytes of a frame and back. Both directions walk the field list
 * in order and ask field_width for each width, handing it the previous field, because a run of
 * masked fields shares a byte that only the first of them adds. Whole numbers pass a range check
 * before they become bits, and texts are padded to their full size. Decoding first compares the
 * data length with frame_width, which keeps the later slices inside the data.
 */
#include "hart/data_codec.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

namespace qx::hart {
namespace {

bool is_text(const FieldShape& field) {
    return field.variable && (field.variable->type_code == kAscii || field.variable->type_code == kPackedAscii);
}

std::string describe(const FieldShape& field) {
    if (!field.variable) return "constant";
    return "field of type " + std::to_string(static_cast<LONG>(field.variable->type_code)) + " and size " +
           std::to_string(field.variable->size);
}

// The bits of its byte a masked field owns.
unsigned byte_mask(const FieldShape& field) {
    // Refusing zero as well keeps countr_zero of the mask at 7 or less, so the shifts by it stay
    // defined.
    if (field.mask <= 0 || field.mask > 0xFF) throw CodecError("the mask of a " + describe(field) + " is no byte mask");
    return static_cast<unsigned>(field.mask);
}

// Numbers travel in one to four bytes.
std::size_t number_width(const FieldShape& field, std::size_t width) {
    // Four bytes fill the 32-bit value of the big-endian helpers, and a width of zero would wrap
    // the sign-bit shift in get_number.
    if (width == 0 || width > 4) throw CodecError("no number fits the " + describe(field));
    return width;
}

// The whole numbers a field of `width` bytes carries.
struct Range {
    double min, max;
};
Range whole_range(const FieldShape& field, std::size_t width) {
    if (field.mask != 0) {
        unsigned mask = byte_mask(field);
        // The largest value is the mask moved down to bit 0: mask 0x70 allows 0 to 7.
        return {0, static_cast<double>(mask >> std::countr_zero(mask))};
    }
    number_width(field, width);
    // A double holds 2^32 exactly, so the limits are exact for every width. One byte spans 256:
    // -128 to 127 for an integer, 0 to 255 for the other kinds.
    double span = std::ldexp(1.0, static_cast<int>(8 * width));
    if (field.variable && field.variable->type_code == kInteger) return {-span / 2, span / 2 - 1};
    return {0, span - 1};
}

std::uint32_t whole_number(const FieldShape& field, std::size_t width, double value) {
    Range range = whole_range(field, width);
    // NaN fails here because it never equals itself; an infinity passes and is stopped by the
    // range check below.
    if (std::trunc(value) != value) throw CodecError(describe(field) + " needs a whole number, not " + std::to_string(value));
    if (value < range.min || value > range.max)
        throw CodecError(std::to_string(value) + " is out of range for the " + describe(field));
    // Goes through a signed type because converting a negative double straight to unsigned is
    // undefined. -2 becomes 0xFFFFFFFE, of which put_big_endian sends the low bytes: FE for a
    // width of 1.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}

void put_big_endian(Bytes& out, std::uint32_t bits, std::size_t width) {
    for (std::size_t i = width; i-- > 0;) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

std::uint32_t get_big_endian(std::span<const std::uint8_t> bytes) {
    std::uint32_t bits = 0;
    for (std::uint8_t b : bytes) bits = bits << 8 | b;
    return bits;
}

void put_text(Bytes& out, const FieldShape& field, const std::string& text) {
    auto size = static_cast<std::size_t>(field.variable->size);
    if (text.size() > size)
        throw CodecError("\"" + text + "\" is longer than the " + std::to_string(size) + " characters of its field");
    std::string padded = text + std::string(size - text.size(), ' ');
    if (field.variable->type_code == kAscii) {
        out.insert(out.end(), padded.begin(), padded.end());
        return;
    }
    // Packing takes groups of four, so 6 characters are padded to 8 and fill 6 bytes, the width
    // field_width gives.
    padded.resize((size + 3) / 4 * 4, ' ');
    for (std::size_t i = 0; i < padded.size(); i += 4) {
        std::uint32_t bits = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            auto c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(padded[i + j])));
            if (c < 0x20 || c > 0x5F) throw CodecError("packed ASCII cannot carry the character of \"" + text + "\" at " + std::to_string(i + j));
            // The low six bits are enough for 0x20 to 0x5F: 'A' (0x41) becomes 0x01, while '0'
            // (0x30) keeps its value.
            bits = bits << 6 | (c & 0x3Fu);
        }
        put_big_endian(out, bits, 3);
    }
}

std::string get_text(const FieldShape& field, std::span<const std::uint8_t> bytes) {
    std::string text;
    if (field.variable->type_code == kAscii) {
        text.assign(bytes.begin(), bytes.end());
    } else {
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            // The packed width is a multiple of three, so a whole group is there to take.
            std::uint32_t bits = get_big_endian(bytes.subspan(i, 3));
            for (int shift = 18; shift >= 0; shift -= 6) {
                auto code = static_cast<char>(bits >> shift & 0x3F);
                // Undoes the six-bit cut: codes below 0x20 came from 0x40 to 0x5F, the others
                // stand for themselves.
                text.push_back(code < 0x20 ? static_cast<char>(code + 0x40) : code);
            }
        }
        // Drops what the last group holds beyond the field: a size of 6 unpacks to 8 characters
        // and loses two.
        text.resize(static_cast<std::size_t>(field.variable->size));
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
}

void put_number(Bytes& out, const FieldShape& field, std::size_t width, double value) {
    if (field.variable && field.variable->type_code == kFloat && field.mask == 0) {
        // Converting a finite double beyond the float range is undefined, hence the check.
        // Infinities and NaN skip it and travel as floats.
        if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max())
            throw CodecError(std::to_string(value) + " is out of range for a float field");
        put_big_endian(out, std::bit_cast<std::uint32_t>(static_cast<float>(value)), 4);
        return;
    }
    put_big_endian(out, whole_number(field, width, value), width);
}

double get_number(const FieldShape& field, std::span<const std::uint8_t> bytes) {
    std::uint32_t bits = get_big_endian(bytes);
    if (!field.variable) return bits;
    if (field.variable->type_code == kFloat) return std::bit_cast<float>(bits);
    // Sign extension for narrow integers: with the top bit set, 2^(8 * bytes) is subtracted, so FE
    // in one byte gives 254 - 256 = -2. Four bytes take the int32_t cast below.
    if (field.variable->type_code == kInteger && bytes.size() < 4 && bits >> (8 * bytes.size() - 1))
        return static_cast<double>(bits) - std::ldexp(1.0, static_cast<int>(8 * bytes.size()));
    if (field.variable->type_code == kInteger) return static_cast<std::int32_t>(bits);
    return bits;
}

}  // namespace

// Puts each part in its own byte: 24, 3, 2024 gives 0x18037C, or 1573756.
double date_value(int day, int month, int year) { return day * 65536.0 + month * 256.0 + (year - 1900); }

Bytes encode_fields(std::span<const FieldShape> fields, std::span<const FieldValue> values) {
    if (fields.size() != values.size())
        throw CodecError(std::to_string(values.size()) + " values for " + std::to_string(fields.size()) + " fields");
    Bytes out;
    const FieldShape* previous = nullptr;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldShape& field = fields[i];
        std::size_t width = field_width(field, previous);
        const FieldValue& value = values[i];
        // Checked before the std::get calls below, so a value of the wrong kind is reported as a
        // CodecError and not as a variant access error.
        if (is_text(field) != std::holds_alternative<std::string>(value))
            throw CodecError("the " + describe(field) + " needs a " + (is_text(field) ? "text" : "number"));
        if (is_text(field)) {
            put_text(out, field, std::get<std::string>(value));
        } else if (field.mask != 0) {
            unsigned mask = byte_mask(field);
            auto bits = whole_number(field, width, std::get<double>(value)) << std::countr_zero(mask);
            // A width of 1 marks the first masked field of a run, which opens the shared byte; the
            // later ones have width 0 and add their bits to out.back(). Value 3 under mask 0xF0
            // and then 5 under 0x0F give 0x35.
            if (width == 1) out.push_back(0);
            out.back() = static_cast<std::uint8_t>(out.back() | (bits & mask));
        } else {
            put_number(out, field, width, std::get<double>(value));
        }
        previous = &field;
    }
    return out;
}

std::vector<FieldValue> decode_fields(std::span<const FieldShape> fields, std::span<const std::uint8_t> data) {
    std::size_t expected = frame_width(fields);
    if (data.size() != expected)
        throw CodecError(std::to_string(data.size()) + " data bytes where the fields take " + std::to_string(expected));
    std::vector<FieldValue> values;
    std::size_t at = 0;
    const FieldShape* previous = nullptr;
    for (const FieldShape& field : fields) {
        std::size_t width = field_width(field, previous);
        if (field.mask != 0) {
            unsigned mask = byte_mask(field);
            at += width;
            // For later fields of a run the width is 0 and at stays put, so at - 1 is the shared
            // byte again. The first one has moved at to 1 or more.
            values.emplace_back(static_cast<double>((data[at - 1] & mask) >> std::countr_zero(mask)));
        } else {
            auto bytes = data.subspan(at, width);
            at += width;
            if (is_text(field))
                values.emplace_back(get_text(field, bytes));
            else
                values.emplace_back(get_number(field, bytes.first(number_width(field, width))));
        }
        previous = &field;
    }
    return values;
}

}  // namespace qx::hart
