// What differs between two configurations: the parameters whose values
// differ, as the user reads them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/offline_configuration.h"

namespace qx::session {

struct ConfigurationDifference {
    std::string name, label;
    // The value with its unit (an enumeration by its entry text and
    // number), marked where that configuration holds it only as a reading;
    // none where it does not hold the variable.
    std::optional<std::string> first, second;
};

// In the first configuration's order, then the parameters only the second
// holds. Readings are not compared.
std::vector<ConfigurationDifference> configuration_differences(OfflineConfiguration& first,
                                                               OfflineConfiguration& second);

}  // namespace qx::session
