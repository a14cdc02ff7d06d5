/*
 * Turns the meter's faults, running operations and stored parameters into HART status.
 * update_status walks one table of conditions, stores 25 status bytes as separate parameters and
 * keeps the present and previous condition texts. status_byte then reads those stored bytes back
 * to decide its "more status" bit, so update_status has to run first for that bit to match the
 * same Conditions. The other bits come straight from the store and the Conditions passed in.
 */
#include "device/status.h"

#include <string>

namespace qx::device {
namespace {

// A command-48 bit, its system condition text (the bit's entry text) and
// when it is set. Rows in order of precedence for the condition text.
struct StatusBit {
    // Index into the 25 bytes of update_status, so it must stay from 0 to 24.
    int byte;
    // A mask, not a bit number: 64 stands for bit 6. Rows sharing a byte are ORed, so failsafe (8)
    // and measurand (16) simulation together give byte 18 the value 24.
    std::uint8_t bit;
    std::string_view text;
    bool (*set)(const ParameterStore&, const Conditions&);
};

// A failed zero adjustment has two rows and sets bits in bytes 20 and 11, but only the earlier row
// can supply the text.
constexpr StatusBit kBits[] = {
    {0, 2, "AMP HW-EEPROM", [](const ParameterStore&, const Conditions& c) { return c.fault == Fault::AmplifierFault; }},
    {9, 64, "INL.SENS.DEF.", [](const ParameterStore&, const Conditions& c) { return c.fault == Fault::SensorFault; }},
    {10, 128, "EMPTY PIPE", [](const ParameterStore&, const Conditions& c) { return c.fault == Fault::EmptyPipe; }},
    {20, 32, "ZERO ADJ.NOT OK",
     [](const ParameterStore& s, const Conditions&) { return s.number("zero_adjust_failed") != 0; }},
    {11, 2, "ZERO ADJ. NOT OK",
     [](const ParameterStore& s, const Conditions&) { return s.number("zero_adjust_failed") != 0; }},
    {20, 16, "ZERO ADJ.RUNNING", [](const ParameterStore&, const Conditions& c) { return c.zero_adjust_running; }},
    {7, 8, "RANGE CURR 1", [](const ParameterStore&, const Conditions& c) { return c.current.saturated; }},
    {14, 128, "SIM.CURR.OUT 1", [](const ParameterStore& s, const Conditions&) { return s.number("CURROUTPSIMMODE") == 1; }},
    {15, 8, "SIM.FREQ.OUT 1", [](const ParameterStore& s, const Conditions&) { return s.number("FREQOUTPSIMMODE") == 1; }},
    {15, 128, "SIM.PULSE 1", [](const ParameterStore& s, const Conditions&) { return s.number("PULSEOUTPSIMMODE") != 0; }},
    {16, 128, "SIM.STAT./REL.OUT 1",
     [](const ParameterStore& s, const Conditions&) { return s.number("STATERELOUTPSIMMODE") == 1; }},
    {17, 128, "SIM.STATUS.IN 1", [](const ParameterStore& s, const Conditions&) { return s.number("STATEINPSIM") == 1; }},
    {18, 8, "SIM.FAILSAFE",
     [](const ParameterStore& s, const Conditions&) { return s.number("SUPERVISIONSIMFAILSAFEMODE") == 1; }},
    {18, 16, "SIM.MEASURAND 90",
     [](const ParameterStore& s, const Conditions&) { return s.number("SUPERVISIONSIMMEASVAR") != 0; }},
};
constexpr int kStatusBytes = 25;
constexpr std::string_view kSystemOk = "SYSTEM OK", kAccessBlocked = "ACCESS BLOCKED";

std::string status_byte_name(int byte) { return "xmtr_specific_status_" + std::to_string(byte); }

}  // namespace

void update_status(ParameterStore& store, const Conditions& conditions) {
    std::uint8_t bytes[kStatusBytes] = {};
    // ACCESS BLOCKED differs from SYSTEM OK, so no row below can replace it; the bits are still
    // collected.
    std::string_view condition = conditions.access_blocked ? kAccessBlocked : kSystemOk;
    for (const StatusBit& bit : kBits) {
        if (!bit.set(store, conditions)) continue;
        bytes[bit.byte] |= bit.bit;
        if (condition == kSystemOk) condition = bit.text;
    }
    // Zero bytes are written too, otherwise a condition that has ended would stay reported.
    for (int i = 0; i < kStatusBytes; ++i) store.set(status_byte_name(i), static_cast<double>(bytes[i]));
    const auto& present = std::get<std::string>(store.get("SUPERVISIONPRESENTSYSCONDSTRING"));
    if (present != condition) {
        // SYSTEM OK and an empty text are not kept as previous. After EMPTY PIPE, SYSTEM OK, RANGE
        // CURR 1, the previous text is still EMPTY PIPE.
        if (!present.empty() && present != kSystemOk) store.set("SUPERVISIONPREVIOUSSYSCONDSTRING", present);
        store.set("SUPERVISIONPRESENTSYSCONDSTRING", std::string(condition));
    }
}

std::uint8_t status_byte(const ParameterStore& store, const Conditions& conditions) {
    using namespace device_status;
    std::uint8_t status = 0;
    if (critical(conditions.fault)) status |= kMalfunction;
    if (store.number("configuration_changed") != 0) status |= kConfigurationChanged;
    if (store.number("cold_start") != 0) status |= kColdStart;
    for (int i = 0; i < kStatusBytes; ++i)
        if (store.number(status_byte_name(i)) != 0) status |= kMoreStatus;
    if (conditions.current.fixed) status |= kLoopCurrentFixed;
    if (conditions.current.saturated) status |= kOutputSaturated;
    // Code 2 assigns mass flow to the current output. Flow and limits are all held in the
    // SYSUNITMASSFLOW unit, so they compare without conversion.
    if (store.number("CURROUTPASSIGN") == 2) {
        double pv = store.number("MEASVARMASSFLOW");
        if (pv > store.number("upper_sensor_limit") || pv < store.number("lower_sensor_limit"))
            status |= kPrimaryOutOfLimits;
    }
    return status;
}

}  // namespace qx::device
