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
// compile time, frozen as the image `image`.
#define QX_DEFINE_CATALOG(function, image, names_array)                                                 \
    namespace {                                                                                       \
    constexpr auto function##_names = ::qx::as_texts(names_array);                                   \
    constexpr auto function##_image = ::qx::frozen<image, function##_names, ::qx::Pools<::qx::Text>>; \
    [[maybe_unused]] const bool function##_entered = function##_image.enter();                       \
    constexpr ::qx::NameIndex<function##_names.size()> function##_index{function##_names};            \
    }                                                                                                 \
    ::qx::KindCatalog function() {                                                                    \
        return {function##_image.rows(),                                                              \
                [](std::u16string_view name) { return function##_index.find(name, function##_image.rows()); }}; \
    }
