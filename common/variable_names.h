// The names of the variables in registration order: the vocabulary through
// which conditions, tables and relations of every kind name a variable.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "common/catalog.h"

namespace qx {

inline constexpr std::array<std::u16string_view, 418> kVariableNames = {
#include "common/variable_names.inc"
};

// The names frozen once: every image refers to a variable's name there.
inline constexpr auto kVariableNameTexts = as_texts(kVariableNames);
using VariableCatalog = CatalogImage<ImageId::VariableNames, kVariableNameTexts>;

// The catalog position of `name` through the catalog's index, also at
// compile time, where the tables name variables.
constexpr std::optional<std::size_t> variable_position(std::u16string_view name) {
    return VariableCatalog::index.find(name, kVariableNames);
}
constexpr bool is_variable_name(std::u16string_view name) { return variable_position(name).has_value(); }

// The name at catalog position `position`, as the frozen catalog holds it.
Text variable_name(std::size_t position);

}  // namespace qx
