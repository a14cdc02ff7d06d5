// Costs of the whole way from a host to the module and back, through the null
// host (the module's own work) and through the reference host side by side:
// every item computed once, the first and the last item of each kind through
// its entry operation, one variable after a value change, a method run
// against the simulated meter, and allocations per computed item.
#include "bench/host_bench.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <utility>

#include "bench/null_host.h"
#include "hart/transport.h"
#include "device/meter.h"
#include "session/frame_link.h"
#include "kernel/host.h"
#include "kernel/module_library.h"
#include "module/identity.h"
#include "platform/bstr.h"

namespace qx::bench {

namespace {

using host::ItemKind;

// The Compute operations that make one item's attributes, as the reference
// host's item requests call them: variables and methods also get their validity.
template <class I>
using ComputeOp = HRESULT (STDMETHODCALLTYPE IDDDataModel::*)(IKernel*, IComponentModel*, BSTR*, I**, I**);
template <class I>
using ValidityOp = HRESULT (STDMETHODCALLTYPE IDDDataModel::*)(IKernel*, IComponentModel*, BSTR*, I**, VARIANT_BOOL*);

struct Item {
    ItemKind kind;
    std::string name;
    Bstr text;
};

// Every item `host` registered, in registration order, as it lists them.
std::vector<Item> items_of(const kernel::Host& host) {
    std::vector<Item> result;
    for (ItemKind kind : kKinds)
        for (auto& name : host.names(kind)) result.push_back({kind, name, Bstr(utf16(name))});
    return result;
}

const std::vector<Item>& all_items() {
    static const std::vector<Item> items = [] {
        kernel::Host host;
        host.register_all();
        return items_of(host);
    }();
    return items;
}

const Item& first_of(ItemKind kind) {
    for (const auto& item : all_items())
        if (item.kind == kind) return item;
    throw std::logic_error("no item of a kind");
}

const Item& last_of(ItemKind kind) {
    const Item* last = nullptr;
    for (const auto& item : all_items())
        if (item.kind == kind) last = &item;
    if (!last) throw std::logic_error("no item of a kind");
    return *last;
}

// The module loaded and registered through the null host.
class NullSession {
public:
    explicit NullSession(const kernel::ModuleLibrary& library)
        : model_(library.create<IDDDataModel>(module::CLSID_DDDataModel)) {
        for (auto init : {&IDDDataModel::InitVariables, &IDDDataModel::InitCommands, &IDDDataModel::InitMenus,
                          &IDDDataModel::InitMethods, &IDDDataModel::InitRelations, &IDDDataModel::InitArrays,
                          &IDDDataModel::InitCollections, &IDDDataModel::InitEditDisplays})
            check((model_.get()->*init)(host_.component_model(), host_.list(), host_.list()));
    }

    void compute(const Item& item) {
        switch (item.kind) {
            case ItemKind::Variable:
                compute(item, &IDDDataModel::ComputeVarAttrs);
                validity(item, &IDDDataModel::ComputeVarValidity);
                break;
            case ItemKind::Method:
                compute(item, &IDDDataModel::ComputeMethodAttrs);
                validity(item, &IDDDataModel::ComputeMethodValidity);
                break;
            case ItemKind::Command: compute(item, &IDDDataModel::ComputeCmdAttrs); break;
            case ItemKind::Menu: compute(item, &IDDDataModel::ComputeMenuAttrs); break;
            case ItemKind::Array: compute(item, &IDDDataModel::ComputeArrayAttrs); break;
            case ItemKind::Collection: compute(item, &IDDDataModel::ComputeCollectionAttrs); break;
            case ItemKind::RefreshRelation: compute(item, &IDDDataModel::ComputeRefreshSpecifier); break;
            case ItemKind::UnitRelation: compute(item, &IDDDataModel::ComputeUnitSpecifier); break;
            default: break;
        }
    }

private:
    template <class I>
    void compute(const Item& item, ComputeOp<I> op) {
        BSTR name = item.text.get();
        I* obj = host_.object();
        obj->AddRef();
        I* result = nullptr;
        check((model_.get()->*op)(host_.kernel(), host_.component_model(), &name, &obj, &result));
        obj->Release();
        if (result) result->Release();
    }
    template <class I>
    void validity(const Item& item, ValidityOp<I> op) {
        BSTR name = item.text.get();
        I* obj = host_.object();
        obj->AddRef();
        VARIANT_BOOL valid = VARIANT_FALSE;
        check((model_.get()->*op)(host_.kernel(), host_.component_model(), &name, &obj, &valid));
        obj->Release();
    }

