/*
 * Integrates flow into two persistent counts. integrate chooses the flow to count, turns it into
 * an SI amount, applies the counting mode, converts to the totalizer's unit and adds it through
 * total and set_total. Nothing is cached between calls: assignment, unit, mode and count are read
 * from the store each time, so a changed setting takes effect at the next call.
 */
#include "device/totalizers.h"

#include <cmath>
#include <string>

namespace qx::device {
namespace {

constexpr double kOverflowUnit = 1e7;
constexpr int kBalance = 0, kForward = 1, kReverse = 2;
constexpr int kStop = 0, kActualValue = 1;

std::string item(std::string_view stem, int n) { return std::string(stem) + std::to_string(n); }

}  // namespace

// Any assignment code other than 1, 2 or 3 gives no unit, and integrate then skips that totalizer.
std::optional<TotalizerUnit> totalizer_unit(const ParameterStore& store, int n) {
    switch (static_cast<int>(store.number(item("TOTASSIGN", n)))) {
        case 1: return TotalizerUnit{Quantity::Mass, n == 1 ? "TOTUNITMASS1" : "TOTUNITMASS2"};
        case 2: return TotalizerUnit{Quantity::Volume, n == 1 ? "TOTUNITVOL1" : "TOTUNITVOL2"};
        case 3: return TotalizerUnit{Quantity::CorrectedVolume, n == 1 ? "TOTUNITSTDVOL1" : "TOTUNITSTDVOL2"};
    }
    return std::nullopt;
}

double total(const ParameterStore& store, int n) {
    return store.number(item("TOTOVERFLOW", n)) * kOverflowUnit + store.number(item("TOTSUM", n));
}

void set_total(ParameterStore& store, int n, double value) {
    // Truncation towards zero gives both parts the sign of the value: 23,456,789 is stored as 2
    // and 3,456,789, and -12,500,000 as -1 and -2,500,000.
    double overflow = std::trunc(value / kOverflowUnit);
    store.set(item("TOTOVERFLOW", n), overflow);
    store.set(item("TOTSUM", n), value - overflow * kOverflowUnit);
}

void integrate(ParameterStore& store, const Measurement& measurement, double seconds, bool critical_fault,
               double nominal_mass_flow) {
    Measurement counted = measurement;
    if (critical_fault) {
        switch (static_cast<int>(store.number("TOTALLFAILSAFEMODE"))) {
            // Returns before the loop, so both totalizers stop together.
            case kStop: return;
            case kActualValue: break;
            default: counted.mass_flow = nominal_mass_flow; break;  // hold the flow before the fault
        }
    }
    for (int n : {1, 2}) {
        auto unit = totalizer_unit(store, n);
        if (!unit) continue;
        double flow = unit->quantity == Quantity::Mass     ? counted.mass_flow
                      : unit->quantity == Quantity::Volume ? counted.volume_flow()
                                                           : counted.corrected_volume_flow();
        double amount = flow * seconds;
        switch (static_cast<int>(store.number(item("TOTMODE", n)))) {
            // A flow of -2 kg/s over 5 s is -10 kg: forward adds 0, reverse adds 10 and balance
            // adds -10.
            case kForward: amount = std::max(amount, 0.0); break;
            case kReverse: amount = std::max(-amount, 0.0); break;
            case kBalance: break;
        }
        // An unknown unit code yields no value and leaves the count unchanged. With code 0 (g), 5
        // kg adds 5000.
        auto in_unit = from_si(unit->quantity, static_cast<int>(store.number(unit->unit)), amount);
        if (in_unit) set_total(store, n, total(store, n) + *in_unit);
    }
}

}  // namespace qx::device
