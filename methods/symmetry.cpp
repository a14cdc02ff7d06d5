#include "methods/symmetry.h"

#include <algorithm>
#include <cfloat>

namespace qx::methods::symmetry {
namespace {

constexpr SHORT kPulseFrequencyHardware = 68;  // in HWBLOCKTABLEENTRY2
constexpr SHORT kRelayHardware = 72;           // in HWBLOCKTABLEENTRY3
constexpr SHORT kPulse = 0, kFrequency = 1;    // PULSEFREQOUTPOPERATIONMODE

// Density (7) or temperature (9): the assignments whose range may cross 0.
bool density_or_temperature(SHORT assignment) { return assignment == 7 || assignment == 9; }

// Both at most 0 or both at least 0, once each is a 32-bit float: a value
// that becomes 0 pairs with either sign. Beyond the float range only the
// sign counts.
SHORT same_sign(double first, double second) {
    auto narrow = [](double v) { return static_cast<float>(std::clamp<double>(v, -FLT_MAX, FLT_MAX)); };
    float a = narrow(first), b = narrow(second);
    return (a <= 0 && b <= 0) || (a >= 0 && b >= 0) ? 1 : 0;
}

// A flag and its starting value.
struct Start {
    VariableName flag;
    SHORT value;
};

// The frame of every check: the starting values, the status-action block,
// the test, SaveValues, the block again.
template <class Test>
void check_frame(const Invocation& call, std::initializer_list<Start> starts, Test test) {
    MethodRun run(call, {Local::status});
    for (const Start& start : starts) run.assign_int(start.flag, start.value);
    run.set_status_actions({2, 1, 4, 3});
    test(run);
    run.save_values();
    run.set_status_actions({2, 1, 4, 3});
}

}  // namespace

void is_curr_symmetry(const Invocation& call) {
    check_frame(call, {{u"is_CurrSymmetry", 0}}, [](MethodRun& run) {
        SHORT flag = 0;
        if (density_or_temperature(run.get_int_value(u"CURROUTPASSIGN"))) {
            double at_4ma = run.get_double_value(u"CURROUTPASSIGNEDVAL04MA");
            double at_20ma = run.get_double_value(u"CURROUTPASSIGNEDVAL20MA");
            flag = same_sign(at_4ma, at_20ma);
        }
        run.assign_int(u"is_CurrSymmetry", flag);
    });
}

void is_freq_symmetry(const Invocation& call) {
    check_frame(call, {{u"is_FreqSymmetry", 0}}, [](MethodRun& run) {
        if (run.get_int_value(u"HWBLOCKTABLEENTRY2") != kPulseFrequencyHardware) return;
        if (run.get_int_value(u"PULSEFREQOUTPOPERATIONMODE") != kFrequency) return;
        SHORT flag = 0;
        if (density_or_temperature(run.get_int_value(u"FREQOUTPASSIGN"))) {
            double start = run.get_double_value(u"FREQOUTPSTARTVAL");
            double end = run.get_double_value(u"FREQOUTPENDVAL");
            flag = same_sign(start, end);
        }
        run.assign_int(u"is_FreqSymmetry", flag);
    });
}

void is_rel_symmetry(const Invocation& call) {
    check_frame(call, {{u"is_RelSymmetry", 1}}, [](MethodRun& run) {
        if (run.get_int_value(u"HWBLOCKTABLEENTRY3") != kRelayHardware) return;
        SHORT flag = 1;
        // The limit functions and the oscillation-frequency and exciter-current assignments.
        if (SHORT assignment = run.get_int_value(u"STATERELOUTPASSIGN"); assignment >= 7 && assignment <= 111) {
            double on = run.get_double_value(u"STATERELOUTPVALON");
            double off = run.get_double_value(u"STATERELOUTPVALOFF");
            flag = same_sign(on, off);
        }
        run.assign_int(u"is_RelSymmetry", flag);
    });
}

void is_pulse_freq_assign(const Invocation& call) {
    check_frame(call, {{u"is_PulseAssign", 0}, {u"is_FreqAssign", 0}}, [](MethodRun& run) {
        if (run.get_int_value(u"HWBLOCKTABLEENTRY2") != kPulseFrequencyHardware) return;
        switch (run.get_int_value(u"PULSEFREQOUTPOPERATIONMODE")) {
            case kPulse: run.assign_int(u"is_PulseAssign", run.get_int_value(u"PULSEOUTPASSIGN") != 0 ? 1 : 0); break;
            case kFrequency: run.assign_int(u"is_FreqAssign", run.get_int_value(u"FREQOUTPASSIGN") != 0 ? 1 : 0); break;
            default: break;
        }
    });
}

}  // namespace qx::methods::symmetry
