#include "session/configuration_diff.h"

#include <algorithm>

namespace qx::session {
namespace {

const ConfigurationEntry* find(const Configuration& configuration, const std::string& name) {
    auto found = std::ranges::find(configuration.parameters, name, &ConfigurationEntry::name);
    return found == configuration.parameters.end() ? nullptr : &*found;
}

std::string shown(OfflineConfiguration& offline, const std::string& name) {
    Presented value = offline.present(name, "en");
    std::string text = value.value_with_unit();
    if (value.text && value.known()) text += " (" + std::to_string(static_cast<long long>(offline.values().number(name))) + ")";
    return text;
}

}  // namespace

std::vector<ConfigurationDifference> configuration_differences(OfflineConfiguration& first,
                                                               OfflineConfiguration& second) {
    Configuration a = first.configuration(), b = second.configuration();
    std::vector<ConfigurationDifference> differences;
    auto add = [&](const std::string& name, const ConfigurationEntry* in_a, const ConfigurationEntry* in_b) {
        if (in_a && in_b && in_a->value == in_b->value) return;
        OfflineConfiguration& holder = in_a ? first : second;
        ConfigurationDifference difference{name, holder.present(name, "en").label, std::nullopt, std::nullopt};
        if (in_a) difference.first = shown(first, name);
        if (in_b) difference.second = shown(second, name);
        differences.push_back(std::move(difference));
    };
    for (const ConfigurationEntry& entry : a.parameters) add(entry.name, &entry, find(b, entry.name));
    for (const ConfigurationEntry& entry : b.parameters)
        if (!find(a, entry.name)) add(entry.name, nullptr, &entry);
    return differences;
}

}  // namespace qx::session
