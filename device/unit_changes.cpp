/*
 * Rescales stored values when a unit parameter changes. A table links each system unit parameter
 * to the values expressed in it, some of them only under a certain assignment.
 * convert_stored_values converts the matching rows first and then the totalizers, whose units
 * depend on their own assignment. It takes the old and new unit codes as arguments and neither
 * reads nor stores the unit parameter itself.
 */
#include "device/unit_changes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "device/totalizers.h"
#include "device/units.h"

namespace qx::device {
namespace {

// A value held in a unit: always, or while an assignment parameter selects
// that quantity (any of up to two codes).
struct Held {
    std::string_view value;
    // Empty means the value is held in this unit whatever is assigned.
    std::string_view assignment = {};
    // The codes of the assignment that select this quantity. -1 fills an unused slot and is not a
    // code any row lists.
    int code = -1, other_code = -1;
};

// One unit parameter with the values that depend on it. Output values such as
// CURROUTPASSIGNEDVAL04MA appear in several rows under different codes, so a change of the density
// unit leaves them alone while the output is assigned to mass flow.
struct UnitRow {
    std::string_view unit;
    Quantity quantity;
    std::vector<Held> values;
};

// The outputs' range and switch values carry the quantity their assignment
// selects (CURROUTPASSIGN, FREQOUTPASSIGN, STATERELOUTPASSIGN), the
// simulated value the quantity SUPERVISIONSIMMEASVAR selects, the low-flow
// switch-on value that of PROCPARAASSIGNLOWFLOW, the pulse value the
// amount of PULSEOUTPASSIGN's flow per pulse.
const UnitRow kUnits[] = {
    {"SYSUNITMASSFLOW", Quantity::MassFlow,
     {{"MEASVARMASSFLOW"}, {"HMIHUNDREDPERCENTMASSFLOW"}, {"upper_sensor_limit"}, {"lower_sensor_limit"},
      {"minimum_span"}, {"CURROUTPASSIGNEDVAL04MA", "CURROUTPASSIGN", 2}, {"CURROUTPASSIGNEDVAL20MA", "CURROUTPASSIGN", 2},
      {"FREQOUTPSTARTVAL", "FREQOUTPASSIGN", 2}, {"FREQOUTPENDVAL", "FREQOUTPASSIGN", 2},
      {"STATERELOUTPVALON", "STATERELOUTPASSIGN", 6, 7}, {"STATERELOUTPVALOFF", "STATERELOUTPASSIGN", 7},
      {"SUPERVISIONSIMVAL", "SUPERVISIONSIMMEASVAR", 1}, {"PROCPARALOWFLOWCUTONVAL", "PROCPARAASSIGNLOWFLOW", 1}}},
    {"SYSUNITVOLFLOW", Quantity::VolumeFlow,
     {{"MEASVARVOLFLOW"}, {"HMIHUNDREDPERCENTVOLFLOW"}, {"CURROUTPASSIGNEDVAL04MA", "CURROUTPASSIGN", 5},
      {"CURROUTPASSIGNEDVAL20MA", "CURROUTPASSIGN", 5}, {"FREQOUTPSTARTVAL", "FREQOUTPASSIGN", 5},
      {"FREQOUTPENDVAL", "FREQOUTPASSIGN", 5}, {"STATERELOUTPVALON", "STATERELOUTPASSIGN", 8},
      {"STATERELOUTPVALOFF", "STATERELOUTPASSIGN", 8}, {"SUPERVISIONSIMVAL", "SUPERVISIONSIMMEASVAR", 2},
      {"PROCPARALOWFLOWCUTONVAL", "PROCPARAASSIGNLOWFLOW", 2}}},
    {"SYSUNITSTDVOLFLOW", Quantity::CorrectedVolumeFlow,
     {{"MEASVARSTDVOLFLOW"}, {"HMIHUNDREDPERCVALSTDVOLFL"}, {"CURROUTPASSIGNEDVAL04MA", "CURROUTPASSIGN", 6},
      {"CURROUTPASSIGNEDVAL20MA", "CURROUTPASSIGN", 6}, {"FREQOUTPSTARTVAL", "FREQOUTPASSIGN", 6},
      {"FREQOUTPENDVAL", "FREQOUTPASSIGN", 6}, {"STATERELOUTPVALON", "STATERELOUTPASSIGN", 14},
      {"STATERELOUTPVALOFF", "STATERELOUTPASSIGN", 14}, {"SUPERVISIONSIMVAL", "SUPERVISIONSIMMEASVAR", 3},
      {"PROCPARALOWFLOWCUTONVAL", "PROCPARAASSIGNLOWFLOW", 3}}},
    {"SYSUNITDENSITY", Quantity::Density,
     {{"MEASVARDENSITY"}, {"PROCPARADENSITYSETVAL"}, {"PROCPARAEPDEMPTYADJUST"}, {"PROCPARAEPDFULLADJUST"},
      {"CURROUTPASSIGNEDVAL04MA", "CURROUTPASSIGN", 7}, {"CURROUTPASSIGNEDVAL20MA", "CURROUTPASSIGN", 7},
      {"FREQOUTPSTARTVAL", "FREQOUTPASSIGN", 7}, {"FREQOUTPENDVAL", "FREQOUTPASSIGN", 7},
      {"STATERELOUTPVALON", "STATERELOUTPASSIGN", 15}, {"STATERELOUTPVALOFF", "STATERELOUTPASSIGN", 15},
      {"SUPERVISIONSIMVAL", "SUPERVISIONSIMMEASVAR", 4}}},
    {"SYSUNITSTDDENSITY", Quantity::ReferenceDensity,
     {{"MEASVARSTDDENSITY"}, {"PROCPARAFIXREFDENSITY"}, {"CURROUTPASSIGNEDVAL04MA", "CURROUTPASSIGN", 8},
      {"CURROUTPASSIGNEDVAL20MA", "CURROUTPASSIGN", 8}, {"FREQOUTPSTARTVAL", "FREQOUTPASSIGN", 8},
      {"FREQOUTPENDVAL", "FREQOUTPASSIGN", 8}, {"STATERELOUTPVALON", "STATERELOUTPASSIGN", 16},
      {"STATERELOUTPVALOFF", "STATERELOUTPASSIGN", 16}, {"SUPERVISIONSIMVAL", "SUPERVISIONSIMMEASVAR", 5}}},
    {"SYSUNITTEMPERATURE", Quantity::Temperature,
     {{"MEASVARTEMPERATURE"}, {"SENSCORIOLISPARAMINTEMPMEAS"}, {"SENSCORIOLISPARAMAXTEMPMEAS"},
      {"SENSCORIOLISPARAMINTEMPCARR"}, {"SENSCORIOLISPARAMAXTEMPCARR"}, {"CURROUTPASSIGNEDVAL04MA", "CURROUTPASSIGN", 9},
      {"CURROUTPASSIGNEDVAL20MA", "CURROUTPASSIGN", 9}, {"FREQOUTPSTARTVAL", "FREQOUTPASSIGN", 9},
      {"FREQOUTPENDVAL", "FREQOUTPASSIGN", 9}, {"STATERELOUTPVALON", "STATERELOUTPASSIGN", 17},
      {"STATERELOUTPVALOFF", "STATERELOUTPASSIGN", 17}, {"SUPERVISIONSIMVAL", "SUPERVISIONSIMMEASVAR", 6}}},
    {"SYSUNITMASS", Quantity::Mass, {{"PULSEOUTPVAL", "PULSEOUTPASSIGN", 2}}},
    {"SYSUNITVOL", Quantity::Volume, {{"PULSEOUTPVAL", "PULSEOUTPASSIGN", 5}}},
    {"SYSUNITSTDVOL", Quantity::CorrectedVolume, {{"PULSEOUTPVAL", "PULSEOUTPASSIGN", 6}}},
};

// STATERELOUTPVALON lists codes 6 and 7 for mass flow but STATERELOUTPVALOFF only 7, so with
// assignment 6 the switch-on value is converted and the switch-off value is not. The assignment is
// read at the time of the call, so it must still be the one under which the value was stored.
bool holds(const ParameterStore& store, const Held& held) {
    if (held.assignment.empty()) return true;
    auto code = static_cast<int>(store.number(held.assignment));
    return code == held.code || code == held.other_code;
}

// Stores a converted value, held within the item's range.
void store_converted(ParameterStore& store, std::string_view name, double value) {
    // The lookup result is dereferenced directly, so every name in the table, and both TOTSUMTOT
    // names, must exist as items.
    const ItemDef& item = *ParameterStore::item(name);
    // The limits are rounded to float before clamping, so a value held at a limit is exactly
    // representable as a float. A clamped value does not return to its old figure when the unit is
    // changed back.
    store.set(name, std::clamp(value, static_cast<double>(static_cast<float>(item.min)),
                               static_cast<double>(static_cast<float>(item.max))));
}

}  // namespace

// For SYSUNITTEMPERATURE from 0 to 2, a stored 20 °C becomes 293.15 K and then 68 °F. For
// SYSUNITMASSFLOW from 5 to 4, 120 kg/min becomes 2 kg/s.
void convert_stored_values(ParameterStore& store, std::string_view unit_parameter, int from, int to) {
    for (const UnitRow& row : kUnits) {
        if (row.unit != unit_parameter) continue;
        for (const Held& held : row.values) {
            if (!holds(store, held)) continue;
            // If either code has no unit for the quantity, convert is empty and the stored number
            // stays as it was.
            if (auto value = convert(row.quantity, from, to, store.number(held.value)))
                store_converted(store, held.value, *value);
        }
    }
    // A totalizer's count, and its administrator sum, in its unit.
    for (int n : {1, 2}) {
        // Only the unit parameter of the current assignment counts: while totalizer 1 sums mass, a
        // change of TOTUNITVOL1 converts nothing.
        auto unit = totalizer_unit(store, n);
        if (!unit || unit->unit != unit_parameter) continue;
        // The whole count is converted and split again, since converting the two parts separately
        // would break the 10^7 split. A count of 12,000,000 g, stored as 1 and 2,000,000, becomes
        // 12,000 kg, stored as 0 and 12,000.
        if (auto value = convert(unit->quantity, from, to, total(store, n))) set_total(store, n, *value);
        // This sum is a single item without an overflow counter, so it is converted directly and
        // clamped to its range, unlike the count above.
        std::string administrator_sum = "TOTSUMTOT" + std::to_string(n);
        if (auto value = convert(unit->quantity, from, to, store.number(administrator_sum)))
            store_converted(store, administrator_sum, *value);
    }
}

}  // namespace qx::device
