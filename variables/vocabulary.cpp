/*
 * Picks the unit text of a measured quantity: quantity_unit looks up the value of the quantity's
 * unit variable in the matching table, and gated first tests a condition for the three quantities
 * that have one.
 */
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

constexpr Text kClosedGate = u" ";

std::optional<Text> gated(Condition gate, const Eval& v, Text unit_variable, const auto& texts) {
    // A closed gate returns a blank, which is a present value unlike nullopt, and leaves the unit
    // variable unread.
    if (!holds(gate(v))) return kClosedGate;
    return select(v[unit_variable], texts);
}

}  // namespace

std::optional<Text> quantity_unit(Quantity quantity, const Eval& v) {
    switch (quantity) {
        case Quantity::MassFlow: return select(v[u"SYSUNITMASSFLOW"], kMassFlowUnits);
        case Quantity::VolumeFlow: return gated(volume_flow_condition, v, u"SYSUNITVOLFLOW", kVolumeFlowUnits);
        case Quantity::CorrectedVolumeFlow:
            return gated(corrected_volume_condition, v, u"SYSUNITSTDVOLFLOW", kCorrectedVolumeFlowUnits);
        case Quantity::Density: return select(v[u"SYSUNITDENSITY"], kDensityUnits);
        case Quantity::ReferenceDensity:
            return gated(corrected_volume_condition, v, u"SYSUNITSTDDENSITY", kReferenceDensityUnits);
        case Quantity::Temperature: return select(v[u"SYSUNITTEMPERATURE"], kTemperatureUnits);
        case Quantity::OscillationFrequency: return u"Hz";
        case Quantity::ExciterCurrent: return u"mA";
    }
    // Reached just for a value outside the cases above.
    return std::nullopt;
}

}  // namespace qx::variables
