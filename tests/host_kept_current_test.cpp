// The registered items the module reads through the Kernel (arrays'
// elements, collections' members, table variables' entries) are kept current
// by computing again only what read a changed value: whatever order values
// change in, and whoever changes them, every item comes out as on a host
// given the final values at once.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/context.h"
#include "kernel/host.h"
#include "platform/bstr.h"

namespace {

using qx::Bstr;
using qx::ComPtr;
using qx::host::ItemKind;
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

}  // namespace
