// All 72 menu records, in catalog order: the online menus (1 to 40), their
// offline versions (41 to 63) and the menus behind the host's views (64 to 72).
#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "common/catalog.h"
#include "menus/catalog.h"
#include "menus/offline.h"
#include "menus/online.h"

namespace qx::menus {

inline constexpr auto kMenus = [] {
    std::array<MenuRecord, online::kMenus.size() + offline::kMenus.size() + online::kViewMenus.size()> all{};
    auto next = std::copy(online::kMenus.begin(), online::kMenus.end(), all.begin());
    next = std::copy(offline::kMenus.begin(), offline::kMenus.end(), next);
    std::copy(online::kViewMenus.begin(), online::kViewMenus.end(), next);
    return all;
}();

// Registration order is what the host sees: the records stand in the order of the catalog.
static_assert(in_catalog_order(kMenus, kMenuNames), "the menu records are not in catalog order");

// The records as the module reads them: frozen from kMenus, in the same order.
std::span<const MenuRecord> records();

}  // namespace qx::menus
