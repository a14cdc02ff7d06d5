// Cost of reaching an item's procedure from its name: the first and the last
// item of each kind's catalog, and a name no catalog holds. The program's
// figures put the last item over the first, per kind, measured in one run.
#include <benchmark/benchmark.h>

#include <string>

#include "commands/catalog.h"
#include "menus/catalog.h"
#include "methods/catalog.h"
#include "variables/catalog.h"
#include "variables/variables.h"
#include "bench/host_bench.h"

namespace {

// Name → position, as every kind's dispatch does.
void find(benchmark::State& state, qx::KindCatalog (*catalog)(), std::u16string name) {
    auto kind = catalog();
    for (auto _ : state) {
        auto position = kind.find(name);
        benchmark::DoNotOptimize(position);
    }
}

// Name → position → record, the whole way to a variable's procedure.
void find_variable_record(benchmark::State& state, std::u16string name) {
    auto kind = qx::variables::catalog();
    for (auto _ : state) {
        const auto* record = qx::variables::record_at(*kind.find(name));
        benchmark::DoNotOptimize(record);
    }
}

std::u16string first_of(qx::KindCatalog (*catalog)()) { return std::u16string(catalog().names.front()); }
std::u16string last_of(qx::KindCatalog (*catalog)()) { return std::u16string(catalog().names.back()); }
// The last name as long as the first: it separates the item's position from
// the cost of hashing and comparing a longer name.
std::u16string last_of_first_length(qx::KindCatalog (*catalog)()) {
    auto names = catalog().names;
    std::u16string_view last;
    for (auto candidate : names)
        if (candidate.size() == names.front().size()) last = candidate;
    return std::u16string(last);
}

#define QX_FIRST_AND_LAST(kind, catalog)                                                                             \
    BENCHMARK_CAPTURE(find, kind##_first, catalog, first_of(catalog))->Repetitions(5)->ReportAggregatesOnly(true);   \
    BENCHMARK_CAPTURE(find, kind##_last, catalog, last_of(catalog))->Repetitions(5)->ReportAggregatesOnly(true);     \
    BENCHMARK_CAPTURE(find, kind##_last_of_first_length, catalog, last_of_first_length(catalog))                     \
        ->Repetitions(5)                                                                                             \
        ->ReportAggregatesOnly(true);

QX_FIRST_AND_LAST(variables, qx::variables::catalog)
QX_FIRST_AND_LAST(commands, qx::commands::catalog)
QX_FIRST_AND_LAST(menus, qx::menus::catalog)
QX_FIRST_AND_LAST(methods, qx::methods::catalog)
BENCHMARK_CAPTURE(find, unknown_name, qx::variables::catalog, std::u16string(u"NOSUCHVARIABLE"));
BENCHMARK_CAPTURE(find_variable_record, variable_record_first, first_of(qx::variables::catalog))->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(find_variable_record, variable_record_last, last_of(qx::variables::catalog))->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// 1000 look-ups of one name of a kind's catalog: "variables_first",
// "variables_last", or "variables_last_of_first_length".
bool qx::bench::run_counted_dispatch(std::string_view which) {
    for (auto [kind, catalog] : {std::pair{"variables", &qx::variables::catalog}, std::pair{"commands", &qx::commands::catalog},
                                 std::pair{"menus", &qx::menus::catalog}, std::pair{"methods", &qx::methods::catalog}}) {
        std::u16string text;
        std::string prefix(kind);
        if (which == prefix + "_first") text = first_of(catalog);
        else if (which == prefix + "_last") text = last_of(catalog);
        else if (which == prefix + "_last_of_first_length") text = last_of_first_length(catalog);
        if (text.empty()) continue;
        auto found = catalog();
        counted([&] {
            for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(found.find(text));
        });
        return true;
    }
    return false;
}
