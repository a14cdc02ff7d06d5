// The variable tables, one per block of the device description. A block's
// records are keyed by name; the catalog alone fixes the registration order.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "common/catalog.h"
#include "variables/catalog.h"
#include "variables/record.h"

namespace qx::variables {

struct Block {
    std::span<const Variable> records;
    // The position of a name in `records`.
    std::optional<std::size_t> (*find)(Text name);
};

Block standard_block();  // HART standard data, code tables and auxiliary values
Block display_block();   // local display and operation, measured values
Block internal_block();  // host-side copies, backups and settings

// Every block there is, in catalog order of their first variable.
inline std::array<Block, 3> blocks() { return {standard_block(), display_block(), internal_block()}; }

template <std::size_t N>
constexpr bool all_in_catalog(const std::array<Variable, N>& records) {
    return std::all_of(records.begin(), records.end(), [](const Variable& v) { return in_catalog(v.name); });
}

}  // namespace qx::variables

// Defines `function()` giving the block of a table of records whose names are
// all catalog names, none twice (the name index refuses duplicates).
#define QX_DEFINE_BLOCK(function, records)                                                          \
    static_assert(::qx::variables::all_in_catalog(records), "a record's name is not in the catalog"); \
    ::qx::variables::Block function() {                                                             \
        static constexpr ::qx::NameIndex<records.size()> kIndex{::qx::names_of(records)};             \
        return {records, [](::qx::variables::Text name) { return kIndex.find(name); }};               \
    }
