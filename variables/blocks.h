// The variable tables, one per block of the device description. A block's
// records are keyed by name; the catalog alone fixes the registration order.
#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "common/catalog.h"
#include "common/variable_names.h"
#include "variables/record.h"

namespace qx::variables {

// A block's records, in any order.
using Block = std::span<const Variable>;

Block standard_block();     // HART standard data, code tables and auxiliary values
Block display_block();      // local display and operation, measured values
Block output_block();       // pulse/frequency output, status input and output, current output
Block supervision_block();  // supervision, system parameters and system units
Block totalizer_block();    // both totalizers
Block version_block();      // version information and HART communication
Block amplifier_block();    // amplifier parameters
Block service_block();      // service parameters
Block sensor_block();       // sensor parameters
Block process_block();      // process and filter parameters
Block internal_block();     // host-side copies, backups and settings

inline std::array<Block, 11> blocks() {
    return {standard_block(), display_block(),  output_block(),  supervision_block(),
            totalizer_block(), version_block(),  amplifier_block(), service_block(),
            sensor_block(),    process_block(),  internal_block()};
}

template <std::size_t N>
constexpr bool all_in_catalog(const std::array<Variable, N>& records) {
    return std::all_of(records.begin(), records.end(), [](const Variable& v) { return is_variable_name(v.name); });
}

}  // namespace qx::variables

// Defines `function()` giving the block of a table of records whose names are
// all catalog names, none twice (the name index refuses duplicates), frozen
// as the image `image`, where a variable's name refers to the catalog's; the
// written table is only read at compile time.
#define QX_DEFINE_BLOCK(function, image, records)                                                      \
    static_assert(::qx::variables::all_in_catalog(records), "a record's name is not in the catalog");    \
    static_assert((::qx::NameIndex<records.size()>{::qx::names_of(records)}, true));                    \
    namespace {                                                                                         \
    constexpr auto function##_image =                                                                   \
        ::qx::frozen<image, records, ::qx::variables::VariablePools, ::qx::VariableCatalog::shared>; \
    [[maybe_unused]] const bool function##_entered = function##_image.enter();                         \
    }                                                                                                   \
    ::qx::variables::Block function() { return function##_image.rows(); }
