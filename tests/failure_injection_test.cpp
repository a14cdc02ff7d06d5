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
void walk(const Operation& operation, const Traced& clean, const std::function<Host&()>& host_for, bool repeatable,
          qx::test::Tally& tally) {
    auto positions = qx::test::walk_positions(clean.trace.size());
    for (std::size_t i = 0; i < positions.size() && !::testing::Test::HasFailure(); ++i) {
        std::size_t call = positions[i];
        HRESULT code = kInjected[i % std::size(kInjected)];
        Host& host = host_for();
        auto failed = traced(host, operation.run, call, code);
        if (failed.trace.size() < call) continue;
        const std::string where = operation.label + ", call " + std::to_string(call) + " " + failed.trace[call - 1];
        auto kept = host.audit().size();
        ++tally.cases;
        tally.changed_hresults += failed.outcome.code != code;
        tally.calls_after_failure += failed.trace.size() - call;
        tally.kept_references += kept;
        EXPECT_EQ(failed.outcome.code, code) << where;
        EXPECT_EQ(failed.trace.size(), call) << where << ": calls after the failed one";
        EXPECT_EQ(kept, 0u) << where;
        if (repeatable) {
            EXPECT_TRUE(operation.run(host) == clean.outcome) << where << ", then a clean call";
        }
    }
}

// The eight Init operations, with the names registered.
const Operation& registration() {
    static const Operation registering{"registration", [](Host& host) {
                                           return qx::test::outcome_of([&] {
                                               host.register_all();
                                               return host.names(qx::host::ItemKind::Variable);
                                           });
                                       }};
    return registering;
}

TEST(FailureInjection, Registration) {
    Host baseline;
    auto clean = traced(baseline, registration().run);
    ASSERT_EQ(clean.outcome.code, S_OK);
    std::optional<Host> fresh;
    qx::test::Tally tally;
    walk(registration(), clean, [&]() -> Host& { return fresh.emplace(); }, false, tally);
    std::printf("[ registration: %zu failures injected into %zu host calls ]\n", tally.cases, clean.trace.size());
}

// A getter that succeeds with nothing (a null object or text) where
// registration expects an object fails it with E_POINTER; it never crashes it
// and leaves no reference behind. Getters of texts may give nothing: that is
// an empty text.
TEST(FailureInjection, GettersGivingNothingDuringRegistration) {
    Host baseline;
    auto clean = traced(baseline, registration().run);
    qx::test::Tally tally;
    for (auto call : qx::test::walk_positions(clean.trace.size())) {
        Host host;
        auto given = traced(host, registration().run, call, S_OK);
        const std::string where = "call " + std::to_string(call) + " " + clean.trace[call - 1];
        auto kept = host.audit().size();
        ++tally.cases;
        tally.kept_references += kept;
        EXPECT_TRUE(given.outcome.code == S_OK || given.outcome.code == E_POINTER) << where;
        EXPECT_EQ(kept, 0u) << where;
    }
    std::printf("[ registration: %zu getters gave nothing ]\n", tally.cases);
}

TEST(FailureInjection, EveryItemOperation) {
    Host host;
    host.register_all();
    std::size_t calls = 0;
    qx::test::Tally tally;
    for (const auto& operation : qx::test::item_operations(host)) {
        operation.run(host);  // what the host learns once (command layouts) is learnt
        auto clean = traced(host, operation.run);
        calls += clean.trace.size();
        walk(operation, clean, [&]() -> Host& { return host; }, true, tally);
        if (HasFailure()) break;
    }
    std::printf("[ item operations: %zu failures injected into %zu host calls ]\n", tally.cases, calls);
}

}  // namespace