    NullHost host_;
    ComPtr<IDDDataModel> model_;
};

// The module, loaded once for the benchmarks through the null host.
const kernel::ModuleLibrary& module() {
    static const kernel::ModuleLibrary library(kernel::default_module_file());
    return library;
}

void reference_compute(kernel::Host& host, const Item& item) {
    kernel::compute_item(host, item.kind, item.name, [](const auto& snapshot) { benchmark::DoNotOptimize(snapshot); });
}

// Allocations made meanwhile, per computed item.
void count_allocations(benchmark::State& state, std::uint64_t before, std::size_t items) {
    state.counters["allocs_per_item"] =
        static_cast<double>(allocations() - before) / static_cast<double>(state.iterations() * items);
}

void all_items_null(benchmark::State& state) {
    NullSession session(module());
    const auto& items = all_items();
    for (const auto& item : items) session.compute(item);
    auto before = allocations();
    for (auto _ : state)
        for (const auto& item : items) session.compute(item);
    count_allocations(state, before, items.size());
}

void all_items_reference(benchmark::State& state) {
    kernel::Host host;
    host.register_all();
    const auto& items = all_items();
    for (const auto& item : items) reference_compute(host, item);
    auto before = allocations();
    for (auto _ : state)
        for (const auto& item : items) reference_compute(host, item);
    count_allocations(state, before, items.size());
}

// The first pass over every item after registration, on a new host each time.
// The module stays loaded from one host to the next, as in a process that
// keeps it loaded: the first touches of its pages after loading are measured
// apart, in fresh processes (first_pass_after_load).
void all_items_reference_first_pass(benchmark::State& state) {
    module();
    const auto& items = all_items();
    std::int64_t faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<kernel::Host>();
        host->register_all();
        faults -= page_faults();
        state.ResumeTiming();
        for (const auto& item : items) reference_compute(*host, item);
        state.PauseTiming();
        faults += page_faults();
        host.reset();
        state.ResumeTiming();
    }
    state.counters["page_faults"] = static_cast<double>(faults) / static_cast<double>(state.iterations());
}

void item_null(benchmark::State& state, ItemKind kind, bool last) {
    NullSession session(module());
    const Item& item = last ? last_of(kind) : first_of(kind);
    for (auto _ : state) session.compute(item);
}

// A variable computed with no value changed since the last request, and one
// computed after another variable's value changed: one that few items read,
// and the access level, which most items read.
constexpr const char* kChanged = "HMIDAMPING";
constexpr const char* kChangedWidelyRead = "HMISTATELOCKING";
constexpr const char* kComputed = "SYSPARAFLOWDAMPING";

void variable_unchanged(benchmark::State& state) {
    kernel::Host host;
    host.register_all();
    for (auto _ : state) benchmark::DoNotOptimize(host.variable(kComputed));
}

void variable_after_change(benchmark::State& state, const char* changed) {
    kernel::Host host;
    host.register_all();
    double value = 0;
    for (auto _ : state) {
        host.set_value(changed, value = 1 - value);
        benchmark::DoNotOptimize(host.variable(kComputed));
    }
}

// A complete method run whose commands the simulated meter answers at once.
constexpr const char* kMethod = "rd_HMISTATELOCKING";

void method_run(benchmark::State& state) {
    kernel::Host host;
    host.register_all();
    auto meter = std::make_shared<device::Meter>();
    hart::InProcess transport([meter](std::span<const std::uint8_t> request) { return meter->answer(request); });
    session::WireTypes types(host);
    session::Values values(host);
    auto link = std::make_shared<session::FrameLink>(transport, types, values);
    link->address(meter->address());
    host.attach_device(link);
    for (auto _ : state) {
        auto result = host.execute_method(kMethod);
        if (FAILED(result.result)) state.SkipWithError("the method run failed");
    }
}

}  // namespace

std::int64_t page_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

