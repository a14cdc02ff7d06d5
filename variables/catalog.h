// The variable catalog: every variable name in registration order.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "common/catalog.h"

namespace qx::variables {

inline constexpr std::array<std::u16string_view, 418> kVariableNames = {
#include "variables/catalog.inc"
};

// The catalog frozen once: every image refers to a variable's name there.
inline constexpr auto kVariableNameTexts = as_texts(kVariableNames);
using VariableCatalog = CatalogImage<ImageId::VariableNames, kVariableNameTexts>;

constexpr bool in_catalog(std::u16string_view name) {
    return std::find(kVariableNames.begin(), kVariableNames.end(), name) != kVariableNames.end();
}

KindCatalog catalog();

}  // namespace qx::variables
