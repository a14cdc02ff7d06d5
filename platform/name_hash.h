// A hash of item names for the module's catalogs (at compile time) and the
// host's registries (at run time): it mixes every character of the name,
// four at a time, so that names differing anywhere land apart and a long name
// costs few steps.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace qx {

namespace name_hash_detail {

// The (up to) four characters from `at` as one word, the first in the lowest
// bits; at run time one load where four are there.
constexpr std::uint64_t word_at(std::u16string_view text, std::size_t at) {
    std::uint64_t word = 0;
    if (!std::is_constant_evaluated() && std::endian::native == std::endian::little && text.size() - at >= 4) {
        std::memcpy(&word, text.data() + at, sizeof word);
        return word;
    }
    for (std::size_t k = 0; k < 4 && at + k < text.size(); ++k)
        word |= static_cast<std::uint64_t>(text[at + k]) << (16 * k);
    return word;
}

}  // namespace name_hash_detail

constexpr std::uint64_t name_hash(std::u16string_view text) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
    for (std::size_t at = 0; at < text.size(); at += 4) {
        h = (h ^ name_hash_detail::word_at(text, at)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    return h ^ (h >> 32);
}

}  // namespace qx
