// Cost of reaching an item's procedure from its name: the first and the last
// item of each kind's catalog, and a name no catalog holds. After the run it
// prints, per kind, the cost of the last item over the first, measured in the
// same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "commands/catalog.h"
#include "menus/catalog.h"
#include "methods/catalog.h"
#include "variables/catalog.h"
#include "variables/variables.h"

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

#define QX_FIRST_AND_LAST(kind, catalog)                                                  \
    BENCHMARK_CAPTURE(find, kind##_first, catalog, first_of(catalog));                   \
    BENCHMARK_CAPTURE(find, kind##_last, catalog, last_of(catalog));

QX_FIRST_AND_LAST(variables, qx::variables::catalog)
QX_FIRST_AND_LAST(commands, qx::commands::catalog)
QX_FIRST_AND_LAST(menus, qx::menus::catalog)
QX_FIRST_AND_LAST(methods, qx::methods::catalog)
BENCHMARK_CAPTURE(find, unknown_name, qx::variables::catalog, std::u16string(u"NOSUCHVARIABLE"));
BENCHMARK_CAPTURE(find_variable_record, variable_record_first, first_of(qx::variables::catalog));
BENCHMARK_CAPTURE(find_variable_record, variable_record_last, last_of(qx::variables::catalog));

// Keeps each run's CPU time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) cpu_[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void print_ratios() const {
        std::printf("\nlast / first item of the catalog (goal: at most 1.10)\n");
        for (const char* kind : {"variables", "commands", "menus", "methods"})
            ratio(std::string("find/") + kind + "_last", std::string("find/") + kind + "_first", kind);
        ratio("find_variable_record/variable_record_last", "find_variable_record/variable_record_first",
              "variables, name to record");
    }

private:
    void ratio(const std::string& last, const std::string& first, const char* label) const {
        auto l = cpu_.find(last), f = cpu_.find(first);
        if (l != cpu_.end() && f != cpu_.end()) std::printf("  %-28s %.2f\n", label, l->second / f->second);
    }

    std::map<std::string, double> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
}
