/*
 * Works out what the current, pulse or frequency, and switch outputs drive, from the parameter
 * store and a fault flag that the caller passes in. drive_outputs computes the three in turn and
 * writes the results back into the store, so the measured values must already be there when it
 * runs. Those stored results are also input to the next run: holding a value during a fault and
 * the switch's hysteresis both read what the previous run left. Assignment codes differ between
 * the outputs, so the frequency and switch codes are translated into the current output's codes
 * before assigned_value looks up the quantity.
 */
#include "device/outputs.h"

#include <algorithm>
#include <cmath>

#include "device/units.h"

namespace qx::device {
namespace {

// CURROUTPSPAN: the range of the current and what it drives beyond it
// (saturation) and in failsafe ("MIN. CURRENT", "MAX. CURRENT").
struct Span {
    int code;
    double low_saturation, high_saturation, failsafe_low, failsafe_high;  // mA
};
constexpr Span kSpans[] = {
    {2, 3.8, 24.0, 2.0, 25.0},   // 4-20mA(25mA)HART: over-range up to 24 mA, alarm at 25 mA
    {5, 3.8, 20.5, 2.0, 22.0},   // 4-20mA HART
    {7, 3.8, 20.5, 3.6, 21.0},   // 4-20mA HART NAM.: NAMUR NE 43
    {9, 3.9, 20.8, 3.75, 22.6},  // 4-20mA HART US
};
// Values of CURROUTPFAILSAFEMODE, which selects the current during a critical fault.
constexpr int kMinCurrent = 0, kMaxCurrent = 1, kHoldValue = 2;

// A code that has no row gets the second row, 3.8 to 20.5 mA, so callers always have limits to
// work with.
const Span& span(const ParameterStore& store) {
    auto code = static_cast<int>(store.number("CURROUTPSPAN"));
    for (const Span& s : kSpans)
        if (s.code == code) return s;
    return kSpans[1];
}

// The frequency and status outputs' assignment codes in the current
// output's codes.
int from_frequency_code(int code) { return code == 77 ? 84 : code == 78 ? 85 : code; }
// Codes without a measured quantity become 0, for which assigned_value returns none. Codes 6 and 7
// both read the mass flow: switch_state tests 6 for its sign and 7 against the limits.
int from_switch_code(int code) {
    switch (code) {
        case 6:
        case 7: return 2;
        case 8: return 5;
        case 14: return 6;
        case 15: return 7;
        case 16: return 8;
        case 17: return 9;
        case 110: return 84;
        case 111: return 85;
    }
    return 0;
}

bool is_flow(int code) { return code == 2 || code == 5 || code == 6; }

// Simulation outranks a fault in both modes, and the frequency simulation is tested before the
// mode, so it also replaces the pulse output.
double frequency(const ParameterStore& store, bool critical_fault) {
    if (store.number("FREQOUTPSIMMODE") == 1) return store.number("FREQOUTPSIMVAL");
    auto code = static_cast<int>(store.number("FREQOUTPASSIGN"));
    if (store.number("PULSEFREQOUTPOPERATIONMODE") == 0) {
        // Pulse mode: one pulse per pulse value of the flow.
        if (store.number("PULSEOUTPSIMMODE") != 0) return store.number("PULSEOUTPSIMVAL");
        // The flow and the pulse value in SI units: 2 mass, 5 volume, 6 corrected volume.
        static constexpr struct {
            int code;
            std::string_view flow, flow_unit, amount_unit;
            Quantity flow_quantity, amount_quantity;
        } kPulses[] = {
            {2, "MEASVARMASSFLOW", "SYSUNITMASSFLOW", "SYSUNITMASS", Quantity::MassFlow, Quantity::Mass},
            {5, "MEASVARVOLFLOW", "SYSUNITVOLFLOW", "SYSUNITVOL", Quantity::VolumeFlow, Quantity::Volume},
            {6, "MEASVARSTDVOLFLOW", "SYSUNITSTDVOLFLOW", "SYSUNITSTDVOL", Quantity::CorrectedVolumeFlow,
             Quantity::CorrectedVolume},
        };
        auto assigned = static_cast<int>(store.number("PULSEOUTPASSIGN"));
        for (const auto& p : kPulses) {
            if (p.code != assigned || critical_fault) continue;
            // Flow and pulse value may be set in unrelated units; in SI their quotient is pulses
            // per second. 2 kg/s at 0.01 kg per pulse gives 200; 15 kg/s would give 1500 and is
            // held at 1250. Reverse flow gives 0.
            auto flow = to_si(p.flow_quantity, static_cast<int>(store.number(p.flow_unit)), store.number(p.flow));
            auto per_pulse =
                to_si(p.amount_quantity, static_cast<int>(store.number(p.amount_unit)), store.number("PULSEOUTPVAL"));
            if (flow && per_pulse && *per_pulse > 0) return std::clamp(*flow / *per_pulse, 0.0, 1250.0);
        }
        // Reached during a critical fault, without a matching assignment, when a unit does not
        // convert, or when the pulse value is not positive.
        return 0;
    }
    if (critical_fault) {
        switch (static_cast<int>(store.number("FREQOUTPFAILSAFEMODE"))) {
            case 0: return 0;  // fallback value
            case 1: return store.number("FREQOUTPFAILSAFEVAL");
            // The frequency stored by the previous run; storing it again keeps it frozen while the
            // fault lasts.
            case 2: return store.number("FREQOUTPNOMINALVAL");
        }
    }
    auto value = assigned_value(store, from_frequency_code(code));
    // A flow's range starts at zero whatever FREQOUTPSTARTVAL holds. With an end value of 50 at
    // 1000 Hz, a flow of 30 gives 600 Hz, and 70 is held at 1250 Hz. Equal ends give 0, which
    // avoids dividing by zero.
    double low = is_flow(code) ? 0 : store.number("FREQOUTPSTARTVAL"), high = store.number("FREQOUTPENDVAL");
    if (!value || high == low) return 0;
    double end = store.number("FREQOUTPENDFREQ");
    return std::clamp((*value - low) / (high - low) * end, 0.0, 1.25 * end);
}

// Conductive (1) or not (0): on/off, fault messages (conductive while all
// is well), flow direction (conductive forward) or a limit (conductive from
// the on-value, back off at the off-value).
double switch_state(const ParameterStore& store, bool critical_fault) {
    if (store.number("STATERELOUTPSIMMODE") == 1) return store.number("STATERELOUTPSIMVAL");
    auto code = static_cast<int>(store.number("STATERELOUTPASSIGN"));
    // The state left by the previous run, kept when the new value decides nothing.
    double now = store.number("STATERELOUTPNOMINALSTATE");
    switch (code) {
        case 0: return 0;
        case 1: return 1;
        case 2:
        case 3:
        case 4:
        case 5: return critical_fault ? 0 : 1;
    }
    auto value = assigned_value(store, from_switch_code(code));
    if (!value) return now;
    if (code == 6) return *value >= 0 ? 1 : 0;
    // With an on-value of 10 and an off-value of 8, a reading of 9 leaves the switch as it was, so
    // it does not chatter around one limit.
    if (*value >= store.number("STATERELOUTPVALON")) return 1;
    if (*value <= store.number("STATERELOUTPVALOFF")) return 0;
    return now;
}

// Clamps first because the store throws on a value out of range. The maximum is rounded to float
// as the store's own check does for float items; one that rounds down would otherwise be refused.
// The name must be an existing item, since the pointer is not tested.
void set_within(ParameterStore& store, std::string_view name, double value) {
    const ItemDef& item = *ParameterStore::item(name);
    store.set(name, std::clamp(value, item.min, static_cast<double>(static_cast<float>(item.max))));
}

}  // namespace

std::optional<double> assigned_value(const ParameterStore& store, int code) {
    switch (code) {
        case 2: return store.number("MEASVARMASSFLOW");
        case 5: return store.number("MEASVARVOLFLOW");
        case 6: return store.number("MEASVARSTDVOLFLOW");
        case 7: return store.number("MEASVARDENSITY");
        case 8: return store.number("MEASVARSTDDENSITY");
        case 9: return store.number("MEASVARTEMPERATURE");
        case 11: return store.number("SERVICECORIOLISTESTPOINTVALUE");
        case 84: return store.number("SERVICECORIOLISOSCFREQUENCY");
        case 85: return store.number("SERVICECORIOLISEXCITERCURRENT");
    }
    return std::nullopt;
}

Current current_output(const ParameterStore& store, bool critical_fault) {
    auto code = static_cast<int>(store.number("CURROUTPASSIGN"));
    double high = store.number("CURROUTPASSIGNEDVAL20MA");
    // A flow's 4 mA value is zero flow, or the reverse full scale in
    // symmetry mode; other quantities have their own 4 mA value.
    double low = !is_flow(code)                           ? store.number("CURROUTPASSIGNEDVAL04MA")
                 : store.number("CURROUTPMEASURINGMODE") == 1 ? -high
                                                          : 0.0;
    auto value = assigned_value(store, code);
    // Without a quantity or with an empty range this is 0 %, hence 4 mA. A flow of 30 with 50 at
    // 20 mA is 60 %, or 13.6 mA; in symmetry mode zero flow is 50 %, or 12 mA.
    double percent = value && high != low ? (*value - low) / (high - low) * 100.0 : 0.0;
    const Span& s = span(store);
    double wanted = 4.0 + 0.16 * percent;
    // The percentage stays unlimited: on the 20.5 mA span, 110 % wants 21.6 mA, drives 20.5 and
    // counts as saturated.
    Current out{std::clamp(wanted, s.low_saturation, s.high_saturation), false,
                wanted < s.low_saturation || wanted > s.high_saturation, percent};
    // Only the current is replaced; percent and saturated still describe the measured value.
    if (critical_fault) {
        switch (static_cast<int>(store.number("CURROUTPFAILSAFEMODE"))) {
            case kMinCurrent: out.milliampere = s.failsafe_low; break;
            case kMaxCurrent: out.milliampere = s.failsafe_high; break;
            case kHoldValue: out.milliampere = store.number("CURROUTPNOMINALCURR"); break;
        }
    }
    // These cases come after the failsafe and therefore override it, simulation before trim before
    // multidrop. They clear saturated but keep the percentage of the measured value.
    auto trim = static_cast<int>(store.number("CURROUTPADJSEL"));
    if (store.number("CURROUTPSIMMODE") == 1) {
        out = {store.number("CURROUTPSIMVAL"), true, false, percent};
    } else if (trim == 1 || trim == 2) {
        out = {trim == 1 ? 4.0 : 20.0, true, false, percent};
    } else if (store.number("polling_address") != 0) {
        out = {4.0, true, false, percent};  // multidrop: the loop carries 4 mA
    }
    return out;
}

void drive_outputs(ParameterStore& store, bool critical_fault) {
    // The new current is computed before the old one is overwritten, which the hold mode relies
    // on.
    set_within(store, "CURROUTPNOMINALCURR", current_output(store, critical_fault).milliampere);
    set_within(store, "FREQOUTPNOMINALVAL", frequency(store, critical_fault));
    store.set("STATERELOUTPNOMINALSTATE", switch_state(store, critical_fault));
}

}  // namespace qx::device
