// The benchmark program: Google Benchmark's runs, then the measures of fresh
// processes (loading the module, `quorvex dump`), then every figure against
// its goal, each ratio taken from runs of this one process.
//
//     quorvex_bench [benchmark options]
//     quorvex_bench --counted CASE      one case, for an instruction count (bench/instructions.sh)
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/host_bench.h"

extern char** environ;

// ---------------------------------------------------------------- allocations
namespace {
std::atomic<std::uint64_t> allocation_count{0};
}

// Exported, so that the module's calls reach them too; never inlined, so that
// the compiler does not see malloc and free meet new and delete.
#define QX_REPLACEMENT __attribute__((visibility("default"), noinline))
QX_REPLACEMENT void* operator new(std::size_t size) {
    ++allocation_count;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
QX_REPLACEMENT void operator delete(void* block) noexcept { std::free(block); }
QX_REPLACEMENT void operator delete(void* block, std::size_t) noexcept { std::free(block); }

std::uint64_t qx::bench::allocations() { return allocation_count; }

namespace {

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------- fresh processes
constexpr const char* kLoadChild = "--load-in-fresh-process";
constexpr const char* kLoadEmptyChild = "--load-empty-library-in-fresh-process";
constexpr const char* kFirstPassChild = "--first-pass-in-fresh-process";
constexpr int kProcessRuns = 15;

// Runs `argv` to its end with its output going to `output_fd`; false if it failed.
bool run_process(const std::vector<const char*>& argv, int output_fd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output_fd, STDOUT_FILENO);
    std::vector<char*> args;
    for (const char* a : argv) args.push_back(const_cast<char*>(a));
    args.push_back(nullptr);
    pid_t child = 0;
    int failed = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return false;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A figure that was not measured (a benchmark filtered out, a process that failed).
constexpr double kNotMeasured = std::numeric_limits<double>::quiet_NaN();

struct Spread {
    double min = kNotMeasured, median = kNotMeasured;
};

Spread spread(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    return {samples.front(), samples[samples.size() / 2]};
}

// The numbers a child of this program prints with `flag`, per run.
std::vector<std::vector<double>> child_figures(const char* self, const char* flag, std::size_t count) {
    std::vector<std::vector<double>> figures(count);
    for (int run = 0; run < kProcessRuns; ++run) {
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) break;
        bool ok = run_process({self, flag}, pipe_fds[1]);
        close(pipe_fds[1]);
        char text[96] = {};
        auto got = read(pipe_fds[0], text, sizeof text - 1);
        close(pipe_fds[0]);
        long long numbers[3] = {};
        if (!ok || got <= 0 ||
            std::sscanf(text, "%lld %lld %lld", &numbers[0], &numbers[1], &numbers[2]) != static_cast<int>(count))
            break;
        for (std::size_t i = 0; i < count; ++i) figures[i].push_back(static_cast<double>(numbers[i]));
    }
    return figures;
}

std::vector<double> milliseconds(std::vector<double> nanoseconds) {
    for (double& value : nanoseconds) value /= 1e6;
    return nanoseconds;
}

// Loading and registering in fresh processes of this program, in
// milliseconds, with the page faults taken meanwhile; and loading an empty
// library the same way, the floor under loading.
struct LoadSpread {
    Spread load, registered, page_faults, empty_library;
};

LoadSpread load_in_fresh_processes(const char* self) {
    auto module = child_figures(self, kLoadChild, 3);
    auto empty = child_figures(self, kLoadEmptyChild, 1);
    return {spread(milliseconds(module[0])), spread(milliseconds(module[1])), spread(module[2]),
            spread(milliseconds(empty[0]))};
}

// The first pass over every item straight after loading, in fresh
// processes of this program: milliseconds, and the page faults meanwhile.
struct PassSpread {
    Spread pass, page_faults;
};

PassSpread first_pass_in_fresh_processes(const char* self) {
    auto figures = child_figures(self, kFirstPassChild, 2);
    return {spread(milliseconds(figures[0])), spread(figures[1])};
}

// Loads the empty library and prints the nanoseconds it took.
int load_empty_library() {
    auto start = Clock::now();
    void* library = dlopen(QX_EMPTY_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    auto loaded = Clock::now();
    if (!library) return 1;
    std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(loaded - start).count()));
    return 0;
}

