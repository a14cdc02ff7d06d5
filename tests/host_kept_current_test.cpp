// The registered items the module reads through the Kernel (arrays'
// elements, collections' members, table variables' entries) are kept current
// by computing again, when next reached, only what read a changed value:
// whatever order values change in, and whoever changes them, every item comes
// out as on a host given the final values at once; the host's own
// computations during a request stay out of its trace, and one that fails is
// tried again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/context.h"
#include "kernel/capture.h"
#include "kernel/host.h"
#include "platform/bstr.h"
#include "platform/posix/allocation_failures.h"
#include "tests/item_walk.h"

namespace {

using qx::Bstr;
using qx::ComPtr;
using qx::host::ItemKind;
using qx::test::Outcome;
using qx::test::outcome_of;
using namespace qx::kernel;

using Settings = std::vector<std::pair<std::string, double>>;

// Values that change what the arrays, collections, table variables and the
// items resolved through them hold.
const Settings kSettings = {{"CURROUTPASSIGN", 6},  {"HMISTATELOCKING", 3}, {"CURROUTPASSIGN", 250},
                            {"SYSUNITMASS", 75},    {"TOTASSIGN1", 2},      {"HMISTATELOCKING", 1},
                            {"CURROUTPASSIGN", 1}};

class KeptCurrent : public ::testing::Test {
protected:
    void SetUp() override {
        stepwise.register_all();
        at_once.register_all();
    }

    // Every item computed on both hosts, compared.
    void expect_same_items() {
        for (const auto& name : at_once.names(ItemKind::Variable))
            EXPECT_TRUE(stepwise.variable(name) == at_once.variable(name)) << name;
        for (const auto& name : at_once.names(ItemKind::Array))
            EXPECT_TRUE(stepwise.array(name) == at_once.array(name)) << name;
        for (const auto& name : at_once.names(ItemKind::Collection))
            EXPECT_TRUE(stepwise.collection(name) == at_once.collection(name)) << name;
        for (const auto& name : at_once.names(ItemKind::Menu))
            EXPECT_TRUE(stepwise.menu(name) == at_once.menu(name)) << name;
        for (const auto& name : at_once.names(ItemKind::Command))
            EXPECT_TRUE(stepwise.command(name) == at_once.command(name)) << name;
    }

    // Computes everything the module reads through the Kernel on `host`.
    static void compute_registered_kinds(Host& host) {
        for (auto kind : {ItemKind::Array, ItemKind::Collection, ItemKind::Variable})
            for (const auto& name : host.names(kind)) {
                if (kind == ItemKind::Array) host.array(name);
                else if (kind == ItemKind::Collection) host.collection(name);
                else host.variable(name);
            }
    }

    Host stepwise, at_once;
};

TEST_F(KeptCurrent, ValuesChangedOneByOneGiveWhatTheFinalValuesGiveAtOnce) {
    for (const auto& [variable, value] : kSettings) {
        stepwise.set_value(variable, value);
        compute_registered_kinds(stepwise);
        at_once.set_value(variable, value);
    }
    expect_same_items();
}

// A method run's assignments are seen while it lives, saved ones stay and
// unsaved ones vanish with an aborted run; the registered items follow.
TEST_F(KeptCurrent, ARunsAssignmentsReachTheItemsAndLeaveWithTheRun) {
    auto start = [](Host& host) {
        VARIANT obj;
        VariantInit(&obj);
        ComPtr<IMethodContext> context;
        qx::check(host.component_model()->CreateMethodContext(obj, Bstr(u"a_method").get(), context.put()));
        return context;
    };
    auto assign = [](IMethodContext* context, const char16_t* variable, LONG value) {
        VARIANT_BOOL done = VARIANT_FALSE;
        qx::check(context->AssignLongVar(Bstr(variable).get(), value, &done));
    };
    {
        auto run = start(stepwise);
        assign(run.get(), u"CURROUTPASSIGN", 250);
        compute_registered_kinds(stepwise);
        at_once.set_value("CURROUTPASSIGN", 250);
        expect_same_items();
        assign(run.get(), u"HMISTATELOCKING", 3);
        LONG status = 0;
        qx::check(run->SaveValues(&status));
        assign(run.get(), u"CURROUTPASSIGN", 6);
        compute_registered_kinds(stepwise);
        stepwise.abort_running_methods();  // the unsaved assignment goes with the aborted run
    }
    at_once.set_value("HMISTATELOCKING", 3);
    expect_same_items();
}

// A request after a change computes the outdated items it reaches while the
// module is inside it, outside the trace and taking none of the failures
// injected into it: traced with a failure injected into one of its calls, it
// goes as on a host that had computed those items before the request.
TEST_F(KeptCurrent, ItemsComputedDuringARequestStayOutOfItsTrace) {
    using Request = std::function<Outcome(Host&)>;
    const std::pair<const char*, Request> requests[] = {
        {"array resolved through another",
         [](Host& host) { return outcome_of([&] { return host.array("dynamic_variables"); }); }},
        {"menu", [](Host& host) { return outcome_of([&] { return host.menu("currOutpBlock7_Menu"); }); }},
    };
    auto traced = [](Host& host, const Request& request, std::size_t call, HRESULT code) {
        host.trace_start();
        host.inject_failure(call, code);
        auto outcome = request(host);
        return std::pair(outcome, host.trace_stop());
    };
    double level = 0;
    for (const auto& [what, request] : requests) {
        std::size_t calls = traced(at_once, request, 0, S_OK).second.size();
        for (HRESULT code : {E_FAIL, S_OK})
            for (std::size_t call : qx::test::walk_positions(calls)) {
                level = 2 - level;  // outdates what the access level reaches
                stepwise.set_value("HMISTATELOCKING", level);
                at_once.set_value("HMISTATELOCKING", level);
                request(at_once);
                auto expected = traced(at_once, request, call, code);
                auto got = traced(stepwise, request, call, code);
                EXPECT_TRUE(got.first == expected.first) << what << ", call " << call;
                EXPECT_EQ(got.second, expected.second) << what << ", call " << call;
            }
    }
}

// The Kernel's getters compute an outdated registered item before handing it
// out or reading it, also when called directly.
class KernelOverOutdatedItems : public ::testing::Test {
protected:
    void SetUp() override {
        host.register_all();
        host.set_value("secondary_variable_code", 84);  // in transmitter_variables only at access level 2
    }

