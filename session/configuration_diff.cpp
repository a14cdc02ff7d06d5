/*
 * Compares the parameters of two offline configurations and words each difference as a user reads
 * it. A pass over the first finds changed parameters and those the second lacks; a pass over the
 * second adds those the first lacks. Equality is decided on the stored values, while the wording
 * comes from the offline configurations, in English.
 */
#include "session/configuration_diff.h"

#include <algorithm>

namespace qx::session {
namespace {

// The pointer leads into `configuration`, which must outlive it; nullptr means no such parameter.
const ConfigurationEntry* find(const Configuration& configuration, const std::string& name) {
    auto found = std::ranges::find(configuration.parameters, name, &ConfigurationEntry::name);
    return found == configuration.parameters.end() ? nullptr : &*found;
}

// A parameter's value; a reading's, marked as such; none where the
// configuration does not hold the variable.
std::optional<std::string> shown(OfflineConfiguration& offline, const std::string& name, bool parameter) {
    const auto& readings = offline.loaded().readings;
    bool reading = std::ranges::find(readings, name, &ConfigurationEntry::name) != readings.end();
    if (!parameter && !reading) return std::nullopt;
    Presented value = offline.present(name, "en");
    std::string text = value.value_with_unit();
    // Adds the number behind a text, so a value of 6 appends " (6)".
    if (value.text && value.known()) text += " (" + std::to_string(static_cast<long long>(offline.values().number(name))) + ")";
    if (!parameter) text += ", a reading, not downloaded";
    return text;
}

}  // namespace

std::vector<ConfigurationDifference> configuration_differences(OfflineConfiguration& first,
                                                               OfflineConfiguration& second) {
    Configuration a = first.configuration(), b = second.configuration();
    std::vector<ConfigurationDifference> differences;
    auto add = [&](const std::string& name, const ConfigurationEntry* in_a, const ConfigurationEntry* in_b) {
        // Equal means the same type and the same value; a differing label or unit alone is no
        // difference.
        if (in_a && in_b && in_a->value == in_b->value) return;
        OfflineConfiguration& holder = in_a ? first : second;
        ConfigurationDifference difference{name, holder.present(name, "en").label, std::nullopt, std::nullopt};
        difference.first = shown(first, name, in_a);
        difference.second = shown(second, name, in_b);
        differences.push_back(std::move(difference));
    };
    for (const ConfigurationEntry& entry : a.parameters) add(entry.name, &entry, find(b, entry.name));
    for (const ConfigurationEntry& entry : b.parameters)
        if (!find(a, entry.name)) add(entry.name, nullptr, &entry);
    return differences;
}

}  // namespace qx::session
