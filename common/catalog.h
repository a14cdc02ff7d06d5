// A catalog is the ordered list of one kind's item names: the order in which
// the items are registered. `NameIndex` finds a name's catalog position by
// exact, case-sensitive comparison of the whole text. It is an open-addressing
// hash table of positions built at compile time, so a look-up costs one hash
// of the name and (almost always) one comparison with the catalog's name at
// that position, whatever the item's position.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <optional>
#include <string_view>

#include "common/image.h"
#include "common/kind.h"
#include "platform/name_hash.h"

namespace qx {

template <std::size_t N>
class NameIndex {
public:
    template <class Names>
    constexpr explicit NameIndex(const Names& catalog) {
        static_assert(N < kEmpty, "a catalog is too long for its index");
        for (std::size_t i = 0; i < N; ++i) {
            std::size_t slot = name_hash(catalog[i]) % kSlots;
            while (slots_[slot] != kEmpty) {
                if (std::u16string_view(catalog[slots_[slot]]) == std::u16string_view(catalog[i]))
                    throw "duplicate name in a catalog";
                slot = (slot + 1) % kSlots;
            }
            slots_[slot] = static_cast<std::uint16_t>(i);
        }
    }

    // The position of `name` in `catalog`, the names this index was built from.
    template <class Names>
    constexpr std::optional<std::size_t> find(std::u16string_view name, const Names& catalog) const {
        for (std::size_t slot = name_hash(name) % kSlots; slots_[slot] != kEmpty; slot = (slot + 1) % kSlots)
            if (same(catalog[slots_[slot]], name)) return slots_[slot];
        return std::nullopt;
    }

private:
    // At most a fifth of the slots are used, which keeps probe runs short.
    static constexpr std::size_t kSlots = 5 * N + 1;
    static constexpr std::uint16_t kEmpty = UINT16_MAX;

    // Whole-text equality; at run time one block comparison.
    static constexpr bool same(std::u16string_view a, std::u16string_view b) {
        if (a.size() != b.size()) return false;
        if (std::is_constant_evaluated()) return a == b;
        return std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
    }

    std::array<std::uint16_t, kSlots> slots_ = filled();

    static constexpr std::array<std::uint16_t, kSlots> filled() {
        std::array<std::uint16_t, kSlots> slots{};
        for (auto& s : slots) s = kEmpty;
        return slots;
    }
};

// The names of a table of records that carry their name as `name`.
template <class Record, std::size_t N>
constexpr std::array<Text, N> names_of(const std::array<Record, N>& records) {
    std::array<Text, N> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = records[i].name;
    return names;
}

// Whether a table of records carries exactly the names of `catalog`, in its order.
template <class Records, class Names>
constexpr bool in_catalog_order(const Records& records, const Names& catalog) {
    return std::equal(records.begin(), records.end(), catalog.begin(), catalog.end(),
                      [](const auto& record, const auto& name) {
                          return std::u16string_view(record.name) == std::u16string_view(name);
                      });
}

// A table of names as texts, ready to be frozen.
template <class Name, std::size_t N>
constexpr std::array<Text, N> as_texts(const std::array<Name, N>& names) {
    std::array<Text, N> texts{};
    for (std::size_t i = 0; i < N; ++i) texts[i] = Text(std::u16string_view(names[i]));
    return texts;
}

// A kind's catalog frozen as the image `id`: its names (written as texts),
// their index, and the shared texts through which other images refer to one
// of these names rather than hold it again.
template <ImageId id, const auto& names>
struct CatalogImage {
    static constexpr auto image = frozen<id, names, Pools<Text>>;
    static constexpr NameIndex<names.size()> index{names};
    static constexpr SharedTexts shared{[](std::u16string_view name) { return index.find(name, names); },
                                        image.rows().data()};

    static KindCatalog catalog() {
        return {image.rows(), [](std::u16string_view name) { return index.find(name, image.rows()); }};
    }
};

}  // namespace qx