    // dynamic_variables, registered, as the Kernel hands it out; S_OK or the
    // getter's failure.
    HRESULT dynamic_variables(ComPtr<IArrayItem>& array) { return host.kernel()->GetArray(ref.get(), array.put()); }
    // Whether its element 2, resolved through transmitter_variables, names a
    // registered item.
    bool resolves_secondary_variable(IArrayItem* array) {
        ComPtr<IDDItem> element;
        qx::check(host.kernel()->GetArrayElement(array, 2, element.put()));
        return static_cast<bool>(element);
    }

    Host host;
    ComPtr<IItemRef> ref = qx::make_ref(u"dynamic_variables", ItemKind::Array);
};

TEST_F(KernelOverOutdatedItems, HandsOutAnArrayWithTheElementsOfTheCurrentValues) {
    for (double level : {2, 0, 2}) {
        host.set_value("HMISTATELOCKING", level);
        ComPtr<IArrayItem> array;
        ASSERT_EQ(dynamic_variables(array), S_OK);
        EXPECT_EQ(resolves_secondary_variable(array.get()), level == 2) << level;
        ArraySnapshot registered;
        registered.name = "dynamic_variables";
        capture(Ptr<ArrayItem>::share(host_object<ArrayItem>(array.get())), registered);
        auto computed = host.array("dynamic_variables");
        computed.diagnostics.clear();
        EXPECT_TRUE(registered == computed) << level;
    }
}

// The Kernel hands out a registered variable as it stands and computes it when
// the module first looks at its attributes, which its value alone does not
// need; a computation that failed is tried again at the next look.
TEST_F(KernelOverOutdatedItems, ComputesAVariableWhenItsAttributesAreFirstRead) {
    host.set_value("HMISTATELOCKING", 3);  // CURROUTPASSIGN has entries only at this level
    host.set_value("CURROUTPASSIGN", 6);
    auto variable_ref = qx::make_ref(u"CURROUTPASSIGN", ItemKind::Variable);
    ComPtr<IVariableItem> variable;
    auto before = QxTestTextAllocations();
    ASSERT_EQ(host.kernel()->GetVariable(variable_ref.get(), variable.put()), S_OK);
    qx::Variant value;
    ASSERT_EQ(variable->get_Value(value.get()), S_OK);
    EXPECT_EQ(value.ref().dblVal, 6);
    EXPECT_EQ(QxTestTextAllocations(), before) << "computed for its value";

    ComPtr<IVariableType> type;
    QxTestFailTextAllocation(1);
    EXPECT_EQ(variable->get_Type(type.put()), E_OUTOFMEMORY);
    QxTestFailTextAllocation(0);
    ASSERT_EQ(variable->get_Type(type.put()), S_OK);
    VariableSnapshot registered;
    registered.name = "CURROUTPASSIGN";
    capture(Ptr<VariableItem>::share(host_object<VariableItem>(variable.get())), registered);
    auto computed = host.variable("CURROUTPASSIGN");
    computed.valid.reset();
    computed.diagnostics.clear();
    EXPECT_TRUE(registered == computed);
    EXPECT_FALSE(computed.type->entries.empty());
}

// Each text allocation of the items' computation failing in turn: the getter
// fails with E_OUTOFMEMORY and the items stay outdated, so that the next
// getter computes them again.
TEST_F(KernelOverOutdatedItems, AnItemWhoseComputationFailedIsComputedAgain) {
    std::size_t failed = 0;
    auto kept_by_the_test = host.audit().size();  // its ItemRef
    for (unsigned long nth = 1;; ++nth) {
        host.set_value("HMISTATELOCKING", 0);
        host.set_value("HMISTATELOCKING", 2);
        auto before = QxTestTextAllocations();
        QxTestFailTextAllocation(nth);
        ComPtr<IArrayItem> array;
        HRESULT hr = dynamic_variables(array);
        QxTestFailTextAllocation(0);
        if (QxTestTextAllocations() - before < nth) break;  // none failed
        ++failed;
        EXPECT_EQ(hr, E_OUTOFMEMORY) << "allocation " << nth;
        ASSERT_EQ(dynamic_variables(array), S_OK) << "allocation " << nth;
        EXPECT_TRUE(resolves_secondary_variable(array.get())) << "allocation " << nth;
        array.reset();
        EXPECT_EQ(host.audit().size(), kept_by_the_test) << "allocation " << nth;
    }
    EXPECT_GT(failed, 0u);
}

}  // namespace
