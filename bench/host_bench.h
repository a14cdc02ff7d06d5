// What the benchmark programs share: the item kinds in registration order,
// the count of allocations made in the process, and the benchmarks of
// host_bench.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "host/interface.h"

namespace qx::bench {

inline constexpr std::array kKinds = {host::ItemKind::Variable,        host::ItemKind::Command,
                                      host::ItemKind::Menu,            host::ItemKind::Method,
                                      host::ItemKind::RefreshRelation, host::ItemKind::UnitRelation,
                                      host::ItemKind::Array,           host::ItemKind::Collection};

constexpr const char* kind_name(host::ItemKind kind) {
    switch (kind) {
        case host::ItemKind::Variable: return "variables";
        case host::ItemKind::Command: return "commands";
        case host::ItemKind::Menu: return "menus";
        case host::ItemKind::Method: return "methods";
        case host::ItemKind::RefreshRelation: return "refresh_relations";
        case host::ItemKind::UnitRelation: return "unit_relations";
        case host::ItemKind::Array: return "arrays";
        case host::ItemKind::Collection: return "collections";
        default: return "other";
    }
}

// Calls of operator new in the whole process so far, the module's included.
std::uint64_t allocations();

void register_host_benchmarks();

// Runs `work` once; the part of a case that an instruction count covers
// (callgrind --toggle-collect='qx::bench::counted*').
void counted(const std::function<void()>& work);
// Prepares and runs one case of bench/instructions.sh, its measured part
// through counted(); false for an unknown case.
bool run_counted_case(std::string_view which);
bool run_counted_dispatch(std::string_view which);

// In this process, which has not loaded the module yet: the nanoseconds to
// load it (dlopen and its entry points), and to load it, make its two class
// objects and run the eight Init operations through the null host; and the
// page faults the process took meanwhile.
struct LoadTimes {
    std::int64_t load_ns;
    std::int64_t registered_ns;
    std::int64_t page_faults;
};
LoadTimes load_and_register();
// In this process, which has not loaded the module yet: the nanoseconds of
// the first pass over every item through a reference host that has just
// loaded the module and registered its items, and the page faults the
// process took meanwhile.
struct PassTimes {
    std::int64_t pass_ns;
    std::int64_t page_faults;
};
PassTimes first_pass_after_load();
// Minor page faults this process has taken so far.
std::int64_t page_faults();

}  // namespace qx::bench
