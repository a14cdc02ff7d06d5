#include "device/process.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "device/units.h"

namespace qx::device {
namespace {

constexpr double kWaterDensity = 998.2;      // kg/m³ at 21.5 °C
constexpr double kReferenceDensity = 999.1;  // kg/m³ of water at reference conditions
constexpr double kAirDensity = 1.2;          // kg/m³: what an empty tube holds
constexpr double kTemperature = 21.5;        // °C
constexpr double kFactoryDensityCoefficient = 0.9982;  // SENSCORIOLISPARAC0 as calibrated

// A generator for one moment: the seed and the moment's bits.
std::mt19937 generator(std::uint32_t seed, double now) {
    std::uint64_t bits;
    std::memcpy(&bits, &now, sizeof bits);
    std::seed_seq sequence{seed, static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
    return std::mt19937(sequence);
}

int unit_of(const ParameterStore& store, std::string_view unit) { return static_cast<int>(store.number(unit)); }

void set_in_unit(ParameterStore& store, std::string_view name, Quantity quantity, std::string_view unit, double si) {
    const ItemDef& item = *ParameterStore::item(name);
    double value = from_si(quantity, unit_of(store, unit), si).value_or(0.0);
    store.set(name, std::clamp(value, static_cast<double>(static_cast<float>(item.min)),
                               static_cast<double>(static_cast<float>(item.max))));
}

}  // namespace

Fault injected_fault(const ParameterStore& store) {
    auto fault = static_cast<int>(store.number("injected_fault"));
    return fault >= 1 && fault <= 3 ? static_cast<Fault>(fault) : Fault::None;
}

bool critical(Fault fault) { return fault == Fault::SensorFault || fault == Fault::AmplifierFault; }

Measurement measure(const ParameterStore& store, double now) {
    Fault fault = injected_fault(store);
    if (critical(fault)) return {};
    std::mt19937 random = generator(static_cast<std::uint32_t>(store.number("simulation_seed")), now);
    std::normal_distribution<double> noise(0.0, 1.0);
    double flow_noise = noise(random), density_noise = noise(random), temperature_noise = noise(random);
    Measurement m;
    double process_flow = fault == Fault::EmptyPipe ? 0.0 : store.number("simulated_mass_flow");  // kg/h
    double zero_error = kSensorZeroOffset - store.number("SENSCORIOLISPARAZEROPOINT");
    m.mass_flow = (process_flow * (1.0 + 0.002 * flow_noise) + zero_error) / 3600.0;
    double fluid = fault == Fault::EmptyPipe ? kAirDensity : kWaterDensity;
    // The density coefficient scales what the tube's frequency gives.
    m.density = (fluid + 0.05 * density_noise) * store.number("SENSCORIOLISPARAC0") / kFactoryDensityCoefficient;
    double fixed = store.number("PROCPARAFIXREFDENSITY");
    m.reference_density = fixed > 0 ? *to_si(Quantity::ReferenceDensity, unit_of(store, "SYSUNITSTDDENSITY"), fixed)
                                    : kReferenceDensity;
    m.temperature = *to_si(Quantity::Temperature, 0, kTemperature + 0.02 * temperature_noise);
    return m;
}

void publish(ParameterStore& store, const Measurement& m) {
    Measurement shown = m;
    // Low-flow cut-off: a flow below the switch-on value reads 0.
    static constexpr struct {
        Quantity quantity;
        std::string_view unit;
    } kCutOff[] = {{Quantity::MassFlow, "SYSUNITMASSFLOW"},
                   {Quantity::VolumeFlow, "SYSUNITVOLFLOW"},
                   {Quantity::CorrectedVolumeFlow, "SYSUNITSTDVOLFLOW"}};
    auto assigned = static_cast<int>(store.number("PROCPARAASSIGNLOWFLOW"));
    if (assigned >= 1 && assigned <= 3) {
        const auto& cut = kCutOff[assigned - 1];
        double flow = assigned == 1 ? m.mass_flow : assigned == 2 ? m.volume_flow() : m.corrected_volume_flow();
        auto on = to_si(cut.quantity, unit_of(store, cut.unit), store.number("PROCPARALOWFLOWCUTONVAL"));
        if (on && std::abs(flow) < *on) shown.mass_flow = 0;
    }
    set_in_unit(store, "MEASVARMASSFLOW", Quantity::MassFlow, "SYSUNITMASSFLOW", shown.mass_flow);
    set_in_unit(store, "MEASVARVOLFLOW", Quantity::VolumeFlow, "SYSUNITVOLFLOW", shown.volume_flow());
    set_in_unit(store, "MEASVARSTDVOLFLOW", Quantity::CorrectedVolumeFlow, "SYSUNITSTDVOLFLOW",
                shown.corrected_volume_flow());
    set_in_unit(store, "MEASVARDENSITY", Quantity::Density, "SYSUNITDENSITY", shown.density);
    set_in_unit(store, "MEASVARSTDDENSITY", Quantity::ReferenceDensity, "SYSUNITSTDDENSITY", shown.reference_density);
    set_in_unit(store, "MEASVARTEMPERATURE", Quantity::Temperature, "SYSUNITTEMPERATURE", shown.temperature);
    // A simulated measurand replaces its measured value: 1 mass flow, 2 volume
    // flow, 3 corrected volume flow, 4 density, 5 reference density,
    // 6 temperature.
    static constexpr std::string_view kSimulated[] = {"MEASVARMASSFLOW",   "MEASVARVOLFLOW",    "MEASVARSTDVOLFLOW",
                                                      "MEASVARDENSITY",    "MEASVARSTDDENSITY", "MEASVARTEMPERATURE"};
    auto simulated = static_cast<int>(store.number("SUPERVISIONSIMMEASVAR"));
    if (simulated >= 1 && simulated <= 6) {
        const ItemDef& item = *ParameterStore::item(kSimulated[simulated - 1]);
        if (within(item, store.number("SUPERVISIONSIMVAL")))
            store.set(kSimulated[simulated - 1], store.number("SUPERVISIONSIMVAL"));
    }
}

}  // namespace qx::device
