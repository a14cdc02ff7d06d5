// The menu catalog (every menu name in registration order) and the
// computation of one menu's attributes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "common/context.h"
#include "common/kind.h"

namespace qx::menus {

inline constexpr std::array<std::u16string_view, 72> kMenuNames = {
#include "menus/catalog.inc"
};

constexpr bool in_catalog(std::u16string_view name) {
    return std::find(kMenuNames.begin(), kMenuNames.end(), name) != kMenuNames.end();
}

KindCatalog catalog();

// Fills `menu` with the label and entries of the menu at catalog position `position`.
void compute(const Context& context, std::size_t position, IMenuItem* menu);

}  // namespace qx::menus