// The first touch of a page this process never used, in microseconds: what a
// page fault costs on this machine.
Spread fresh_page_touch() {
    constexpr std::size_t kPages = 256;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<double> samples;
    for (int round = 0; round < 5; ++round) {
        void* area = mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED) break;
        auto* bytes = static_cast<volatile char*>(area);
        auto start = Clock::now();
        for (std::size_t i = 0; i < kPages; ++i) bytes[i * page] = 1;
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kPages);
        munmap(area, kPages * page);
    }
    return spread(samples);
}

// `quorvex` with `argument`, the whole process, in milliseconds.
Spread quorvex_processes(const char* argument) {
    std::vector<double> samples;
    FILE* null = std::fopen("/dev/null", "w");
    if (!null) return {};
    for (int run = 0; run < kProcessRuns; ++run) {
        auto start = Clock::now();
        if (!run_process({QX_CLI_FILE, argument}, fileno(null))) break;
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::fclose(null);
    return spread(samples);
}

// ---------------------------------------------------------------- the figures
// Keeps the median over the repetitions of each benchmark's CPU time per
// iteration and of its counters.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name.append("/").append(run.run_name.args);
            cpu_[name] = run.GetAdjustedCPUTime() * to_microseconds(run.time_unit);
            for (const auto& [counter, value] : run.counters) counters_[name + "#" + counter] = value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median CPU time per iteration in microseconds; not measured when it did not run.
    double median(const std::string& name) const {
        auto found = cpu_.find(name);
        return found == cpu_.end() ? kNotMeasured : found->second;
    }
    double counter(const std::string& name, const std::string& counter) const {
        auto found = counters_.find(name + "#" + counter);
        return found == counters_.end() ? kNotMeasured : found->second;
    }

private:
    static double to_microseconds(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1e-3;
            case benchmark::kMillisecond: return 1e3;
            case benchmark::kSecond: return 1e6;
            default: return 1;
        }
    }

    std::map<std::string, double> cpu_;
    std::map<std::string, double> counters_;
};

double ratio(double a, double b) { return a / b; }

// The larger of two figures; not measured if either is not.
double worst(double a, double b) { return std::isnan(a) || std::isnan(b) ? kNotMeasured : std::max(a, b); }

// One figure line: the figures written with `pattern`, then the goal and
// whether it is met (nothing for a figure without a goal); "not measured"
// in place of figures of which one is missing.
void line(const char* measure, const char* pattern, std::initializer_list<double> figures, const char* goal,
          std::optional<bool> met) {
    double f[3] = {};
    std::copy_n(figures.begin(), std::min<std::size_t>(figures.size(), 3), f);
    bool measured = std::none_of(figures.begin(), figures.end(), [](double x) { return std::isnan(x); });
    char now[96] = "not measured";
    if (measured) std::snprintf(now, sizeof now, pattern, f[0], f[1], f[2]);
    const char* status = !met || !measured ? "" : *met ? "met" : "NOT MET";
    std::printf("  %-58s %-26s %-14s %s\n", measure, now, goal, status);
}

