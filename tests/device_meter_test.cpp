// The simulated meter as a HART slave: who it answers, its response codes,
// the access lock, and measured values that move with time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "device/access_codes.h"
#include "device/meter.h"

namespace {

using namespace qx::device;
using namespace qx::hart;

// A clock the test moves by hand.
struct ManualClock {
    double now = 0;
    Meter::Clock clock() {
        return [this] { return now; };
    }
};

Bytes index_bytes(std::uint16_t index, std::uint8_t sub_index = 1) {
    return {static_cast<std::uint8_t>(index >> 8), static_cast<std::uint8_t>(index), sub_index};
}
Bytes float_bytes(float value) {
    const FieldShape shape{VariableShape{kFloat, 0}};
    const FieldValue v = static_cast<double>(value);
    return encode_fields(std::span(&shape, 1), std::span(&v, 1));
}
Bytes write_bytes(std::uint16_t index, const Bytes& value) {
    Bytes data = index_bytes(index);
    data.push_back(251);
    data.insert(data.end(), value.begin(), value.end());
    return data;
}
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The items whose values differ between two stores, leaving out those the
// simulation moves at every request.
std::vector<std::string> changed(const ParameterStore& a, const ParameterStore& b) {
    static const std::vector<std::string_view> measured = {"MEASVARMASSFLOW",   "MEASVARVOLFLOW", "MEASVARSTDVOLFLOW",
                                                          "MEASVARDENSITY",    "MEASVARTEMPERATURE", "TOTSUM1",
                                                          "CURROUTPNOMINALCURR"};
    std::vector<std::string> names;
    auto check = [&](std::string_view name) {
        if (std::find(measured.begin(), measured.end(), name) == measured.end() && a.get(name) != b.get(name))
            names.emplace_back(name);
    };
    for (const ParameterDef& p : parameters()) check(p.item.name);
    for (const ItemDef& item : standard_items()) check(item.name);
    return names;
}

class MeterTest : public ::testing::Test {
protected:
    Frame ask(std::uint8_t command, Bytes data = {}) {
        auto reply = meter.reply({meter.address(), command, std::nullopt, std::move(data)});
        EXPECT_TRUE(reply.has_value()) << "command " << int(command);
        return reply.value_or(Frame{});
    }
    std::uint8_t code(std::uint8_t command, Bytes data = {}) {
        Frame reply = ask(command, std::move(data));
        if (reply.status->response_code != 0) {
            EXPECT_TRUE(reply.data.empty()) << "an error reply carries no data";
        }
        return reply.status->response_code;
    }
    void unlock(double code) { ASSERT_EQ(this->code(175, write_bytes(1646, float_bytes(static_cast<float>(code)))), 0); }
    double level() const { return meter.store().number("HMISTATELOCKING"); }

