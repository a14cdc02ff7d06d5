/*
 * Checks the left and right shifts on variants. Integer arguments are built from plain numbers,
 * shifted, and turned back into numbers for comparison, so that one table covers bytes, 16-bit and
 * 32-bit values. Results keep the argument's kind and width, vacated bits become zero, and a
 * negative count reverses the direction. Two further tests cover other kinds, which are copied for
 * a count of zero and rejected with an error for the counts tried otherwise.
 */
#include "methods/bit_shift.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "platform/com_ptr.h"

namespace {

using qx::Variant;

// Sets the kind and the matching union member, narrowing the number to that width. For a kind not
// listed, only the tag is set.
Variant make(VARTYPE type, long long value) {
    Variant v;
    v.get()->vt = type;
    switch (type) {
        case VT_UI1: v.get()->bVal = static_cast<BYTE>(value); break;
        case VT_I2: v.get()->iVal = static_cast<SHORT>(value); break;
        case VT_I4: v.get()->lVal = static_cast<LONG>(value); break;
        default: break;
    }
    return v;
}

// Widens according to the kind: a byte of 255 stays 255, while a 16-bit pattern of all ones reads
// as -1. An unexpected kind records a failure and returns 0, so the test goes on.
long long number(const Variant& v) {
    switch (v.ref().vt) {
        case VT_UI1: return v.ref().bVal;
        case VT_I2: return v.ref().iVal;
        case VT_I4: return v.ref().lVal;
        default: ADD_FAILURE() << "not an integer kind: " << v.ref().vt; return 0;
    }
}

struct ShiftCase {
    const char* what;
    bool left;
    VARTYPE type;
    long long value;
    LONG count;
    long long expected;
};

// The test framework finds this by the argument's type, so it must stay in the namespace of
// ShiftCase.
void PrintTo(const ShiftCase& c, std::ostream* out) { *out << c.what; }

class Shift : public testing::TestWithParam<ShiftCase> {};

TEST_P(Shift, GivesTheSameKindWithTheExpectedPattern) {
    const auto& c = GetParam();
    Variant argument = make(c.type, c.value);
    Variant result = c.left ? qx::methods::lshift(argument.ref(), c.count) : qx::methods::rshift(argument.ref(), c.count);
    EXPECT_EQ(result.ref().vt, c.type);
    EXPECT_EQ(number(result), c.expected);
    EXPECT_EQ(number(argument), c.value) << "the argument is left unchanged";
}

// Expected values follow the bit pattern: 129 shifted left by one is 258, of which a byte keeps 2,
// and a 16-bit -1 shifted right becomes 32767. Counts at or beyond the width must give 0, though
// the language leaves such shifts undefined. INT_MIN is included because its negation does not fit
// a LONG.
INSTANTIATE_TEST_SUITE_P(
    BinaryShift, Shift,
    testing::Values(
        ShiftCase{"byte drops the top bit", true, VT_UI1, 129, 1, 2},
        ShiftCase{"byte shifted by its width", true, VT_UI1, 255, 8, 0},
        ShiftCase{"byte right", false, VT_UI1, 200, 3, 25},
        ShiftCase{"integer right", false, VT_I2, 3, 1, 1},
        ShiftCase{"integer right by two", false, VT_I2, 7, 2, 1},
        ShiftCase{"integer into the sign bit", true, VT_I2, 1, 15, -32768},
        ShiftCase{"negative integer left", true, VT_I2, -1, 1, -2},
        ShiftCase{"negative integer right fills zeros", false, VT_I2, -1, 1, 32767},
        ShiftCase{"sign bit right to bit 0", false, VT_I2, -32768, 15, 1},
        ShiftCase{"integer by 16", true, VT_I2, 5, 16, 0},
        ShiftCase{"long right fills zeros", false, VT_I4, -2, 1, 2147483647},
        ShiftCase{"long into the sign bit", true, VT_I4, 1, 31, INT_MIN},
        ShiftCase{"long by 40", true, VT_I4, 5, 40, 0},
        ShiftCase{"negative count shifts the other way", true, VT_I4, 8, -2, 2},
        ShiftCase{"negative right count shifts left", false, VT_I2, 3, -2, 12},
        ShiftCase{"most negative count is a shift beyond the width", true, VT_I4, -1, INT_MIN, 0}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may contain only letters, digits and underscores, so "integer by 16" becomes
        // integer_by_16. The cast is needed because isalnum is undefined for negative characters.
        for (auto& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(BinaryShiftKinds, ZeroCountCopiesAnyKind) {
    qx::Bstr text(u"abc");
    Variant value;
    value.get()->vt = VT_BSTR;
    // detach passes the ownership of the text to the variant, so that `text` does not free it as
    // well.
    value.get()->bstrVal = text.detach();
    Variant result = qx::methods::lshift(value.ref(), 0);
    ASSERT_EQ(result.ref().vt, VT_BSTR);
    EXPECT_EQ(qx::Bstr::view_of(result.ref().bstrVal), u"abc");
    EXPECT_NE(result.ref().bstrVal, value.ref().bstrVal) << "a copy, not the same text";
}

struct RejectCase {
    bool left;
    LONG count;
    const char16_t* source;
};

// The error source follows the direction actually taken: a left shift by -1 reports RShift.
TEST(BinaryShiftKinds, OtherKindsFailWithTheNameOfTheOperationThatRan) {
    for (auto c : {RejectCase{true, 1, u"BinaryShift.LShift"}, RejectCase{false, 1, u"BinaryShift.RShift"},
                   RejectCase{true, -1, u"BinaryShift.RShift"}, RejectCase{false, -3, u"BinaryShift.LShift"}}) {
        for (VARTYPE type : {VT_BSTR, VT_R8, VT_EMPTY}) {
            Variant value;
            // Only the kind matters here, so just the text gets a value of its own.
            value.get()->vt = type;
            if (type == VT_BSTR) value.get()->bstrVal = qx::Bstr(u"x").detach();
            try {
                c.left ? qx::methods::lshift(value.ref(), c.count) : qx::methods::rshift(value.ref(), c.count);
                // Reached only when the shift did not throw, which would mean that the kind had
                // been accepted.
                ADD_FAILURE() << "kind " << type << " was accepted";
            } catch (const qx::ComError& error) {
                EXPECT_EQ(error.code, E_INVALIDARG);
                EXPECT_EQ(error.source, c.source);
                EXPECT_EQ(error.description, u"wrong data type");
            }
        }
    }
}

}  // namespace
