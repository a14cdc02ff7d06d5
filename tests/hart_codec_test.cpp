// Values to wire bytes and back: every type at the limits of its range, the
// bytes HART prescribes, and the values a field cannot carry.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "hart/data_codec.h"

namespace {

using namespace qx::hart;

const FieldShape kConstant{};
FieldShape of(qx::host::TypeCode code, SHORT size, LONG mask = 0) { return {VariableShape{code, size}, mask}; }

TEST(DeviceCodec, RoundTripsEveryTypeAtItsLimits) {
    const struct {
        const char* type;
        FieldShape field;
        std::vector<FieldValue> values;
    } cases[] = {
        {"constant", kConstant, {0.0, 254.0, 255.0}},
        {"float", of(kFloat, 0), {0.0, -FLT_MAX, FLT_MAX, FLT_MIN, -FLT_TRUE_MIN, 1250.5}},
        {"integer(1)", of(kInteger, 1), {-128.0, 127.0, -1.0, 0.0}},
        {"integer(2)", of(kInteger, 2), {-32768.0, 32767.0}},
        {"integer(4)", of(kInteger, 4), {-2147483648.0, 2147483647.0}},
        {"unsigned(1)", of(kUnsigned, 1), {0.0, 255.0}},
        {"unsigned(3)", of(kUnsigned, 3), {0.0, 16777215.0}},
        {"unsigned(4)", of(kUnsigned, 4), {4294967295.0}},
        {"enumerated(1)", of(kEnumerated, 1), {0.0, 255.0}},
        {"bit-enumerated(1)", of(kBitEnumerated, 1), {128.0, 255.0}},
        {"index(2)", of(kIndex, 2), {0.0, 1646.0, 65535.0}},
        {"ASCII(16)", of(kAscii, 16), {std::string(), std::string("V2.00.01"), std::string("0123456789abcdef")}},
        {"packed ASCII(8)", of(kPackedAscii, 8), {std::string("FT-101"), std::string("@[\\]^_?!"), std::string("ABCDEFGH")}},
        {"packed ASCII(32)", of(kPackedAscii, 32), {std::string(32, 'Z')}},
        {"date", of(kDate, 3), {date_value(1, 1, 1900), date_value(31, 12, 2155)}},
    };
    for (const auto& c : cases) {
        for (const FieldValue& value : c.values) {
            SCOPED_TRACE(c.type);
            Bytes bytes = encode_fields(std::span(&c.field, 1), std::span(&value, 1));
            EXPECT_EQ(bytes.size(), field_width(c.field, nullptr));
            EXPECT_EQ(decode_fields(std::span(&c.field, 1), bytes).at(0), value);
        }
    }
}

TEST(DeviceCodec, WritesTheBytesHartPrescribes) {
    const struct {
        const char* what;
        std::vector<FieldShape> fields;
        std::vector<FieldValue> values;
        Bytes bytes;
    } cases[] = {
        {"float, most significant byte first", {of(kFloat, 0)}, {1.0}, {0x3F, 0x80, 0x00, 0x00}},
        {"negative float", {of(kFloat, 0)}, {-2.5}, {0xC0, 0x20, 0x00, 0x00}},
        {"integer(2) in two's complement", {of(kInteger, 2)}, {-2.0}, {0xFF, 0xFE}},
        {"index(2)", {of(kIndex, 2)}, {1646.0}, {0x06, 0x6E}},
        {"unsigned(3)", {of(kUnsigned, 3)}, {0x0A17C3 * 1.0}, {0x0A, 0x17, 0xC3}},
        {"packed ASCII, four characters in three bytes", {of(kPackedAscii, 4)}, {std::string("ABCD")}, {0x04, 0x20, 0xC4}},
        {"packed ASCII padded with blanks", {of(kPackedAscii, 4)}, {std::string("A")}, {0x06, 0x08, 0x20}},
        {"ASCII padded with blanks", {of(kAscii, 3)}, {std::string("A")}, {'A', ' ', ' '}},
        {"date: day, month, year - 1900", {of(kDate, 3)}, {date_value(13, 12, 2026)}, {13, 12, 126}},
        {"masked fields share a byte",
         {of(kUnsigned, 1, 0xF8), of(kEnumerated, 1, 0x07), of(kUnsigned, 1)},
         {5.0, 3.0, 9.0},
         {0x2B, 0x09}},
        {"constants", {kConstant, kConstant}, {6.0, 112.0}, {6, 112}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encode_fields(c.fields, c.values), c.bytes) << c.what;
        EXPECT_EQ(decode_fields(c.fields, c.bytes), c.values) << c.what;
    }
}

TEST(DeviceCodec, PackedAsciiSendsLowerCaseAsUpperCase) {
    const FieldShape tag = of(kPackedAscii, 8);
    const FieldValue value = std::string("ft-101");
    Bytes bytes = encode_fields(std::span(&tag, 1), std::span(&value, 1));
    EXPECT_EQ(decode_fields(std::span(&tag, 1), bytes).at(0), FieldValue(std::string("FT-101")));
}

TEST(DeviceCodec, RefusesValuesAFieldCannotCarry) {
    const struct {
        const char* what;
        FieldShape field;
        FieldValue value;
    } cases[] = {
        {"constant above a byte", kConstant, 256.0},
        {"unsigned(1) above 255", of(kUnsigned, 1), 256.0},
        {"unsigned(1) below 0", of(kUnsigned, 1), -1.0},
        {"integer(1) below -128", of(kInteger, 1), -129.0},
        {"integer(2) above 32767", of(kInteger, 2), 32768.0},
        {"a fraction for an integer", of(kInteger, 2), 1.5},
        {"NaN for an enumeration", of(kEnumerated, 1), std::nan("")},
        {"float beyond single precision", of(kFloat, 0), 1e39},
        {"masked value above its bits", of(kUnsigned, 1, 0xF8), 32.0},
        {"a mask of no byte", of(kUnsigned, 1, 0x100), 1.0},
        {"ASCII text too long", of(kAscii, 3), std::string("ABCD")},
        {"packed ASCII text too long", of(kPackedAscii, 8), std::string("ABCDEFGHI")},
        {"packed ASCII outside its characters", of(kPackedAscii, 8), std::string("A~B")},
        {"a number for a text", of(kAscii, 3), 1.0},
        {"a text for a number", of(kFloat, 0), std::string("1")},
        {"unsigned(5), wider than a number", of(kUnsigned, 5), 1.0},
    };
    for (const auto& c : cases)
        EXPECT_THROW(encode_fields(std::span(&c.field, 1), std::span(&c.value, 1)), CodecError) << c.what;
    EXPECT_THROW(encode_fields(std::span(&cases[0].field, 1), std::span<const FieldValue>()), CodecError);
}

TEST(DeviceCodec, RefusesDataOfAnyOtherLengthThanTheFields) {
    const std::vector<FieldShape> fields = {of(kIndex, 2), kConstant, of(kFloat, 0)};
    const Bytes data = {0x06, 0x6E, 0x01, 0x3F, 0x80, 0x00, 0x00};
    EXPECT_EQ(decode_fields(fields, data).size(), 3u);
    for (std::size_t length = 0; length < data.size(); ++length)
        EXPECT_THROW(decode_fields(fields, std::span(data).first(length)), CodecError) << length;
    Bytes longer = data;
    longer.push_back(0);
    EXPECT_THROW(decode_fields(fields, longer), CodecError);
    EXPECT_THROW(decode_fields(std::vector{of(kUnsigned, 0)}, Bytes{}), CodecError);
}

}  // namespace
