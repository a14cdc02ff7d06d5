// The JSON forms of the host's snapshots, key for key as `quorvex dump`
// documents them: every key present, null for what the module never set.
#pragma once

#include <nlohmann/json.hpp>

#include "kernel/snapshots.h"

namespace qx::cli {

using Json = nlohmann::ordered_json;

// A number as JSON: whole numbers without a fraction.
Json number(double value);

// Each snapshot as one JSON object.
Json to_json(const kernel::VariableSnapshot& variable);
Json to_json(const kernel::CommandSnapshot& command);
Json to_json(const kernel::MenuSnapshot& menu);
Json to_json(const kernel::MethodSnapshot& method);
Json to_json(const kernel::ArraySnapshot& array);
Json to_json(const kernel::CollectionSnapshot& collection);
Json to_json(const kernel::RefreshRelationSnapshot& relation);
Json to_json(const kernel::UnitRelationSnapshot& relation);

}  // namespace qx::cli
