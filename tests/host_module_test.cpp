// The reference host over the real module: registration, fresh objects for
// names in no catalog, arrays kept current, the reference audit, the trace
// and unloading.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "common/context.h"
#include "host/classes.h"
#include "kernel/host.h"
#include "kernel/module_library.h"
#include "module/identity.h"
#include "platform/bstr.h"

namespace {

using qx::Bstr;
using qx::ComPtr;
using qx::create;
using qx::make_ref;
using qx::host::ItemKind;
using namespace qx::kernel;

// Puts each finding on a line of its own, so a failed assertion can print the whole audit. An
// empty audit gives an empty text.
std::string describe(const std::vector<AuditFinding>& findings) {
    std::string text;
    for (const auto& finding : findings) text += finding.to_string() + "\n";
    return text;
}

// The snapshot of an object nothing was set on.
template <class Snapshot>
Snapshot untouched(const std::string& name) {
    // Members other than the name keep the values a default-constructed snapshot has, so comparing
    // with a computed one also shows any attribute that was set by mistake.
    Snapshot snapshot;
    snapshot.name = name;
    // A variable has a type object from the start, even when nothing was set on it, so its
    // untouched snapshot holds an empty type instead of none. The other snapshots need no such
    // step.
    if constexpr (std::is_same_v<Snapshot, VariableSnapshot>) snapshot.type.emplace();
    return snapshot;
}

// Each test gets a new fixture and so a newly registered host of its own: values set or objects
// kept in one test can't reach the next.
class RegisteredHost : public ::testing::Test {
protected:
    void SetUp() override { host.register_all(); }
    Host host;
};

// Checks the size and both ends of each kind's name list. This catches a lost, added or moved
// entry at the borders without repeating the whole catalog here.
TEST_F(RegisteredHost, RegistersEveryKindInCatalogOrder) {
    const struct {
        ItemKind kind;
        std::size_t count;
        const char* first;
        const char* last;
    } cases[] = {
        {ItemKind::Variable, 418, "units_code", "online_status"},
        {ItemKind::Command, 22, "read_pv", "read_member_of_array"},
        {ItemKind::Menu, 72, "flow_root_hart", "menu_Simulation_Output_CH_1"},
        {ItemKind::Method, 44, "return_to_normal", "post_edit_SUPERVISIONRST_LOCAL"},
        {ItemKind::RefreshRelation, 37, "SYSUNITVOLFLOW_Refresh", "SERVICECORIOLISGASTYPE_Refresh"},
        {ItemKind::UnitRelation, 4, "TOTSUM1_relation", "TOTOVERFLOW2_UNIT_relation"},
        {ItemKind::Array, 8, "arrVarParams1SubIdx1", "loop_warning_variables"},
        {ItemKind::Collection, 13, "off_collection", "DTMData"},
    };
    for (const auto& c : cases) {
        auto names = host.names(c.kind);
        // Has to be an ASSERT: the counts in the table are all above zero, so once it holds,
        // front() and back() below have an element to read.
        ASSERT_EQ(names.size(), c.count) << c.first;
        EXPECT_EQ(names.front(), c.first);
        EXPECT_EQ(names.back(), c.last);
    }
    // A kind with nothing registered gives an empty list and no error.
    EXPECT_TRUE(host.names(ItemKind::EditDisplay).empty());
}

// The expected lists are built from the host's own names, each paired with the kind number its
// reference carries: 1 for commands, 5 for refresh relations and 6 for unit relations. The
// comparison depends on order.
TEST_F(RegisteredHost, KeepsTheCommandAndRelationListsInRegistrationOrder) {
    std::vector<RefValue> commands, relations;
    for (const auto& name : host.names(ItemKind::Command)) commands.push_back({name, 1});
    for (const auto& name : host.names(ItemKind::RefreshRelation)) relations.push_back({name, 5});
    // Runs after the refresh relations because relation_list holds both kinds in one list, with
    // the unit relations at the end.
    for (const auto& name : host.names(ItemKind::UnitRelation)) relations.push_back({name, 6});
    EXPECT_EQ(host.command_list(), commands);
    EXPECT_EQ(host.relation_list(), relations);
}

TEST_F(RegisteredHost, GivesTheUntouchedObjectForANameInNoCatalog) {
    // The variable catalog has "units_code", so this also shows that names are matched with regard
    // to letter case.
    const std::string name = "Units_Code";  // a catalog name in other letter case
    EXPECT_TRUE(host.variable(name) == untouched<VariableSnapshot>(name));
    EXPECT_TRUE(host.command(name) == untouched<CommandSnapshot>(name));
    EXPECT_TRUE(host.menu(name) == untouched<MenuSnapshot>(name));
    EXPECT_TRUE(host.method(name) == untouched<MethodSnapshot>(name));
    EXPECT_TRUE(host.array(name) == untouched<ArraySnapshot>(name));
    EXPECT_TRUE(host.collection(name) == untouched<CollectionSnapshot>(name));
    EXPECT_TRUE(host.refresh_relation(name) == untouched<RefreshRelationSnapshot>(name));
    EXPECT_TRUE(host.unit_relation(name) == untouched<UnitRelationSnapshot>(name));
    // Executing an unknown method counts as success, and the lookups above leave no diagnostics
    // behind either.
    EXPECT_EQ(host.execute_method(name).result, S_OK);
    EXPECT_TRUE(host.diagnostics().empty());
}

// dynamic_variables resolves its elements through the registered
// transmitter_variables, whose elements follow HMISTATELOCKING: the host has
// to compute that array again after the value changed.
TEST_F(RegisteredHost, ComputesRegisteredArraysAgainAfterAValueChanged) {
    // The full text is needed because std::count below compares whole diagnostics, not parts of
    // them.
    const std::string missing = "velquist: 226, 36: reference evaluates to Nothing";
    // Set once before the loop, so the access level is the only thing that differs between the
    // cases.
    host.set_value("secondary_variable_code", 84);  // in transmitter_variables only at access level 2
    // The level goes 2, 0, 2. The second case fails if the first result is reused, and the third
    // fails if the unresolved state sticks.
    const struct {
        double access_level;
        bool resolved;
    } cases[] = {{2, true}, {0, false}, {2, true}};
    for (const auto& c : cases) {
        host.set_value("HMISTATELOCKING", c.access_level);
        auto array = host.array("dynamic_variables");
        // Looks the element up by its own index, not by its place in the vector. The ASSERT after
        // it keeps the end iterator from being dereferenced.
        auto secondary = std::find_if(array.elements.begin(), array.elements.end(),
                                      [](const auto& element) { return element.index == 2; });
        ASSERT_NE(secondary, array.elements.end());
        // The element is there in both states; what changes is whether it has a reference.
        EXPECT_EQ(secondary->ref.has_value(), c.resolved) << c.access_level;
        // An unresolved element has to be reported exactly once: at level 0 the message is counted
        // once, at level 2 not at all.
        EXPECT_EQ(std::count(array.diagnostics.begin(), array.diagnostics.end(), missing), c.resolved ? 0 : 1);
    }
}

// After every entry operation the module holds no reference to a host object.
TEST_F(RegisteredHost, ModuleKeepsNoReferenceOverEveryItem) {
    // Methods appear twice because capturing a method's attributes and executing it are separate
    // entry operations, and either could leave a reference behind.
    const std::pair<ItemKind, std::function<void(const std::string&)>> kinds[] = {
        {ItemKind::Variable, [&](const std::string& name) { host.variable(name); }},
        {ItemKind::Command, [&](const std::string& name) { host.command(name); }},
        {ItemKind::Menu, [&](const std::string& name) { host.menu(name); }},
        {ItemKind::Method, [&](const std::string& name) { host.method(name); }},
        {ItemKind::Method, [&](const std::string& name) { host.execute_method(name); }},
        {ItemKind::RefreshRelation, [&](const std::string& name) { host.refresh_relation(name); }},
        {ItemKind::UnitRelation, [&](const std::string& name) { host.unit_relation(name); }},
        {ItemKind::Array, [&](const std::string& name) { host.array(name); }},
        {ItemKind::Collection, [&](const std::string& name) { host.collection(name); }},
    };
    // The starting point has to be free of findings, otherwise one left from registration would be
    // blamed on the first kind computed below.
    ASSERT_TRUE(host.audit().empty()) << "after registration:\n" << describe(host.audit());
    for (const auto& [kind, compute] : kinds) {
        auto names = host.names(kind);
        // The results are thrown away at once; what counts is what stays referenced afterwards.
        // The audit runs once per kind, so a failure tells the kind but not the single item.
        for (const auto& name : names) compute(name);
        auto findings = host.audit();
        EXPECT_TRUE(findings.empty()) << "after computing every " << names.front() << "...:\n" << describe(findings);
    }
}

TEST_F(RegisteredHost, AuditNamesAReferenceKeptOutsideTheHost) {
    // A raw pointer, so that the reference GetVariable hands out stays open until the explicit
    // Release below.
    IVariableItem* kept = nullptr;
    qx::check(host.kernel()->GetVariable(make_ref(u"units_code", ItemKind::Variable).get(), &kept));
    auto findings = host.audit();
    ASSERT_EQ(findings.size(), 1u) << describe(findings);
    EXPECT_EQ(findings[0].object, R"(VariableItem ItemRef("units_code",0))");
    // One reference is the host's own and accounted for, the other is `kept`. After the Release
    // both numbers would be 1, and the audit has nothing to report.
    EXPECT_EQ(findings[0].references, 2u);
    EXPECT_EQ(findings[0].accounted, 1u);
    kept->Release();
    EXPECT_TRUE(host.audit().empty()) << describe(host.audit());
}

TEST_F(RegisteredHost, AuditNamesALeakedObjectButNotWhatItHolds) {
    // detach() takes the reference away from the smart pointer without releasing it, so the list
    // lives on with a count of 1 that no owner in the host explains.
    auto* leaked = create<IItemRefList>().detach();
    // The temporary reference is gone after this statement and the list is its one remaining
    // holder. The audit can explain that holder, which is why a single finding is expected and not
    // two.
    qx::check(leaked->Add(make_ref(u"send_X", ItemKind::Method).get(), 0, 0));
    auto findings = host.audit();
    ASSERT_EQ(findings.size(), 1u) << describe(findings);
    EXPECT_EQ(findings[0].to_string(),
              "ItemRefList: 1 references, 0 accounted for (leaked: nothing in the host refers to it)");
    // Releasing the list also lets go of the reference in it, so both objects disappear from the
    // audit.
    leaked->Release();
    EXPECT_TRUE(host.audit().empty()) << describe(host.audit());
}

// The trace prints each call the module makes on a host object.
TEST(HostTrace, PrintsEveryCallWithItsArguments) {
    Host host;
    auto ref = make_ref(u"send_X", ItemKind::Method);
    auto list = create<IItemRefList>();
    auto variable = create<IVariableItem>();
    auto type = create<IVariableType>();
    auto data_item = create<IDataItem>();
    auto entry = create<IEnumEntry>();
    // Pairs each call with the line it should print. The calls run in table order and build on
    // each other: Init renames `ref` from "send_X" to "units_code", and the Add after it already
    // prints the new name.
    const std::pair<std::function<HRESULT()>, std::string> calls[] = {
        {[&] { return ref->Init(Bstr(u"units_code").get(), 0); }, R"(ItemRef.Init("units_code",0))"},
        {[&] { return list->Add(ref.get(), 1, 0); }, R"(ItemRefList.Add(ItemRef("units_code",0),1,0))"},
        {[&] { return type->put_TypeCode(4); }, "VariableType.put_TypeCode(4)"},
        {[&] { return type->SetMinValue(0, -1e21); }, "VariableType.SetMinValue(0,-1e+21)"},
        {[&] { return type->put_ScalingFactor(0.00027778); }, "VariableType.put_ScalingFactor(0.00027778)"},
        {[&] { return type->AddEnumEntry(3, entry.get()); }, "VariableType.AddEnumEntry(3,EnumEntry)"},
        {[&] { return entry->put_Description(Bstr(u"°C").get()); }, "EnumEntry.put_Description(\"°C\")"},
        {[&] {
             // An out parameter doesn't show in the printed arguments. The returned type has to be
             // released here, and that Release adds no line, since the expected trace has just the
             // get_Type call.
             IVariableType* out = nullptr;
             HRESULT hr = variable->get_Type(&out);
             out->Release();
             return hr;
         },
         "VariableItem.get_Type()"},
        {[&] { return variable->SetHandling(1, VARIANT_TRUE); }, "VariableItem.SetHandling(1,true)"},
        {[&] { return variable->putref_PreEditActions(nullptr); }, "VariableItem.putref_PreEditActions(null)"},
        {[&] {
             // The argument is passed by pointer, and the trace prints the value it points to,
             // here 1.
             LONG kind = 1;
             return data_item->put_Kind(&kind);
         },
         "DataItem.put_Kind(1)"},
        {[&] { return data_item->put_Constant(qx::Variant::of_i2(254).ref()); }, "DataItem.put_Constant(254)"},
    };
    // Tracing starts after the objects were created, so the recorded lines are those of the
    // table's calls alone.
    host.trace_start();
    std::vector<std::string> expected;
    for (const auto& [call, line] : calls) {
        EXPECT_EQ(call(), S_OK) << line;
        expected.push_back(line);
    }
    // Compares the whole vector, so an extra, missing or reordered line fails as well as a wrong
    // text.
    EXPECT_EQ(host.trace_stop(), expected);
    // A call that works as usual but comes after the stop. The next trace_stop has to be empty,
    // which also shows that the first one handed over all its lines.
    EXPECT_EQ(type->put_TypeCode(0), S_OK);
    EXPECT_TRUE(host.trace_stop().empty()) << "nothing is recorded after trace_stop";
}

TEST(HostLoading, FailsClearlyForAMissingModuleFile) {
    // A path that can't be loaded has to surface as an exception from the constructor, so no
    // half-built host comes into being.
    EXPECT_THROW(Host("/nonexistent/libQuorvex.so"), std::runtime_error);
}

TEST(HostLoading, ModuleCanUnloadOnlyWithoutLiveObjects) {
    // Stays loaded throughout the test, so the module can still be asked after the objects and the
    // host below are gone.
    ModuleLibrary library(QX_MODULE_FILE);
    {
        auto model = library.create<IDDDataModel>(qx::module::CLSID_DDDataModel);
        // One live object is enough to answer S_FALSE. The inner scope releases the model before
        // the module is asked again.
        EXPECT_EQ(library.can_unload_now(), S_FALSE);
    }
    EXPECT_EQ(library.can_unload_now(), S_OK);
    {
        Host host;
        // A host keeps something of the module alive from construction on, even before
        // register_all. Destroying it has to give all of that back, as the last check shows.
        EXPECT_EQ(host.can_unload_now(), S_FALSE);
    }
    EXPECT_EQ(library.can_unload_now(), S_OK);
}

}  // namespace
