// The variable catalog: every variable name in registration order.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "common/catalog.h"

namespace qx::variables {

inline constexpr std::array<std::u16string_view, 418> kVariableNames = {
#include "variables/catalog.inc"
};

// The catalog frozen once: every image refers to a variable's name there.
inline constexpr auto kVariableNameTexts = as_texts(kVariableNames);
using VariableCatalog = CatalogImage<ImageId::VariableNames, kVariableNameTexts>;

// The catalog position of `name` through the catalog's index, also at
// compile time, where the tables name variables.
constexpr std::optional<std::size_t> position_in_catalog(std::u16string_view name) {
    return VariableCatalog::index.find(name, kVariableNames);
}
constexpr bool in_catalog(std::u16string_view name) { return position_in_catalog(name).has_value(); }

KindCatalog catalog();

}  // namespace qx::variables
