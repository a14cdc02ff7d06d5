// What each item kind offers the dispatcher: its catalog (names in
// registration order) and the position of a name in it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "common/image.h"

namespace qx {

struct KindCatalog {
    std::span<const Text> names;
    std::optional<std::size_t> (*find)(std::u16string_view name);
};

}  // namespace qx

// Defines `function()` giving the catalog of a table of names known at
// compile time, frozen as the image `image_id`.
#define QX_DEFINE_CATALOG(function, image_id, names_array)                                     \
    namespace {                                                                           \
    constexpr auto function##_names = ::qx::as_texts(names_array);                       \
    using function##_catalog = ::qx::CatalogImage<image_id, function##_names>;             \
    [[maybe_unused]] const bool function##_entered = function##_catalog::image.enter();  \
    }                                                                                     \
    ::qx::KindCatalog function() { return function##_catalog::catalog(); }
