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

TEST(TextAllocationFailures, FailRegistration) {
    Host baseline;
    unsigned long count = allocations_of([&] { baseline.register_all(); });
    ASSERT_GT(count, 0u);
    std::size_t cases = 0;
    for (auto nth : qx::test::walk_positions(count)) {
        Host host;
        auto outcome = with_failing_allocation(nth, [&] {
            return qx::test::outcome_of([&] {
                host.register_all();
                return host.names(qx::host::ItemKind::Variable);
            });
        });
        ASSERT_TRUE(outcome && outcome->code == E_OUTOFMEMORY) << "allocation " << nth << " of " << count;
        ASSERT_TRUE(host.audit().empty()) << "allocation " << nth;
        ++cases;
    }
    std::printf("[ registration: %zu of %lu text allocations failed ]\n", cases, count);
    qx::test::record_figure("failure_cases", cases);
}

TEST(TextAllocationFailures, FailEveryItemOperation) {
    Host host;
    host.register_all();
    std::size_t cases = 0, allocations = 0;
    for (const auto& operation : qx::test::item_operations(host)) {
        operation.run(host);  // what the host learns once (command layouts) is learnt
        Outcome before;
        unsigned long count = allocations_of([&] { before = operation.run(host); });
        allocations += count;
        for (auto nth : qx::test::walk_positions(count)) {
            auto outcome = with_failing_allocation(nth, [&] { return operation.run(host); });
            if (!outcome) continue;
            ASSERT_EQ(outcome->code, E_OUTOFMEMORY) << operation.label << ", allocation " << nth << " of " << count;
            ASSERT_TRUE(host.audit().empty()) << operation.label << ", allocation " << nth;
            ++cases;
        }
        ASSERT_TRUE(operation.run(host) == before) << operation.label;
    }
    std::printf("[ item operations: %zu of %zu text allocations failed ]\n", cases, allocations);
    qx::test::record_figure("failure_cases", cases);
}

}  // namespace
