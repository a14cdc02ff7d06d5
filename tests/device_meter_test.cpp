// The simulated meter as a HART slave: who it answers, its response codes,
// the access lock, and measured values that move with time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "device/access_codes.h"
#include "device/meter.h"
#include "device/state_document.h"
#include "device/units.h"
#include "tests/other_access_codes.h"

namespace {

using namespace qx::device;
using namespace qx::hart;

// A clock the test moves by hand.
struct ManualClock {
    // Device time in seconds: tests add 180 for three minutes. It stands still unless a test moves
    // it, so two requests in a row happen at the same moment.
    double now = 0;
    Meter::Clock clock() {
        // The function keeps a pointer to this ManualClock, so the clock must outlive the meter
        // that reads it and must not be moved in memory.
        return [this] { return now; };
    }
};

// The index goes high byte first, then the sub-index: 1646 is 0x066E and gives 06 6E 01. The casts
// cut each half to one byte.
Bytes index_bytes(std::uint16_t index, std::uint8_t sub_index = 1) {
    return {static_cast<std::uint8_t>(index >> 8), static_cast<std::uint8_t>(index), sub_index};
}
// Encodes with the program's own encode_fields rather than by hand, so byte order and NaN or
// infinity patterns are those the meter decodes. The two spans treat a single shape and a single
// value as lists of one.
Bytes float_bytes(float value) {
    const FieldShape shape{VariableShape{kFloat, 0}};
    const FieldValue v = static_cast<double>(value);
    return encode_fields(std::span(&shape, 1), std::span(&v, 1));
}
// Lays out a parameter write: two index bytes, sub-index 1, the unit byte 251, then the value. A
// float makes 3 + 1 + 4 = 8 bytes. The sub-index is fixed here, so an item at another sub-index
// needs its request built by hand.
Bytes write_bytes(std::uint16_t index, const Bytes& value) {
    Bytes data = index_bytes(index);
    data.push_back(251);
    data.insert(data.end(), value.begin(), value.end());
    return data;
}
// The left side is taken by value and extended, so the caller's bytes stay as they were and
// payloads can be written as sums of their parts.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The items whose values differ between two stores, leaving out those the
// simulation moves at every request.
std::vector<std::string> changed(const ParameterStore& a, const ParameterStore& b) {
    // A name listed here is no longer watched by the tests that claim a refused write changes
    // nothing. Add one only when the simulation itself moves the value, otherwise a stray write to
    // it goes unnoticed.
    static const std::vector<std::string_view> measured = {
        "MEASVARMASSFLOW",    "MEASVARVOLFLOW", "MEASVARSTDVOLFLOW",   "MEASVARDENSITY", "MEASVARSTDDENSITY",
        "MEASVARTEMPERATURE", "TOTSUM1",        "CURROUTPNOMINALCURR", "device_time",    "FREQOUTPNOMINALVAL"};
    // Returning names rather than a yes or no lets a failed comparison with the empty list print
    // which items moved.
    std::vector<std::string> names;
    auto check = [&](std::string_view name) {
        if (std::find(measured.begin(), measured.end(), name) == measured.end() && a.get(name) != b.get(name))
            names.emplace_back(name);
    };
    // Parameters and standard items come from two tables, and both are needed: the refused writes
    // in the tests aim at items of both kinds.
    for (const ParameterDef& p : parameters()) check(p.item.name);
    for (const ItemDef& item : standard_items()) check(item.name);
    return names;
}

// Each test starts with a new meter on the default store, locked, with its clock at 0. The helpers
// build on one another: ask sends a request, code reduces the reply to its response code, write
// and unlock go through code. Every helper that sends a request also lets the simulation move on,
// while value and level read the store directly and leave it alone.
class MeterTest : public ::testing::Test {
protected:
    // Hands the meter a decoded frame addressed to its long address, so byte encoding and checksum
    // are not involved here. A request carries no status, hence the nullopt. A missing reply marks
    // the test as failed without stopping it.
    Frame ask(std::uint8_t command, Bytes data = {}) {
        auto reply = meter.reply({meter.address(), command, std::nullopt, std::move(data)});
        EXPECT_TRUE(reply.has_value()) << "command " << int(command);
        return reply.value_or(Frame{});
    }
    // Besides returning the response code, this checks at every use that a nonzero code comes
    // without data, so each table of refusals tests that rule as well.
    std::uint8_t code(std::uint8_t command, Bytes data = {}) {
        Frame reply = ask(command, std::move(data));
        if (reply.status->response_code != 0) {
            EXPECT_TRUE(reply.data.empty()) << "an error reply carries no data";
        }
        return reply.status->response_code;
    }
    // Writes the access code to index 1646. Response 0 means the code was taken, not that it
    // opened anything: a wrong code is also answered with 0 until the meter blocks, so check
    // level() where it matters. The ASSERT leaves just this helper, not the calling test. The
    // parameter hides the method of the same name, hence this->code.
    void unlock(double code) { ASSERT_EQ(this->code(175, write_bytes(1646, float_bytes(static_cast<float>(code)))), 0); }
    // Writes a parameter of family 1 through command 175.
    std::uint8_t write(std::uint16_t index, const Bytes& value) { return code(175, write_bytes(index, value)); }
    // The type of the argument picks the encoding: 12.5f goes out as four float bytes, while an
    // enumeration has to be passed as Bytes{1} to go out as a single byte.
    std::uint8_t write(std::uint16_t index, float value) { return write(index, float_bytes(value)); }
    // Reads what the last request left in the store. After moving the clock or setting a
    // simulation item, send a request first, or the old value is seen.
    double value(std::string_view name) const { return meter.store().number(name); }
    // This is a request of its own, command 0, so it uses up a flag that is reported once, such as
    // the cold start. Where the reply to a certain command matters, read the status from that
    // reply instead.
    std::uint8_t status() { return ask(0).status->device_status; }
    // 0 is locked, 1 is reached with the customer code and 2 with the service code.
    double level() const { return meter.store().number("HMISTATELOCKING"); }

