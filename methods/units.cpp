/*
 * Carries the main quantity in HMIASSIGNLINE over to the second display line, totalizers, outputs,
 * low flow and simulation settings. set_op_mode first reads the parameters whose current values
 * matter, then applies the matching row of kOperatingModes to the host's variables, and finally
 * writes the results to the device by index. Fields that depend on their old value go through a
 * Remap; the others are simply overwritten. Reads and writes are guarded, so an abort in any of
 * them skips the remaining steps, including the closing save_values.
 */
#include "methods/units.h"

#include <array>
#include <cstdint>
#include <optional>

namespace qx::methods::units {
namespace {

// A set of assignment codes (0 to 127).
class Codes {
public:
    constexpr Codes() = default;
    // Bit `code % 64` of word `code / 64`: 111 sets bit 47 of word 1. Being consteval, a code
    // outside the range stops the build.
    consteval Codes(std::initializer_list<int> codes) {
        for (int code : codes) {
            if (code < 0 || code >= 128) throw "an assignment code out of range";
            bits_[code / 64] |= std::uint64_t{1} << (code % 64);
        }
    }
    // The range test must come first, since a negative or large value from a variable would index
    // outside bits_; such values belong to no set.
    constexpr bool contains(SHORT code) const {
        return code >= 0 && code < 128 && (bits_[code / 64] >> (code % 64) & 1) != 0;
    }

private:
    std::uint64_t bits_[2] = {};
};

// The codes that become `to`.
struct Remap {
    Codes from;
    SHORT to = 0;
};

// What lines 1, 3 and 35 carry over beyond the display and relay remaps.
struct MainQuantity {
    SHORT totalizer_assign;
    VariableName system_unit, totalizer1_unit, totalizer2_unit;
    SHORT current_assign;
    SHORT frequency_pulse_assign;  // with the pulse/frequency hardware
    SHORT low_flow_assign;
    Remap simulation;
};

struct OperatingMode {
    SHORT line;
    // A row that gives one remap leaves the second with an empty `from`, which matches nothing.
    std::array<Remap, 2> second_line;
    Remap relay;  // with the relay hardware
    // Empty for 39 and 40, which change just the second line and the relay assignment.
    std::optional<MainQuantity> quantity;
};

constexpr OperatingMode kOperatingModes[] = {
    {1,  // mass flow
     {{{{4, 36, 38, 39, 40}, 2}, {{12, 37}, 11}}},
     {{8, 14, 16, 110, 111}, 7},
     MainQuantity{1, u"SYSUNITMASS", u"TOTUNITMASS1", u"TOTUNITMASS2", 2, 2, 1, {{2, 3, 5}, 1}}},
    {3,  // volume flow
     {{{{2, 36, 38, 39, 40}, 4}, {{11, 37}, 12}}},
     {{7, 14, 16, 110, 111}, 8},
     MainQuantity{2, u"SYSUNITVOL", u"TOTUNITVOL1", u"TOTUNITVOL2", 5, 5, 2, {{1, 3, 5}, 2}}},
    {35,  // corrected volume flow
     {{{{2, 4, 39, 40}, 36}, {{11, 12}, 37}}},
     {{7, 8, 110, 111}, 14},
     MainQuantity{3, u"SYSUNITSTDVOL", u"TOTUNITSTDVOL1", u"TOTUNITSTDVOL2", 6, 6, 3, {{1, 2, 5}, 3}}},
    {39,  // oscillation frequency
     {{{{2, 4, 11, 12, 36, 37, 38, 40}, 39}}},
     {{7, 8, 14, 16, 111}, 110},
     std::nullopt},
    {40,  // exciter current
     {{{{2, 4, 11, 12, 36, 37, 38, 39}, 40}}},
     {{7, 8, 14, 16, 110}, 111},
     std::nullopt},
};

constexpr SHORT kPulseFrequencyHardware = 68;  // in HWBLOCKTABLEENTRY2
constexpr SHORT kRelayHardware = 72;           // in HWBLOCKTABLEENTRY3

// Reads the variable once and assigns it the new value of the first remap
// that holds its value, or the value it has.
void remap(MethodRun& run, VariableName variable, std::span<const Remap> remaps) {
    SHORT value = run.get_int_value(variable);
    for (const Remap& r : remaps)
        if (r.from.contains(value)) {
            value = r.to;
            break;
        }
    run.assign_int(variable, value);
}

void remap(MethodRun& run, VariableName variable, const Remap& r) { remap(run, variable, std::span(&r, 1)); }

// A totalizer's unit takes the system unit; its overflow unit follows.
void set_totalizer_units(MethodRun& run, VariableName system_unit, VariableName unit, VariableName overflow_unit) {
    // The unit must be set before the overflow unit, which is copied from it.
    run.assign_int(unit, run.get_int_value(system_unit));
    run.assign_var(overflow_unit, unit);
}

// Changes variables only and sends nothing. It relies on the caller having read the system units,
// the second line, the relay assignment and the simulation variable beforehand, as it copies or
// remaps their values.
void apply(MethodRun& run, const OperatingMode& mode) {
    remap(run, u"HMIASSIGNLINE2", mode.second_line);
    if (const auto& q = mode.quantity) {
        run.assign_int(u"TOTASSIGN1", q->totalizer_assign);
        run.assign_int(u"TOTASSIGN2", q->totalizer_assign);
        set_totalizer_units(run, q->system_unit, q->totalizer1_unit, u"TOTOVERFLOW1_UNIT");
        set_totalizer_units(run, q->system_unit, q->totalizer2_unit, u"TOTOVERFLOW2_UNIT");
        run.assign_int(u"CURROUTPASSIGN", q->current_assign);
        if (run.get_int_value(u"HWBLOCKTABLEENTRY2") == kPulseFrequencyHardware) {
            run.assign_int(u"FREQOUTPASSIGN", q->frequency_pulse_assign);
            run.assign_int(u"PULSEOUTPASSIGN", q->frequency_pulse_assign);
        }
    }
    if (run.get_int_value(u"HWBLOCKTABLEENTRY3") == kRelayHardware) remap(run, u"STATERELOUTPASSIGN", mode.relay);
    if (const auto& q = mode.quantity) {
        run.assign_int(u"PROCPARAASSIGNLOWFLOW", q->low_flow_assign);
        remap(run, u"SUPERVISIONSIMMEASVAR", q->simulation);
    }
}

}  // namespace

void set_op_mode(const Invocation& call) {
    MethodRun run(call, {Local::status});
    run.set_status_actions({2, 1, 4, 3});
    SHORT line = run.get_int_value(u"HMIASSIGNLINE");
    // HMIASSIGNLINE2, the system units, PROCPARAEPD, STATERELOUTPASSIGN,
    // PROCPARAASSIGNLOWFLOW, SUPERVISIONSIMMEASVAR, PULSEFREQOUTPOPERATIONMODE
    for (SHORT index : {1667, 869, 871, 873, 8295, 4964, 8292, 9838, 3940}) run.read_parameter(index);
    // Taken after parameter 3940 has been read, so that it reflects the device's mode.
    SHORT opmode = run.get_int_value(u"PULSEFREQOUTPOPERATIONMODE");
    // The lines in the table are distinct, so at most one row applies. For a line without a row
    // nothing is changed, yet the writes below still go out with the values held.
    for (const OperatingMode& mode : kOperatingModes)
        if (mode.line == line) apply(run, mode);
    // HMIASSIGNLINE2, the totalizers' assignments and units, CURROUTPASSIGN
    for (SHORT index : {1667, 1892, 2148, 1893, 2149, 1894, 2150, 1895, 2151, 2916}) run.write_parameter(index);
    if (run.get_int_value(u"HWBLOCKTABLEENTRY2") == kPulseFrequencyHardware) {
        constexpr SHORT kPulseAssign = 3960, kFrequencyAssign = 3941;
        // The assignment of the active mode is written last: in frequency mode (1) pulse then
        // frequency, in pulse mode (0) the reverse. Any other mode writes neither.
        if (opmode == 1) {
            run.write_parameter(kPulseAssign);
            run.write_parameter(kFrequencyAssign);
        } else if (opmode == 0) {
            run.write_parameter(kFrequencyAssign);
            run.write_parameter(kPulseAssign);
        }
    }
    if (run.get_int_value(u"HWBLOCKTABLEENTRY3") == kRelayHardware) run.write_parameter(4964);  // STATERELOUTPASSIGN
    run.write_parameter(8292);  // PROCPARAASSIGNLOWFLOW
    run.write_parameter(9838);  // SUPERVISIONSIMMEASVAR
    run.set_status_actions({2, 1, 4, 3});
    run.save_values();
}

}  // namespace qx::methods::units
