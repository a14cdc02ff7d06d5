// Cost of finding an item by name: the first and the last variable of the
// catalog, and a name no catalog holds.
#include <benchmark/benchmark.h>

#include <string>

#include "variables/catalog.h"

namespace {

void find_variable(benchmark::State& state, std::u16string name) {
    auto catalog = qx::variables::catalog();
    for (auto _ : state) {
        auto position = catalog.find(name);
        benchmark::DoNotOptimize(position);
    }
}

const std::u16string kFirst(qx::variables::catalog().names.front());
const std::u16string kLast(qx::variables::catalog().names.back());

BENCHMARK_CAPTURE(find_variable, first_variable, kFirst);
BENCHMARK_CAPTURE(find_variable, last_variable, kLast);
BENCHMARK_CAPTURE(find_variable, unknown_name, std::u16string(u"NOSUCHVARIABLE"));

}  // namespace

BENCHMARK_MAIN();