    // Must stay declared before the meter: members are built in this order and destroyed in
    // reverse, and the meter's clock function points into this object.
    ManualClock time;
    Meter meter{ParameterStore(), time.clock()};
};

// Goes through answer, which takes and returns raw bytes, so the framing is tested too. A request
// that is not for the meter, or not intact, gets silence rather than an error reply.
TEST_F(MeterTest, AnswersOnlyWellFormedRequestsToItsAddress) {
    Bytes request = encode_frame({meter.address(), 0, std::nullopt, {}});
    auto reply = meter.answer(request);
    ASSERT_TRUE(reply);
    Frame frame = decode_frame(*reply);
    EXPECT_EQ(frame.status, (ReplyStatus{0, 0}));
    EXPECT_EQ(frame.data.size(), 12u);
    EXPECT_EQ(frame.data[0], 254);

    LongAddress other = meter.address();
    // Flipping the lowest bit turns 0x0A17C3 into 0x0A17C2: the address differs in nothing but the
    // device id.
    other.device_id ^= 1;
    Bytes damaged = request;
    // The checksum is the last byte of the frame. Inverting it is certain to make it wrong,
    // whatever its value was.
    damaged.back() ^= 0xFF;
    EXPECT_FALSE(meter.answer(encode_frame({other, 0, std::nullopt, {}}))) << "another device's address";
    EXPECT_FALSE(meter.answer(damaged)) << "wrong checksum";
    EXPECT_FALSE(meter.answer(encode_frame({meter.address(), 0, ReplyStatus{}, {}}))) << "a reply frame";
    EXPECT_FALSE(meter.answer(std::span(request).first(request.size() - 3))) << "a frame cut short";
}

TEST_F(MeterTest, AnswersCommandZeroAtItsPollingAddressOnly) {
    // Builds a request with the short, one-byte address form, which the other helpers do not use.
    auto short_request = [](std::uint8_t polling, std::uint8_t command) {
        return encode_frame({PollingAddress{polling}, command, std::nullopt, {}});
    };
    auto reply = meter.answer(short_request(0, 0));
    ASSERT_TRUE(reply);
    Frame frame = decode_frame(*reply);
    // The reply repeats the address form of the request, here the polling address and not the long
    // one.
    EXPECT_EQ(frame.address, Address(PollingAddress{0}));
    EXPECT_EQ(frame.data.size(), 12u);
    EXPECT_FALSE(meter.answer(short_request(3, 0))) << "another polling address";
    EXPECT_FALSE(meter.answer(short_request(0, 1))) << "a short frame for another command";

    // Command 6 is a write, which a locked meter refuses. It is sent to the long address, which
    // stays valid whatever the polling address is, so the meter can still be reached after the
    // change.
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
    // The long address has room for the lower six bits of the manufacturer code: 0x71 & 0x3F is
    // 0x31. The identity reply above carries the full 0x71.
    EXPECT_EQ(meter.address(), (LongAddress{0x71 & 0x3F, 0x28, 0x0A17C3}));
}

TEST_F(MeterTest, AnswersCommandElevenOnlyForItsTag) {
    const FieldShape tag{VariableShape{kPackedAscii, 8}};
    // Packed ASCII puts four characters into three bytes, so the eight-character tag takes six
    // bytes in the request.
    auto tag_bytes = [&](std::string text) {
        const FieldValue v = text;
        return encode_fields(std::span(&tag, 1), std::span(&v, 1));
    };
    EXPECT_EQ(ask(11, tag_bytes("FT-101")).data, ask(0).data);
    // A meter with another tag stays silent, as the request may be meant for a different device.
    // Two bytes, as in the next check, cannot hold a tag at all, and that is answered with an
    // error.
    EXPECT_FALSE(meter.reply({meter.address(), 11, std::nullopt, tag_bytes("FT-102")}));
    EXPECT_EQ(code(11, {0x01, 0x02}), response::kTooFewBytes);
}

TEST_F(MeterTest, ResponseCodes) {
    // Without this the writes would be refused for lack of access, and the checks of length, range
    // and selection would not show.
    unlock(kDefaultCustomerCode);
    // The lengths used are one byte under what each command needs: 24 bytes for command 17 (32
    // packed characters), 21 for command 18 (6 for the tag, 12 for the descriptor, 3 for the
    // date), 3 for command 19 and 4 for command 51. Index 1638 takes 100 but neither 100.5 nor -1.
    // Index 2 exists at sub-index 2 and not at 1. The access level and the counter stay closed to
    // direct writes even when unlocked.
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
    // The cases share one meter, so accepted writes stay: after "polling address 15" the meter
    // sits at 15. The later cases still reach it because code uses the long address.
    for (const auto& c : cases) EXPECT_EQ(code(c.command, c.data), c.code) << c.what;
}

// Every write while access is locked is refused and changes nothing: the
// standard writes with 16, the parameter writes with 7; the access code
// itself is the one parameter a locked meter takes.
TEST_F(MeterTest, WritesWhileLockedChangeNothing) {
    ASSERT_EQ(level(), 0);
    // A copy and not a reference, because the meter goes on working on its own store while this
    // one keeps the state to compare with.
    const ParameterStore before = meter.store();
    // Each payload has its full length, and 10 lies inside the range of index 1638, so the lock is
    // the one thing left to refuse these writes for.
    const struct {
        std::uint8_t command;
        Bytes data;
        std::uint8_t code;
    } writes[] = {
        {6, {3}, response::kAccessRestricted},
        {17, Bytes(24, 0x41), response::kAccessRestricted},
        {18, Bytes(21, 0x41), response::kAccessRestricted},
        {19, {0, 0, 7}, response::kAccessRestricted},
        {38, {}, response::kAccessRestricted},
        {51, {5, 2, 6, 0}, response::kAccessRestricted},
        {175, write_bytes(1638, float_bytes(10)), response::kWriteProtected},
        {175, write_bytes(1647, float_bytes(1)), response::kWriteProtected},  // the customer code itself
        {177, write_bytes(11111, float_bytes(2)), response::kWriteProtected},
    };
    for (const auto& w : writes) EXPECT_EQ(code(w.command, w.data), w.code) << int(w.command);
    EXPECT_EQ(changed(before, meter.store()), std::vector<std::string>());
}

TEST_F(MeterTest, AccessCodesSetTheAccessLevel) {
    // The counter counts the codes that fail to open a locked device.
    const struct {
        const char* what;
        double code;
        double level;
        double counter;
    } cases[] = {
        {"customer code", kDefaultCustomerCode, 1, 0},
        {"another code locks", qx::test::other_access_code(0), 0, 0},
        {"a wrong code while locked", qx::test::other_access_code(1), 0, 1},
        {"service code", kServiceAccessCode, 2, 1},
        {"zero locks", 0, 0, 1},
    };
    // The order of the cases matters, as each starts at the level the last one left. The first
    // wrong code meets an open meter: it locks it and is not counted. The second meets a locked
    // one and raises the counter to 1. The service code then opens level 2 without clearing the
    // counter, and zero locks without counting.
    for (const auto& c : cases) {
        unlock(c.code);
        EXPECT_EQ(level(), c.level) << c.what;
        EXPECT_EQ(meter.store().number("HMIACCESSCODE"), 0) << "the code entered is not kept readable";
        EXPECT_EQ(meter.store().number("HMIACCESSCODECOUNTER"), c.counter) << c.what;
    }
    // A new customer code takes over from the old one.
    unlock(kDefaultCustomerCode);
    // Changing the customer code needs an open meter. The old code entered next is wrong from then
    // on, so it locks the meter, and 4321 opens it again.
    ASSERT_EQ(code(175, write_bytes(1647, float_bytes(4321))), 0);
    unlock(kDefaultCustomerCode);
    EXPECT_EQ(level(), 0);
    unlock(4321);
    EXPECT_EQ(level(), 1);
}

TEST_F(MeterTest, WritesAreEchoedAndMarkTheConfigurationChanged) {
    unlock(kDefaultCustomerCode);
    // Command 38 clears the configuration-changed flag. Sent first, it removes whatever the
    // unlocking may have marked, so the flag seen later comes from the write to 2919.
    ASSERT_EQ(code(38), 0);
    EXPECT_EQ(ask(0).status->device_status, 0);
    Frame reply = ask(175, write_bytes(2919, float_bytes(7200)));
    // The echo repeats the request byte for byte: index, sub-index, unit byte and value.
    EXPECT_EQ(reply.data, index_bytes(2919) + Bytes{251} + float_bytes(7200));
    EXPECT_EQ(reply.status->device_status, kConfigurationChanged);
    EXPECT_EQ(meter.store().number("CURROUTPASSIGNEDVAL20MA"), 7200);
    ASSERT_EQ(code(38), 0);
    EXPECT_EQ(ask(0).status->device_status, 0);
}

TEST_F(MeterTest, FlowIsSteadyWithNoiseAndTotalizerOneSumsIt) {
    std::vector<double> flows;
    // Twenty steps of 180 s make an hour, but the first request merely sets the starting time, so
    // 19 steps or 57 minutes are summed: 1250 × 57 / 60 = 1187.5 kg, give or take 25.
    for (int i = 0; i < 20; ++i) {
        time.now += 180;  // three minutes
        // Moving the clock alone changes nothing. The meter works out flow and total when a
        // request arrives.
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
    unlock(kDefaultCustomerCode);
    // The parameter has its own numbering: value 4 selects kg/s, while the reply to command 1
    // names the same unit with code 73. Do not mix the two.
    ASSERT_EQ(code(175, write_bytes(868, {4})), 0);  // kg/s
    pv = ask(1);
    EXPECT_EQ(pv.data[0], 73);
    // 1250 kg/h is about 0.347 kg/s, and the same 2 percent of noise is allowed as before.
    EXPECT_NEAR(meter.store().number("MEASVARMASSFLOW"), 1250 / 3600.0, 0.02 * 1250 / 3600);
}

TEST_F(MeterTest, TotalizerResetClearsTheSum) {
    // The first request starts the clock and the second adds an hour of flow. With a single
    // request there would be no sum to clear.
    time.now += 3600;
    ask(1);
    time.now += 3600;
    ask(1);
    ASSERT_GT(meter.store().number("TOTSUM1"), 0);
    unlock(kDefaultCustomerCode);
    ASSERT_EQ(code(175, write_bytes(1899, {1})), 0);
    EXPECT_LT(meter.store().number("TOTSUM1"), 1) << "only the moments since the reset are summed";
    // The reset item works like a push button: writing 1 carries out the reset, and the item is
    // back at 0 afterwards.
    EXPECT_EQ(meter.store().number("TOTRST1"), 0);
}

// A unit change converts every value held in that unit: the physical
// quantities, and so the loop current, stay as they were.
TEST_F(MeterTest, AUnitChangeKeepsThePhysicalValuesAndTheLoopCurrent) {
    unlock(kDefaultCustomerCode);
    // A request at 1000 s starts the clock and one an hour later gives the totalizer a real sum,
    // so the last case has something to convert.
    time.now = 1000;
    ask(1);
    time.now += 3600;
    ask(1);
    const double current = value("CURROUTPNOMINALCURR"), total = value("TOTSUM1");
    // Each case writes a unit and looks at a different item held in that unit. The order counts:
    // lb/min is reached from the t/h the first case left. One t/h is 1000 / 60 kg per minute,
    // divided by 0.45359237 about 36.74 lb/min, which is the factor in the table.
    const struct {
        const char* what;
        std::uint16_t index;
        std::uint8_t unit;
        std::string_view name;
        double factor, offset;  // new value = old × factor + offset
    } cases[] = {
        {"kg/h to t/h", 868, 10, "CURROUTPASSIGNEDVAL20MA", 0.001, 0},
        {"t/h to lb/min", 868, 17, "HMIHUNDREDPERCENTMASSFLOW", 1 / 0.45359237 / 0.06, 0},
        {"°C to °F", 877, 2, "SENSCORIOLISPARAMAXTEMPMEAS", 1.8, 32},
        {"kg/m³ to g/cm³", 874, 0, "PROCPARADENSITYSETVAL", 0.001, 0},
        {"totalizer kg to t", 1893, 2, "TOTSUM1", 0.001, 0},
    };
    for (const auto& c : cases) {
        // Read inside the loop, since an earlier case may have converted this item already.
        const double before = value(c.name);
        ASSERT_EQ(write(c.index, Bytes{c.unit}), 0) << c.what;
        EXPECT_NEAR(value(c.name), before * c.factor + c.offset, 1e-4 * std::abs(before * c.factor + c.offset)) << c.what;
        // The flow and the value that stands for 20 mA are converted by the same factor, so their
        // ratio, and with it the current, stays. Converting one without the other would show here.
        EXPECT_NEAR(value("CURROUTPNOMINALCURR"), current, 0.02) << c.what;
    }
    EXPECT_NEAR(value("TOTSUM1"), total * 0.001, total * 1e-5) << "the total is the same mass";
    // 21.5 °C is 70.7 °F.
    EXPECT_NEAR(value("MEASVARTEMPERATURE"), 21.5 * 1.8 + 32, 0.5);
    EXPECT_NEAR(value("MEASVARDENSITY"), 0.9982, 0.001);
    EXPECT_NEAR(*convert(Quantity::Mass, 4, 1, 1), 0.45359237, 1e-12) << "one pound in kilograms";
}

// The state keeps the device time of the last update: a meter made from it
// later counts the time in between; a clock that goes back adds nothing.
TEST_F(MeterTest, TotalizersCountTheTimeBetweenTwoMetersOnOneState) {
    // Setting an item on the store directly goes past the access lock and the range checks. Tests
    // steer the simulation this way.
    meter.store().set("simulated_mass_flow", 1800.0);
    time.now = 5000;
    ask(1);
    const double total = value("TOTSUM1");
    ManualClock later{5000 + 2 * 3600};
    // The new meter works on its own copy of the state: the first meter's values still stand below
    // as the starting point for the differences.
    Meter next(meter.store(), later.clock());
    next.reply({next.address(), 1, std::nullopt, {}});
    EXPECT_NEAR(next.store().number("TOTSUM1") - total, 1800 * 2, 1800 * 2 * 0.01) << "two hours of 1800 kg/h";
    // The item is named for hours but counts seconds: two hours add 7200.
    EXPECT_NEAR(next.store().number("SUPERVISIONOPERATIONHOURS") - value("SUPERVISIONOPERATIONHOURS"), 7200, 1);
    later.now = 1000;
    const double counted = next.store().number("TOTSUM1");
    next.reply({next.address(), 1, std::nullopt, {}});
    EXPECT_EQ(next.store().number("TOTSUM1"), counted) << "time never runs backwards";

    // A fixed step per request and a seed make the values exact.
    meter.store().set("simulation_time_step", 60.0);
    // The clock still stands at 1000, behind the saved device time. With a fixed step it is not
    // used: device time moves on by exactly 60 s per request, and two meters from one state end up
    // equal in every item.
    Meter a(meter.store(), later.clock()), b(meter.store(), later.clock());
    for (Meter* m : {&a, &b}) m->reply({m->address(), 1, std::nullopt, {}});
    EXPECT_EQ(a.store(), b.store());
    EXPECT_EQ(a.store().number("device_time"), value("device_time") + 60);
}

// Current simulation and trim drive the current and set "loop current fixed".
TEST_F(MeterTest, SimulationAndTrimFixTheLoopCurrent) {
    unlock(kServiceAccessCode);
    EXPECT_FALSE(status() & device_status::kLoopCurrentFixed);
    // The simulated value is set before the simulation is switched on, so the output goes straight
    // to 12.5 mA.
    ASSERT_EQ(write(2925, 12.5f), 0);  // simulated value
    ASSERT_EQ(write(2924, Bytes{1}), 0);
    ask(2);
    EXPECT_EQ(value("CURROUTPNOMINALCURR"), 12.5);
    EXPECT_TRUE(status() & device_status::kLoopCurrentFixed);
    EXPECT_EQ(value("xmtr_specific_status_14"), 128) << "SIM.CURR.OUT 1";
    EXPECT_TRUE(status() & device_status::kMoreStatus);
    // The simulation is switched off before the trim starts, so the 20 mA below can come from the
    // trim alone.
    ASSERT_EQ(write(2924, Bytes{0}), 0);
    ASSERT_EQ(write(2926, Bytes{2}), 0);  // trim at 20 mA
    Frame reply = ask(2);
    EXPECT_EQ(value("CURROUTPNOMINALCURR"), 20);
    // Compares just the first four bytes, the current: the rest of the expected data is copied
    // from the reply itself.
    EXPECT_EQ(reply.data, float_bytes(20) + Bytes(reply.data.begin() + 4, reply.data.end()));
    EXPECT_TRUE(reply.status->device_status & device_status::kLoopCurrentFixed);
    ASSERT_EQ(write(2926, Bytes{0}), 0);
    ask(2);
    // 1253.1 is the flow of 1250 plus the sensor's zero error of 3.1, on a span of 5000: 4 + 16 ×
    // 0.2506 is about 8.01 mA.
    EXPECT_NEAR(value("CURROUTPNOMINALCURR"), 4 + 16 * 1253.1 / 5000, 0.1);
    EXPECT_FALSE(status() & device_status::kLoopCurrentFixed);
}

// The current output saturates at its span's limits and goes to its
// failsafe level on a critical fault.
TEST_F(MeterTest, TheCurrentFollowsItsSpanAndFailsafeMode) {
    unlock(kDefaultCustomerCode);
    // Unlimited, the output would be 4 + 16 × 1250 / 500 = 44 mA. It stops at 20.5 instead, and a
    // fault moves it to a level of its own, outside the measuring range.
    ASSERT_EQ(write(2919, 500.0f), 0);  // 20 mA at 500 kg/h: 1250 kg/h is beyond
    ask(2);
    EXPECT_EQ(value("CURROUTPNOMINALCURR"), 20.5) << "NAMUR saturation";
    EXPECT_TRUE(status() & device_status::kOutputSaturated);
    meter.store().set("injected_fault", 2.0);  // sensor fault
    ask(2);
    EXPECT_EQ(value("CURROUTPNOMINALCURR"), 21.0) << "MAX. CURRENT under NAMUR";
    ASSERT_EQ(write(2922, Bytes{0}), 0);
    ask(2);
    EXPECT_EQ(value("CURROUTPNOMINALCURR"), 3.6) << "MIN. CURRENT";
}

TEST_F(MeterTest, ZeroAdjustRunsForSecondsAndFailsUnderFlow) {
    unlock(kServiceAccessCode);
    ASSERT_EQ(write(8307, Bytes{1}), 0);
    EXPECT_EQ(value("PROCPARAZEROPOINTADJ"), 0) << "the flow makes it fail at once";
    EXPECT_EQ(value("xmtr_specific_status_20"), 32) << "ZERO ADJ.NOT OK";

    // The adjustment takes the present reading as zero, so it can succeed only with the flow
    // stopped.
    meter.store().set("simulated_mass_flow", 0.0);
    time.now = 100;
    ask(1);
    ASSERT_EQ(write(8307, Bytes{1}), 0);
    EXPECT_EQ(value("PROCPARAZEROPOINTADJ"), 1);
    EXPECT_EQ(value("xmtr_specific_status_20"), 16) << "ZERO ADJ.RUNNING";
    // Started at 100 s, the adjustment is still running at 105 and done at 111. A request has to
    // follow each move of the clock, as the meter notices the end when it is asked.
    time.now += 5;
    ask(1);
    EXPECT_EQ(value("PROCPARAZEROPOINTADJ"), 1) << "still running after 5 s";
    time.now += 6;
    ask(1);
    EXPECT_EQ(value("PROCPARAZEROPOINTADJ"), 0);
    EXPECT_EQ(value("xmtr_specific_status_20"), 0);
    EXPECT_NEAR(value("SENSCORIOLISPARAZEROPOINT"), 3.1, 0.1) << "the sensor's zero error";
    ask(1);
    EXPECT_NEAR(value("MEASVARMASSFLOW"), 0, 0.1) << "no flow reads no flow";
}

TEST_F(MeterTest, DensityAdjustmentAndRestoringTheOriginal) {
    unlock(kServiceAccessCode);
    const double c0 = value("SENSCORIOLISPARAC0");
    // The adjustment works in a fixed order: set value (8309), measure the fluid (8310), then
    // adjust (8311). Adjusting without a measured fluid is refused.
    EXPECT_EQ(write(8311, Bytes{1}), response::kInvalidValue) << "no fluid measured yet";
    ASSERT_EQ(write(8309, 1000.0f), 0);  // the set value
    ASSERT_EQ(write(8310, Bytes{1}), 0);  // measure the fluid
    ASSERT_EQ(write(8311, Bytes{1}), 0);
    EXPECT_EQ(value("PROCPARADENSITYADJ"), 0);
    ask(1);
    EXPECT_NEAR(value("MEASVARDENSITY"), 1000, 0.5);
    EXPECT_NE(value("SENSCORIOLISPARAC0"), c0);
    // The limit moves with the density: at about 1000 it is near 1100, so 1200 is too high.
    EXPECT_EQ(write(8309, 1200.0f), response::kTooHigh) << "beyond 1.1 × the density";
    ASSERT_EQ(write(8312, Bytes{1}), 0);  // restore original
    // Exact equality is meant: restoring brings back the stored original coefficient instead of
    // working it out again.
    EXPECT_EQ(value("SENSCORIOLISPARAC0"), c0);
    EXPECT_EQ(value("PROCPARARESTOREORIG"), 0);
}

TEST_F(MeterTest, SystemResetReturnsToNoAndStartsCold) {
    unlock(kDefaultCustomerCode);
    EXPECT_EQ(write(9841, Bytes{3}), response::kInvalidValue) << "original transmitter data needs service access";
    // Uses ask and not write, because the response code and the device status of this one reply
    // are both needed.
    Frame restart = ask(175, write_bytes(9841, {1}));
    ASSERT_EQ(restart.status->response_code, 0);
    EXPECT_EQ(value("SUPERVISIONRST"), 0);
    EXPECT_EQ(level(), 0) << "a restarted device is locked";
    EXPECT_TRUE(restart.status->device_status & device_status::kColdStart);
    // The two checks in between read the store without a request, so this is the first request
    // after the restart, and the flag has gone.
    EXPECT_FALSE(status() & device_status::kColdStart) << "reported once";
}

// Write protection refuses every write with 7, the access code too.
TEST_F(MeterTest, WriteProtectionRefusesEveryWrite) {
    // Unlocked first, so the refusals below come from the write protection and not from the access
    // lock. The standard commands therefore answer 7 here, where a locked meter answers 16.
    unlock(kDefaultCustomerCode);
    meter.store().set("write_protect", 1.0);
    const ParameterStore before = meter.store();
    const struct {
        std::uint8_t command;
        Bytes data;
    } writes[] = {
        {6, {3}}, {17, Bytes(24, 0x41)}, {18, Bytes(21, 0x41)}, {19, {0, 0, 7}}, {38, {}}, {51, {5, 2, 6, 0}},
        {175, write_bytes(1638, float_bytes(10))}, {175, write_bytes(1646, float_bytes(kDefaultCustomerCode))},
        {177, write_bytes(11111, float_bytes(2))},
    };
    for (const auto& w : writes) EXPECT_EQ(code(w.command, w.data), response::kWriteProtected) << int(w.command);
    EXPECT_EQ(changed(before, meter.store()), std::vector<std::string>());
}

// What the meter cannot keep it refuses with the command's code for an
// invalid value, and stores nothing.
TEST_F(MeterTest, RefusesValuesItCannotKeep) {
    unlock(kServiceAccessCode);
    // Pads the text with spaces to the 16 bytes of the item, so it is refused for its characters
    // and not for its length.
    auto text_bytes = [](std::string text) {
        text.resize(16, ' ');
        return Bytes(text.begin(), text.end());
    };
    const FieldShape date{VariableShape{kDate, 3}};
    auto date_bytes = [&](int day, int month, int year) {
        // Packs the date as day, month and year since 1900, one byte each: 29 February 2028 is 1D
        // 02 80. Eighteen filler bytes for tag and descriptor go before it, as command 18 carries
        // all three.
        const FieldValue v = static_cast<double>(day * 65536 + month * 256 + year - 1900);
        Bytes tag_descriptor(18, 0x20);
        return tag_descriptor + encode_fields(std::span(&date, 1), std::span(&v, 1));
    };
    const ParameterStore before = meter.store();
    // Index 1902 is answered as write-protected despite its infinite value and the service access.
    // In the other cases the value itself is the reason.
    const struct {
        const char* what;
        std::uint8_t command;
        Bytes data;
        std::uint8_t code;
    } cases[] = {
        {"+inf without limits", 175, write_bytes(8309, float_bytes(INFINITY)), response::kInvalidValue},
        {"-inf without limits", 175, write_bytes(1902, float_bytes(-INFINITY)), response::kWriteProtected},
        {"-inf in a range", 175, write_bytes(2919, float_bytes(-INFINITY)), response::kInvalidValue},
        {"NaN", 175, write_bytes(11407, float_bytes(NAN)), response::kInvalidValue},
        {"a Latin-1 letter", 175, write_bytes(10084, text_bytes("M\xC9TER")), response::kInvalidValue},
        {"a control character", 175, write_bytes(10084, text_bytes("A\x1b[2J")), response::kInvalidValue},
        {"a current span it has not", 175, write_bytes(2917, {3}), response::kInvalidValue},
        {"an assignment it has not", 175, write_bytes(2916, {3}), response::kInvalidValue},
        {"day 0", 18, date_bytes(0, 5, 2026), response::kInvalidValue},
        {"month 13", 18, date_bytes(1, 13, 2026), response::kInvalidValue},
        {"31 February", 18, date_bytes(31, 2, 2026), response::kInvalidValue},
        {"an assignment command 51 does not offer", 51, {3, 5, 6, 0}, response::kInvalidSelection},
    };
    for (const auto& c : cases) EXPECT_EQ(code(c.command, c.data), c.code) << c.what;
    EXPECT_EQ(changed(before, meter.store()), std::vector<std::string>());
    // Stands after the comparison because this write is accepted and changes the store. It also
    // shows that the payloads above were refused for their dates and not for their form.
    EXPECT_EQ(code(18, date_bytes(29, 2, 2028)), 0) << "a leap day";
}

// After three wrong codes in a row the meter refuses codes for 60 s of
// device time, then twice as long; a code that is not whole opens nothing.
TEST_F(MeterTest, WrongAccessCodesBlockFurtherCodesForAWhile) {
    time.now = 1000;
    auto enter = [&](float code) { return write(1646, code); };
    // The half is refused as a value but still counts as the first wrong code, which is why two
    // more are enough to start the block.
    EXPECT_EQ(enter(kServiceAccessCode + 0.5f), response::kInvalidValue) << "not truncated";
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(enter(qx::test::other_access_code(0)), 0);
    EXPECT_EQ(enter(qx::test::other_access_code(1)), 0) << "the third wrong code";
    EXPECT_EQ(value("HMIACCESSCODECOUNTER"), 3);
    // Even the right code is refused during the block, so the answer does not tell whether it was
    // right.
    EXPECT_EQ(enter(kServiceAccessCode), response::kWriteProtected) << "refused while blocked";
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(std::get<std::string>(meter.store().get("SUPERVISIONPRESENTSYSCONDSTRING")), "ACCESS BLOCKED");
    // The first block runs from 1000 to 1060. At 1061 it is over, and the request brings the
    // meter's device time up to date before the next code.
    time.now += 61;
    ask(0);
    // Two wrong codes are enough now, because the one refused during the block counts too: 3 + 1 +
    // 2 gives the 6 checked at the end. The new block lasts until 1061 + 120 = 1181, and the right
    // code is entered at 1182.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(enter(qx::test::other_access_code(i)), 0);
    EXPECT_EQ(value("access_blocked_until"), 1061 + 120) << "the next block is twice as long";
    time.now += 121;
    ask(0);
    EXPECT_EQ(enter(kServiceAccessCode), 0);
    EXPECT_EQ(level(), 2);
    EXPECT_EQ(value("HMIACCESSCODECOUNTER"), 6);
}

// Faults injected through the state show as malfunction, more status and
// their command-48 bit.
TEST_F(MeterTest, AnInjectedFaultShowsInTheStatus) {
    // Byte and bit give the place in the command-48 data. The whole byte is compared, so a second
    // bit set in it would fail as well. Fault 1 raises more status without malfunction.
    const struct {
        double fault;
        int byte, bit;
        bool malfunction;
    } cases[] = {{1, 10, 128, false}, {2, 9, 64, true}, {3, 0, 2, true}};
    for (const auto& c : cases) {
        meter.store().set("injected_fault", c.fault);
        Frame reply = ask(48);
        EXPECT_EQ(reply.data.at(static_cast<std::size_t>(c.byte)), c.bit) << c.fault;
        EXPECT_TRUE(reply.status->device_status & device_status::kMoreStatus) << c.fault;
        EXPECT_EQ((reply.status->device_status & device_status::kMalfunction) != 0, c.malfunction) << c.fault;
    }
    // Taking the fault away clears all 25 bytes and both flags: nothing of an earlier fault is
    // latched.
    meter.store().set("injected_fault", 0.0);
    EXPECT_EQ(ask(48).data, Bytes(25, 0));
    EXPECT_FALSE(status() & (device_status::kMoreStatus | device_status::kMalfunction));
}

// Whatever the meter accepts, its state file holds: every parameter, written
// with the edge values of its type, saves and loads back equal.
TEST_F(MeterTest, WhatTheMeterAcceptsSavesAndLoadsBackEqual) {
    unlock(kServiceAccessCode);
    // Put straight into the store, because the access level cannot be written by a command.
    meter.store().set("HMISTATELOCKING", 3.0);
    // Zero, very large and very small magnitudes, then infinity and NaN. A value may be refused:
    // the store must survive the round trip either way.
    const std::vector<Bytes> floats = {float_bytes(0), float_bytes(-1e21f), float_bytes(1e21f), float_bytes(3.4e38f),
                                       float_bytes(-1.2e-38f), float_bytes(INFINITY), float_bytes(NAN)};
    std::size_t accepted = 0;
    for (const ParameterDef& p : parameters()) {
        // Entering values here would act as access codes: 0 locks the meter, and the writes after
        // it would be refused.
        if (p.item.name == "HMIACCESSCODE") continue;
        std::vector<Bytes> values;
        switch (p.item.shape.type_code) {
            case kFloat: values = floats; break;
            case kAscii: values = {Bytes(p.item.shape.size, 'Z'), Bytes(p.item.shape.size, 0x7F), Bytes(p.item.shape.size, 0xE9)}; break;
            default: values = {Bytes(p.item.shape.size, 0), Bytes(p.item.shape.size, 0xFF), Bytes(p.item.shape.size, 5)};
        }
        for (const Bytes& v : values) {
            // Built by hand because write_bytes fixes the sub-index at 1, and parameters here have
            // others.
            Bytes data = index_bytes(p.index, p.sub_index);
            data.push_back(251);
            data.insert(data.end(), v.begin(), v.end());
            if (code(p.family == 1 ? 175 : 177, data) == 0) ++accepted;
            StateDocument document{meter.store()};
            // Checks the whole store after every write, with the values accepted so far still in
            // it, and stops at the first item that does not come back equal.
            ASSERT_EQ(StateDocument::parse(document.text()).store, meter.store()) << p.item.name;
        }
    }
    // Without this floor the test would also pass if the meter refused everything and the round
    // trips saw nothing but defaults.
    EXPECT_GT(accepted, 300u);
}

}  // namespace
