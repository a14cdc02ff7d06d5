// What each item kind offers the dispatcher: its catalog (names in
// registration order) and the position of a name in it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace qx {

struct KindCatalog {
    std::span<const std::u16string_view> names;
    std::optional<std::size_t> (*find)(std::u16string_view name);
};

}  // namespace qx

// Defines `function()` giving the catalog of a table of names known at
// compile time.
#define QX_DEFINE_CATALOG(function, names_array)                                               \
    ::qx::KindCatalog function() {                                                             \
        static constexpr auto kCatalogNames = names_array;                                            \
        static constexpr ::qx::NameIndex<kCatalogNames.size()> kIndex{kCatalogNames};                        \
        return {kCatalogNames, [](std::u16string_view name) { return kIndex.find(name); }};           \
    }
