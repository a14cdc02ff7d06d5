// Every call the module makes on a host object may fail: the operation then
// returns exactly that HRESULT, makes no further call, keeps no reference and
// leaks nothing, and the next call computes what it computed before. A getter
// may also succeed and give nothing: the operation then fails with E_POINTER
// or, where it needs nothing, succeeds, and never crashes.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <string_view>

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

// A walk over one operation's host calls: `walk` or `walk_getters_giving_nothing`.
using Walk = void (*)(const Operation&, const Traced&, const std::function<Host&()>&, bool, qx::test::Tally&);

// Walks registration, each case on a fresh host, and gives the cases run.
std::size_t walk_registration(Walk walk_calls) {
    Host baseline;
    auto clean = traced(baseline, registration().run);
    EXPECT_EQ(clean.outcome.code, S_OK);
    std::optional<Host> fresh;
    qx::test::Tally tally;
    walk_calls(registration(), clean, [&]() -> Host& { return fresh.emplace(); }, false, tally);
    return tally.cases;
}

// Walks every item operation on one registered host, and gives the cases run.
std::size_t walk_item_operations(Walk walk_calls) {
    Host host;
    host.register_all();
    qx::test::Tally tally;
    for (const auto& operation : qx::test::item_operations(host)) {
        operation.run(host);  // what the host learns once (command layouts) is learnt
        auto clean = traced(host, operation.run);
        walk_calls(operation, clean, [&]() -> Host& { return host; }, true, tally);
        if (::testing::Test::HasFailure()) break;
    }
    return tally.cases;
}

TEST(FailureInjection, Registration) {
    std::printf("[ registration: %zu failures injected ]\n", walk_registration(walk));
}

// The host's getters that hand out an object or a text, which the host can
// make succeed and give nothing.
const std::set<std::string, std::less<>> kGettersOfObjectsOrTexts{
    "AsArray", "AsCollection", "AsMethod", "AsVariable", "CreateMethodContext", "GetArray", "GetArrayElement",
    "GetCollection", "GetCollectionMember", "GetDictionaryString", "GetMethod", "GetVariable", "Item",
    "get_AbortMethods", "get_AsItem", "get_ClassFlags", "get_Description", "get_Diagnostics", "get_Elements",
    "get_Entries", "get_EnumEntry", "get_IndexValues", "get_IndexedArray", "get_Item", "get_Items", "get_Members",
    "get_Name", "get_OutputClasses", "get_Ref", "get_RefreshItems", "get_Reply", "get_Request", "get_ResponseCodes",
    "get_StatusClasses", "get_Text", "get_Transactions", "get_TriggerItems", "get_Type", "get_Variables",
};

// Whether the traced call `line`, such as `VariableItem.get_Type()`, is one
// of those getters'.
bool hands_out_object_or_text(std::string_view line) {
    auto operation = line.substr(line.find('.') + 1);
    return kGettersOfObjectsOrTexts.contains(operation.substr(0, operation.find('(')));
}

// Makes each getter of `operation` that hands out an object or a text (as
// sampled) give nothing, on the host `host_for` gives for each case. Where
// the operation needs that object it fails with E_POINTER, where it needs
// nothing (a text, an element that may be missing) it succeeds; it never
// crashes and keeps no reference. A clean call afterwards gives `clean`
// again when `repeatable`.
void walk_getters_giving_nothing(const Operation& operation, const Traced& clean,
                                 const std::function<Host&()>& host_for, bool repeatable, qx::test::Tally& tally) {
    std::vector<std::size_t> getters;
    for (std::size_t call = 1; call <= clean.trace.size(); ++call)
        if (hands_out_object_or_text(clean.trace[call - 1])) getters.push_back(call);
    for (auto position : qx::test::walk_positions(getters.size())) {
        if (::testing::Test::HasFailure()) return;
        std::size_t call = getters[position - 1];
        Host& host = host_for();
        auto given = traced(host, operation.run, call, S_OK);
        const std::string where = operation.label + ", call " + std::to_string(call) + " " + clean.trace[call - 1];
        bool expected = given.outcome.code == S_OK || given.outcome.code == E_POINTER;
        auto kept = host.audit().size();
        ++tally.cases;
        tally.changed_hresults += !expected;
        tally.kept_references += kept;
        EXPECT_TRUE(expected) << where << ": 0x" << std::hex << static_cast<unsigned long>(given.outcome.code);
        EXPECT_EQ(kept, 0u) << where;
        if (repeatable) {
            EXPECT_TRUE(operation.run(host) == clean.outcome) << where << ", then a clean call";
        }
    }
}

TEST(FailureInjection, GettersGivingNothingDuringRegistration) {
    std::printf("[ registration: %zu getters gave nothing ]\n", walk_registration(walk_getters_giving_nothing));
}

TEST(FailureInjection, EveryItemOperation) {
    std::printf("[ item operations: %zu failures injected ]\n", walk_item_operations(walk));
}

TEST(FailureInjection, GettersGivingNothingDuringItemOperations) {
    std::printf("[ item operations: %zu getters gave nothing ]\n", walk_item_operations(walk_getters_giving_nothing));
}

}  // namespace
