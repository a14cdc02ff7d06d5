// A catalog is the ordered list of one kind's item names: the order in which
// the items are registered. `NameIndex` finds a name's catalog position by
// exact, case-sensitive comparison of the whole text through a table sorted
// at compile time, so a look-up costs the same for every position.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace qx {

template <std::size_t N>
class NameIndex {
public:
    constexpr explicit NameIndex(const std::array<std::u16string_view, N>& catalog) {
        for (std::size_t i = 0; i < N; ++i) sorted_[i] = {catalog[i], i};
        std::sort(sorted_.begin(), sorted_.end());
        for (std::size_t i = 1; i < N; ++i)
            if (sorted_[i - 1].first == sorted_[i].first) throw "duplicate name in a catalog";
    }

    constexpr std::optional<std::size_t> find(std::u16string_view name) const {
        auto found = std::lower_bound(sorted_.begin(), sorted_.end(), name,
                                      [](const auto& entry, std::u16string_view key) { return entry.first < key; });
        if (found == sorted_.end() || found->first != name) return std::nullopt;
        return found->second;
    }

private:
    std::array<std::pair<std::u16string_view, std::size_t>, N> sorted_{};
};

// The names of a table of records that carry their name as `name`.
template <class Record, std::size_t N>
constexpr std::array<std::u16string_view, N> names_of(const std::array<Record, N>& records) {
    std::array<std::u16string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = records[i].name;
    return names;
}

}  // namespace qx
