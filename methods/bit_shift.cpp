/*
 * Shifts the bit pattern of a numeric VARIANT and returns a result of the same type. Both entry
 * points go through shift, which settles negative and zero counts, then picks an unsigned type of
 * the value's width for shifted. Sign bits thus move like other bits: an integer -2 (0xFFFE)
 * shifted right by 1 gives 0x7FFF, 32767.
 */
#include "methods/bit_shift.h"

#include <cstdint>

#include "platform/com_ptr.h"

namespace qx::methods {
namespace {

enum class Direction { Left, Right };

// Shifts the `Bits`-wide pattern of `value`; counts of the width or more give 0.
template <class Unsigned>
Unsigned shifted(Unsigned pattern, std::int64_t count, Direction direction) {
    constexpr std::int64_t kBits = sizeof(Unsigned) * 8;
    // C++ leaves a 32-bit shift by 32 or more undefined, so such counts stop here.
    if (count >= kBits) return 0;
    auto wide = static_cast<std::uint32_t>(pattern);
    wide = direction == Direction::Left ? wide << count : wide >> count;
    // The cast drops what left the width: for a byte, 0xFF << 4 is 0xFF0, kept as 0xF0.
    return static_cast<Unsigned>(wide);
}

// `count` is taken as 64 bits so that negating the most negative count is safe.
Variant shift(const VARIANT& value, std::int64_t count, Direction direction) {
    if (count < 0) return shift(value, -count, direction == Direction::Left ? Direction::Right : Direction::Left);
    Variant result;
    if (count == 0) {
        check(VariantCopy(result.get(), &value));
        return result;
    }
    VARIANT& out = *result.get();
    out.vt = value.vt;
    switch (value.vt) {
        case VT_UI1: out.bVal = shifted<std::uint8_t>(value.bVal, count, direction); break;
        case VT_I2:
            out.iVal = static_cast<SHORT>(shifted(static_cast<std::uint16_t>(value.iVal), count, direction));
            break;
        case VT_I4:
            out.lVal = static_cast<LONG>(shifted(static_cast<std::uint32_t>(value.lVal), count, direction));
            break;
        default:
            // Undoes the type set above, whose payload was never filled, before the result is
            // destroyed.
            out.vt = VT_EMPTY;
            throw ComError{E_INVALIDARG, direction == Direction::Left ? u"BinaryShift.LShift" : u"BinaryShift.RShift",
                           u"wrong data type"};
    }
    return result;
}

}  // namespace

Variant lshift(const VARIANT& value, LONG count) { return shift(value, count, Direction::Left); }
Variant rshift(const VARIANT& value, LONG count) { return shift(value, count, Direction::Right); }

}  // namespace qx::methods
