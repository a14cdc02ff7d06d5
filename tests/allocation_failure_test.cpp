// Any text the module or the host allocates may not be allocated: the
// operation then fails with E_OUTOFMEMORY, hands the host no missing text,
// keeps no reference and leaks nothing, and the next call computes what it
// computed before.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "platform/posix/allocation_failures.h"
#include "tests/item_walk.h"

namespace {

using qx::kernel::Host;
using qx::test::Outcome;

// Runs `run` with the `nth` text allocation it makes failing; none when it
// made fewer (a method run's allocations depend on the values it meets).
template <class Run>
std::optional<Outcome> with_failing_allocation(unsigned long nth, Run&& run) {
    auto before = QxTestTextAllocations();
    QxTestFailTextAllocation(nth);
    auto outcome = run();
    QxTestFailTextAllocation(0);
    if (QxTestTextAllocations() - before < nth) return std::nullopt;
    return outcome;
}

// The text allocations `run` makes.
template <class Run>
unsigned long allocations_of(Run&& run) {
    auto before = QxTestTextAllocations();
    run();
    return QxTestTextAllocations() - before;
}

// One case: the operation failed with E_OUTOFMEMORY and left no reference.
void check(qx::test::Tally& tally, const Outcome& outcome, const Host& host, const std::string& where) {
    auto kept = host.audit().size();
    ++tally.cases;
    tally.changed_hresults += outcome.code != E_OUTOFMEMORY;
    tally.kept_references += kept;
    EXPECT_EQ(outcome.code, E_OUTOFMEMORY) << where;
    EXPECT_EQ(kept, 0u) << where;
}

// Registration passes every name where the module's tables keep it: no text
// is allocated, so none can fail to be.
TEST(TextAllocationFailures, RegistrationAllocatesNoText) {
    Host host;
    EXPECT_EQ(allocations_of([&] { host.register_all(); }), 0u);
    EXPECT_EQ(host.names(qx::host::ItemKind::Variable).size(), 418u);
}

TEST(TextAllocationFailures, FailEveryItemOperation) {
    Host host;
    host.register_all();
    qx::test::Tally tally;
    std::size_t allocations = 0;
    for (const auto& operation : qx::test::item_operations(host)) {
        operation.run(host);  // what the host learns once (command layouts) is learnt
        Outcome before;
        unsigned long count = allocations_of([&] { before = operation.run(host); });
        allocations += count;
        for (auto nth : qx::test::walk_positions(count)) {
            if (HasFailure()) break;
            auto outcome = with_failing_allocation(nth, [&] { return operation.run(host); });
            if (!outcome) continue;
            check(tally, *outcome, host, operation.label + ", allocation " + std::to_string(nth));
        }
        ASSERT_TRUE(operation.run(host) == before) << operation.label;
    }
    std::printf("[ item operations: %zu of %zu text allocations failed ]\n", tally.cases, allocations);
}

}  // namespace