void print_figures(const FigureReporter& r, const LoadSpread& load, const PassSpread& after_load, const Spread& page,
                   const Spread& dump, const Spread& info) {
    using qx::bench::kind_name;
    std::printf("\nfigures (CPU time, medians of the repetitions in this run; processes: wall time, min / median)\n");
    std::printf("  %-58s %-26s %-14s\n", "measure", "now", "goal");

    // The whole name is hashed and compared, so a longer last name costs more;
    // the goal holds for the position alone: the last name as long as the first.
    double worst_dispatch = 0, worst_at_equal_length = 0;
    for (const char* kind : {"variables", "commands", "menus", "methods"}) {
        std::string find = std::string("find/") + kind;
        double first = r.median(find + "_first");
        worst_dispatch = worst(worst_dispatch, ratio(r.median(find + "_last"), first));
        worst_at_equal_length = worst(worst_at_equal_length, ratio(r.median(find + "_last_of_first_length"), first));
    }
    line("name -> position, last / first, worst kind", "%.2f", {worst_dispatch}, "(name length)", std::nullopt);
    line("  the last name as long as the first, worst kind", "%.2f", {worst_at_equal_length}, "<= 1.10",
         worst_at_equal_length <= 1.10);
    double record = ratio(r.median("find_variable_record/variable_record_last"),
                          r.median("find_variable_record/variable_record_first"));
    line("name -> variable record, last / first", "%.2f", {record}, "<= 1.10", record <= 1.10);
    for (auto kind : qx::bench::kKinds) {
        std::string name = std::string("entry/") + kind_name(kind);
        double entry = ratio(r.median(name + "_last"), r.median(name + "_first"));
        line((std::string("entry operation, null host, last / first ") + kind_name(kind)).c_str(), "%.2f", {entry},
             "(item work)", std::nullopt);
    }

    double warm = r.median("all_items/reference") / 1e3, first = r.median("all_items/reference_first_pass") / 1e3;
    line("all items once, reference host, warm / first pass (ms)", "%.2f / %.2f", {warm, first}, "< 1 ms",
         warm < 1 && first < 1);
    line("  page faults in the first pass", "%.0f", {r.counter("all_items/reference_first_pass", "page_faults")}, "",
         std::nullopt);
    line("  first pass straight after loading, fresh process (ms)", "%.2f / %.2f",
         {after_load.pass.min, after_load.pass.median}, "", std::nullopt);
    line("    page faults meanwhile", "%.0f", {after_load.page_faults.median}, "", std::nullopt);
    double own = ratio(r.median("all_items/null"), r.median("all_items/reference"));
    line("module's own work (null host) / full computation", "%.3f", {own}, "", std::nullopt);
    double unchanged = r.median("variable/unchanged");
    for (auto [label, name] : {std::pair{"one variable after a value change (us), / unchanged", "variable/after_change"},
                               std::pair{"  the same after a change of the access level", "variable/after_widely_read_change"}}) {
        double changed = r.median(name);
        line(label, "%.0f, %.2f", {changed, ratio(changed, unchanged)}, "<= 2x", ratio(changed, unchanged) <= 2);
    }
    line("load + class objects + eight Init, fresh process (ms)", "%.2f / %.2f",
         {load.registered.min, load.registered.median}, "< 0.5 ms", load.registered.median < 0.5);
    line("  of which loading the module (ms)", "%.2f / %.2f", {load.load.min, load.load.median}, "", std::nullopt);
    line("  floor: loading an empty library, fresh process (ms)", "%.2f / %.2f",
         {load.empty_library.min, load.empty_library.median}, "", std::nullopt);
    line("  page faults meanwhile; one fresh page touched (us)", "%.0f; %.1f / %.1f",
         {load.page_faults.median, page.min, page.median}, "", std::nullopt);
    line("quorvex dump, whole process (ms)", "%.1f / %.1f", {dump.min, dump.median}, "<= 20 ms", dump.median <= 20);
    line("  floor: quorvex info, start + load + registration (ms)", "%.1f / %.1f", {info.min, info.median}, "",
         std::nullopt);
    double module_allocs = r.counter("all_items/null", "allocs_per_item");
    double host_allocs = r.counter("all_items/reference", "allocs_per_item");
    line("allocations per computed item, module (null host)", "%.1f", {module_allocs}, "<= 2", module_allocs <= 2);
    line("allocations per computed item, reference host with module", "%.1f", {host_allocs}, "", std::nullopt);
    line("method run against the simulated meter (us)", "%.0f", {r.median("method_run")}, "", std::nullopt);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--counted") == 0) {
        std::string_view which = argv[2];
        if (which.starts_with("dispatch/")) return qx::bench::run_counted_dispatch(which.substr(9)) ? 0 : 2;
        return qx::bench::run_counted_case(which) ? 0 : 2;
    }
    if (argc == 2 && std::strcmp(argv[1], kLoadChild) == 0) {
        auto times = qx::bench::load_and_register();
        std::printf("%lld %lld %lld\n", static_cast<long long>(times.load_ns),
                    static_cast<long long>(times.registered_ns), static_cast<long long>(times.page_faults));
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], kLoadEmptyChild) == 0) return load_empty_library();
    if (argc == 2 && std::strcmp(argv[1], kFirstPassChild) == 0) {
        auto times = qx::bench::first_pass_after_load();
        std::printf("%lld %lld\n", static_cast<long long>(times.pass_ns), static_cast<long long>(times.page_faults));
        return 0;
    }
    // The repetitions of all benchmarks run interleaved in a random order, so
    // that a slower spell of a shared machine falls on every benchmark alike
    // and the ratios, which pair benchmarks, keep; options given still rule.
    std::vector<char*> args(argv, argv + argc);
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleaved);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    qx::bench::register_host_benchmarks();
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto load = load_in_fresh_processes("/proc/self/exe");
    auto after_load = first_pass_in_fresh_processes("/proc/self/exe");
    auto page = fresh_page_touch();
    auto dump = quorvex_processes("dump");
    auto info = quorvex_processes("info");
    print_figures(reporter, load, after_load, page, dump, info);
    benchmark::Shutdown();
}