    ManualClock time;
    Meter meter{ParameterStore(), time.clock()};
};

TEST_F(MeterTest, AnswersOnlyWellFormedRequestsToItsAddress) {
    Bytes request = encode_frame({meter.address(), 0, std::nullopt, {}});
    auto reply = meter.answer(request);
    ASSERT_TRUE(reply);
    Frame frame = decode_frame(*reply);
    EXPECT_EQ(frame.status, (ReplyStatus{0, 0}));
    EXPECT_EQ(frame.data.size(), 12u);
    EXPECT_EQ(frame.data[0], 254);

    LongAddress other = meter.address();
    other.device_id ^= 1;
    Bytes damaged = request;
    damaged.back() ^= 0xFF;
    EXPECT_FALSE(meter.answer(encode_frame({other, 0, std::nullopt, {}}))) << "another device's address";
    EXPECT_FALSE(meter.answer(damaged)) << "wrong checksum";
    EXPECT_FALSE(meter.answer(encode_frame({meter.address(), 0, ReplyStatus{}, {}}))) << "a reply frame";
    EXPECT_FALSE(meter.answer(std::span(request).first(request.size() - 3))) << "a frame cut short";
}

TEST_F(MeterTest, AnswersCommandZeroAtItsPollingAddressOnly) {
    auto short_request = [](std::uint8_t polling, std::uint8_t command) {
        return encode_frame({PollingAddress{polling}, command, std::nullopt, {}});
    };
    auto reply = meter.answer(short_request(0, 0));
    ASSERT_TRUE(reply);
    Frame frame = decode_frame(*reply);
    EXPECT_EQ(frame.address, Address(PollingAddress{0}));
    EXPECT_EQ(frame.data.size(), 12u);
    EXPECT_FALSE(meter.answer(short_request(3, 0))) << "another polling address";
    EXPECT_FALSE(meter.answer(short_request(0, 1))) << "a short frame for another command";

    unlock(kDefaultCustomerCode);
    ASSERT_EQ(code(6, {3}), response::kSuccess);
    EXPECT_TRUE(meter.answer(short_request(3, 0)));
    EXPECT_FALSE(meter.answer(short_request(0, 0)));
}

TEST_F(MeterTest, IdentityCarriesTheMetersCodes) {
    Frame reply = ask(0);
    EXPECT_EQ(reply.data[1], 0x71);  // manufacturer
    EXPECT_EQ(reply.data[2], 0x28);  // device type
    EXPECT_EQ(reply.data[7], 1 << 3);  // hardware revision 1 in the upper five bits, signalling code 0
    EXPECT_EQ(meter.address(), (LongAddress{0x71 & 0x3F, 0x28, 0x0A17C3}));
}

TEST_F(MeterTest, AnswersCommandElevenOnlyForItsTag) {
    const FieldShape tag{VariableShape{kPackedAscii, 8}};
    auto tag_bytes = [&](std::string text) {
        const FieldValue v = text;
        return encode_fields(std::span(&tag, 1), std::span(&v, 1));
    };
    EXPECT_EQ(ask(11, tag_bytes("FT-101")).data, ask(0).data);
    EXPECT_FALSE(meter.reply({meter.address(), 11, std::nullopt, tag_bytes("FT-102")}));
    EXPECT_EQ(code(11, {0x01, 0x02}), response::kTooFewBytes);
}

TEST_F(MeterTest, ResponseCodes) {
    unlock(kDefaultCustomerCode);
    const struct {
        const char* what;
        std::uint8_t command;
        Bytes data;
        std::uint8_t code;
    } cases[] = {
        {"read a parameter", 174, index_bytes(1646), response::kSuccess},
        {"read with too few bytes", 174, {0x06, 0x6E}, response::kTooFewBytes},
        {"read an unknown index", 174, index_bytes(2), response::kInvalidSelection},
        {"read index 2 at sub-index 2", 174, index_bytes(2, 2), response::kSuccess},
        {"read a family-2 index through family 1", 174, index_bytes(11111), response::kInvalidSelection},
        {"read a family-2 index", 176, index_bytes(11111), response::kSuccess},
        {"write without the value", 175, index_bytes(1638) + Bytes{251, 0x3F}, response::kTooFewBytes},
        {"write without the unit byte", 175, index_bytes(1638), response::kTooFewBytes},
        {"write an unknown index", 175, write_bytes(3, float_bytes(1)), response::kInvalidSelection},
        {"write a float above its range", 175, write_bytes(1638, float_bytes(100.5f)), response::kTooHigh},
        {"write a float below its range", 175, write_bytes(1638, float_bytes(-1)), response::kTooLow},
        {"write a float in range", 175, write_bytes(1638, float_bytes(100)), response::kSuccess},
        {"write an enumeration above its values", 175, write_bytes(2916, {0xFF}), response::kInvalidValue},
        {"write NaN", 175, write_bytes(1638, float_bytes(std::nanf(""))), response::kInvalidValue},
        {"polling address above 15", 6, {16}, response::kInvalidSelection},
        {"polling address without data", 6, {}, response::kTooFewBytes},
        {"polling address 15", 6, {15}, response::kSuccess},
        {"message with too few bytes", 17, Bytes(23), response::kTooFewBytes},
        {"tag, descriptor, date with too few bytes", 18, Bytes(20), response::kTooFewBytes},
        {"final assembly number with too few bytes", 19, {1, 2}, response::kTooFewBytes},
        {"assignments with too few bytes", 51, {2, 5, 250}, response::kTooFewBytes},
        {"an assignment the meter does not offer", 51, {2, 5, 84, 0}, response::kInvalidSelection},
        {"assignments", 51, {2, 5, 6, 250}, response::kSuccess},
        {"the access level written directly", 175, write_bytes(1648, {3}), response::kWriteProtected},
        {"the access-code counter written directly", 175, write_bytes(1716, float_bytes(0)), response::kWriteProtected},
        {"a command the meter does not implement", 9, {}, response::kNotImplemented},
    };
    for (const auto& c : cases) EXPECT_EQ(code(c.command, c.data), c.code) << c.what;
}

// Every write while access is locked gets 7 and changes nothing; the access
// code itself is the one parameter a locked meter takes.
TEST_F(MeterTest, WritesWhileLockedChangeNothing) {
    ASSERT_EQ(level(), 0);
    const ParameterStore before = meter.store();
    const struct {
        std::uint8_t command;
        Bytes data;
    } writes[] = {
        {6, {3}},
        {17, Bytes(24, 0x41)},
        {18, Bytes(21, 0x41)},
        {19, {0, 0, 7}},
        {38, {}},
        {51, {5, 2, 6, 0}},
        {175, write_bytes(1638, float_bytes(10))},
        {175, write_bytes(1647, float_bytes(1))},  // the customer code itself
        {177, write_bytes(11111, float_bytes(2))},
    };
    for (const auto& w : writes) EXPECT_EQ(code(w.command, w.data), response::kWriteProtected) << int(w.command);
    EXPECT_EQ(changed(before, meter.store()), std::vector<std::string>());
}

TEST_F(MeterTest, AccessCodesSetTheAccessLevel) {
    const struct {
        const char* what;
        double code;
        double level;
    } cases[] = {
        {"customer code", kDefaultCustomerCode, 1},
        {"another code locks", kDefaultCustomerCode + 1, 0},
        {"service code", kServiceAccessCode, 2},
        {"zero locks", 0, 0},
    };
    double counter = meter.store().number("HMIACCESSCODECOUNTER");
    for (const auto& c : cases) {
        unlock(c.code);
        EXPECT_EQ(level(), c.level) << c.what;
        EXPECT_EQ(meter.store().number("HMIACCESSCODE"), 0) << "the code entered is not kept readable";
        EXPECT_EQ(meter.store().number("HMIACCESSCODECOUNTER"), ++counter);
    }
    // A new customer code takes over from the old one.
    unlock(kDefaultCustomerCode);
    ASSERT_EQ(code(175, write_bytes(1647, float_bytes(4321))), 0);
    unlock(kDefaultCustomerCode);
    EXPECT_EQ(level(), 0);
    unlock(4321);
    EXPECT_EQ(level(), 1);
}

TEST_F(MeterTest, WritesAreEchoedAndMarkTheConfigurationChanged) {
    unlock(kDefaultCustomerCode);
    ASSERT_EQ(code(38), 0);
    EXPECT_EQ(ask(0).status->device_status, 0);
    Frame reply = ask(175, write_bytes(2919, float_bytes(7200)));
    EXPECT_EQ(reply.data, index_bytes(2919) + Bytes{251} + float_bytes(7200));
    EXPECT_EQ(reply.status->device_status, kConfigurationChanged);
    EXPECT_EQ(meter.store().number("CURROUTPASSIGNEDVAL20MA"), 7200);
    ASSERT_EQ(code(38), 0);
    EXPECT_EQ(ask(0).status->device_status, 0);
}

TEST_F(MeterTest, FlowIsSteadyWithNoiseAndTotalizerOneSumsIt) {
    std::vector<double> flows;
    for (int i = 0; i < 20; ++i) {
        time.now += 180;  // three minutes
        ask(1);
        flows.push_back(meter.store().number("MEASVARMASSFLOW"));
    }
    double low = *std::min_element(flows.begin(), flows.end()), high = *std::max_element(flows.begin(), flows.end());
    EXPECT_LT(low, high) << "the flow is not frozen";
    EXPECT_GT(low, 1250 * 0.98);
    EXPECT_LT(high, 1250 * 1.02);
    // One hour of about 1250 kg/h in kg; the first request only starts the clock.
    EXPECT_NEAR(meter.store().number("TOTSUM1"), 1250 * 57.0 / 60, 1250 * 0.02);

    // The primary variable follows the current-output assignment and unit.
    Frame pv = ask(1);
    EXPECT_EQ(pv.data[0], 75);  // kg/h
    meter.store().set("SYSUNITMASSFLOW", 4.0);  // kg/s
    pv = ask(1);
    EXPECT_EQ(pv.data[0], 73);
    EXPECT_NEAR(meter.store().number("MEASVARMASSFLOW"), 1250 / 3600.0, 0.02 * 1250 / 3600);
}

TEST_F(MeterTest, TotalizerResetClearsTheSum) {
    time.now += 3600;
    ask(1);
    time.now += 3600;
    ask(1);
    ASSERT_GT(meter.store().number("TOTSUM1"), 0);
    unlock(kDefaultCustomerCode);
    ASSERT_EQ(code(175, write_bytes(1899, {1})), 0);
    EXPECT_LT(meter.store().number("TOTSUM1"), 1) << "only the moments since the reset are summed";
    EXPECT_EQ(meter.store().number("TOTRST1"), 0);
}

}  // namespace