LoadTimes load_and_register() {
    using Clock = std::chrono::steady_clock;
    auto nanoseconds = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count(); };
    // Where the module lies is the host's own business: found before the clock starts.
    const std::string file = kernel::default_module_file();
    auto faults_before = page_faults();
    auto start = Clock::now();
    kernel::ModuleLibrary library(file);
    auto loaded = Clock::now();
    auto information = library.create<IKernelInformation>(module::CLSID_KernelInformation);
    NullSession session(library);
    auto registered = Clock::now();
    return {nanoseconds(loaded - start), nanoseconds(registered - start), page_faults() - faults_before};
}

PassTimes first_pass_after_load() {
    using Clock = std::chrono::steady_clock;
    kernel::Host host;
    host.register_all();
    const auto items = items_of(host);
    auto faults_before = page_faults();
    auto start = Clock::now();
    for (const auto& item : items) reference_compute(host, item);
    auto done = Clock::now();
    return {std::chrono::duration_cast<std::chrono::nanoseconds>(done - start).count(), page_faults() - faults_before};
}

[[gnu::noinline]] void counted(const std::function<void()>& work) { work(); }

bool run_counted_case(std::string_view which) {
    if (which == "host_call/checked") {
        // 1000 calls into the host, each checked as the module checks them:
        // bench/instructions.sh collects nothing inside the callee, which
        // leaves what one call costs its caller at the least. Nothing else
        // calls that setter in this process.
        NullHost null_host;
        auto call = [variable = static_cast<IVariableItem*>(null_host.object())]() mutable {
            benchmark::DoNotOptimize(variable);  // an object the compiler cannot see through
            check(variable->put_Validity(VARIANT_TRUE));
        };
        // Ten calls a round, so that the loop adds little to each.
        counted([&] {
            for (int round = 0; round < 100; ++round)
                [&]<std::size_t... I>(std::index_sequence<I...>) { (((void)I, call()), ...); }(std::make_index_sequence<10>{});
        });
        return true;
    }
    const auto& items = all_items();
    // As before any timed benchmark: the module loaded (module() keeps it), and
    // what it builds once on its first computations built.
    {
        NullSession warm_up(module());
        for (const auto& item : items) warm_up.compute(item);
    }
    // all_items/null_two_passes counts a second pass: callgrind counts calls
    // while it collects nothing too (the warm-up's), so the calls of one pass
    // are what the second adds.
    if (which == "all_items/null" || which == "all_items/null_two_passes") {
        NullSession session(module());
        int passes = which == "all_items/null" ? 1 : 2;
        counted([&] {
            for (int pass = 0; pass < passes; ++pass)
                for (const auto& item : items) session.compute(item);
        });
        return true;
    }
    kernel::Host host;
    host.register_all();
    if (which == "all_items/reference" || which == "all_items/reference_warm") {
        if (which == "all_items/reference_warm")
            for (const auto& item : items) reference_compute(host, item);
        counted([&] {
            for (const auto& item : items) reference_compute(host, item);
        });
    } else if (which == "variable/unchanged") {
        host.variable(kComputed);
        counted([&] { host.variable(kComputed); });
    } else if (which == "variable/after_change" || which == "variable/after_widely_read_change") {
        const char* changed = which == "variable/after_change" ? kChanged : kChangedWidelyRead;
        host.variable(kComputed);
        counted([&] {
            host.set_value(changed, 1);
            host.variable(kComputed);
        });
    } else {
        return false;
    }
    return true;
}

void register_host_benchmarks() {
    constexpr int kRepetitions = 5;
    auto repeat = [](benchmark::internal::Benchmark* b) {
        b->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
    };
    repeat(benchmark::RegisterBenchmark("all_items/null", all_items_null));
    repeat(benchmark::RegisterBenchmark("all_items/reference", all_items_reference));
    repeat(benchmark::RegisterBenchmark("all_items/reference_first_pass", all_items_reference_first_pass)
               ->Iterations(20));
    for (ItemKind kind : kKinds)
        for (bool last : {false, true}) {
            std::string name = std::string("entry/") + kind_name(kind) + (last ? "_last" : "_first");
            repeat(benchmark::RegisterBenchmark(name.c_str(), item_null, kind, last));
        }
    repeat(benchmark::RegisterBenchmark("variable/unchanged", variable_unchanged));
    repeat(benchmark::RegisterBenchmark("variable/after_change", variable_after_change, kChanged));
    repeat(benchmark::RegisterBenchmark("variable/after_widely_read_change", variable_after_change, kChangedWidelyRead));
    repeat(benchmark::RegisterBenchmark("method_run", method_run));
}

}  // namespace qx::bench
