// Every call the module makes on a host object may fail: the operation then
// returns exactly that HRESULT, makes no further call, keeps no reference and
// leaks nothing, and the next call computes what it computed before.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "tests/item_walk.h"

namespace {

using qx::kernel::Host;
using qx::test::Operation;
using qx::test::Outcome;

// The codes injected, in turn: a plain failure, memory running out and a
// code the module cannot know.
constexpr HRESULT kInjected[] = {E_FAIL, E_OUTOFMEMORY, static_cast<HRESULT>(0x8004BEEFu)};

struct Traced {
    Outcome outcome;
    std::vector<std::string> trace;
};

// Runs `run` on `host` with the `call`-th traced call failing with `code`
// (no call when 0).
Traced traced(Host& host, const std::function<Outcome(Host&)>& run, std::size_t call = 0, HRESULT code = S_OK) {
    host.trace_start();
    host.inject_failure(call, code);
    auto outcome = run(host);
    return {std::move(outcome), host.trace_stop()};
}

// Injects a failure into each host call of `operation` in turn (as sampled),
// on the host `host_for` gives for each case; `clean` is the operation's trace
// and outcome without injection, which a clean call after the failure gives
// again when `repeatable`. Gives the number of cases run: calls the failing
// run reached (a method run's calls depend on the values it meets).
std::size_t walk(const Operation& operation, const Traced& clean, const std::function<Host&()>& host_for,
                 bool repeatable) {
    std::size_t cases = 0;
    auto positions = qx::test::walk_positions(clean.trace.size());
    for (std::size_t i = 0; i < positions.size() && !::testing::Test::HasFailure(); ++i) {
        std::size_t call = positions[i];
        HRESULT code = kInjected[i % std::size(kInjected)];
        Host& host = host_for();
        auto failed = traced(host, operation.run, call, code);
        if (failed.trace.size() < call) continue;
        const std::string where = operation.label + ", call " + std::to_string(call) + " " + failed.trace[call - 1];
        EXPECT_EQ(failed.outcome.code, code) << where;
        EXPECT_EQ(failed.trace.size(), call) << where << ": calls after the failed one";
        EXPECT_TRUE(host.audit().empty()) << where;
        if (repeatable) {
            EXPECT_TRUE(operation.run(host) == clean.outcome) << where << ", then a clean call";
        }
        ++cases;
    }
    return cases;
}

TEST(FailureInjection, Registration) {
    const Operation registration{"registration", [](Host& host) {
                                     return qx::test::outcome_of([&] {
                                         host.register_all();
                                         return host.names(qx::host::ItemKind::Variable);
                                     });
                                 }};
    Host baseline;
    auto clean = traced(baseline, registration.run);
    ASSERT_EQ(clean.outcome.code, S_OK);
    std::optional<Host> fresh;
    auto cases = walk(registration, clean, [&]() -> Host& { return fresh.emplace(); }, false);
    std::printf("[ registration: %zu failures injected into %zu host calls ]\n", cases, clean.trace.size());
    qx::test::record_figure("failure_cases", cases);
}

TEST(FailureInjection, EveryItemOperation) {
    Host host;
    host.register_all();
    std::size_t cases = 0, calls = 0;
    for (const auto& operation : qx::test::item_operations(host)) {
        operation.run(host);  // what the host learns once (command layouts) is learnt
        auto clean = traced(host, operation.run);
        calls += clean.trace.size();
        cases += walk(operation, clean, [&]() -> Host& { return host; }, true);
        if (HasFailure()) break;
    }
    std::printf("[ item operations: %zu failures injected into %zu host calls ]\n", cases, calls);
    qx::test::record_figure("failure_cases", cases);
}

}  // namespace
