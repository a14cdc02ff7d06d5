// The menus as the host sees them through the module: every entry names a
// registered item, the tree reaches every menu but its entry points, the
// records read from their image as they are written, entries follow the
// values their conditions read, resolved members report what they do not
// find, and the host calls come in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/context.h"
#include "host/classes.h"
#include "kernel/capture.h"
#include "kernel/host.h"
#include "menus/tree.h"
#include "platform/bstr.h"
#include "tests/variable_traces.h"

namespace {

using qx::Bstr;
using qx::ComPtr;
using qx::host::ItemKind;
using qx::kernel::Host;
using qx::kernel::MenuSnapshot;
using qx::menus::Entry;
using Strings = std::vector<std::string>;
using Values = std::map<std::string, double>;

std::string name_of(std::u16string_view name) { return qx::utf8(name); }

std::string values_text(const Values& values) {
    std::string text;
    for (const auto& [name, value] : values) text += name + "=" + std::to_string(value) + " ";
    return text;
}

// The referenced names of a computed menu, "()" for an empty reference.
Strings refs(const MenuSnapshot& menu) {
    Strings names;
    for (const auto& entry : menu.entries) names.push_back(entry.ref ? entry.ref->name : "()");
    return names;
}

class Menus : public ::testing::Test {
protected:
    void SetUp() override { host.register_all(); }

    MenuSnapshot computed(const std::string& name, const Values& values) {
        for (const auto& [variable, value] : values) host.set_value(variable, value);
        return host.menu(name);
    }

    Host host;
};

// ---------------------------------------------------------------- the tree

// Every entry of every menu, whatever its condition, names a registered item
// of the kind it states, or is one of the members resolved at computation.
TEST_F(Menus, EveryEntryNamesARegisteredItemOfItsKind) {
    std::map<ItemKind, std::set<std::string>> registered;
    for (ItemKind kind : {ItemKind::Variable, ItemKind::Menu, ItemKind::Method}) {
        auto names = host.names(kind);
        registered[kind] = {names.begin(), names.end()};
    }
    Strings resolved;
    for (const auto& menu : qx::menus::kMenus) {
        for (const Entry& entry : menu.entries) {
            std::string where = name_of(menu.name) + ": " + name_of(entry.name);
            switch (entry.source) {
                case Entry::Source::Item:
                    ASSERT_TRUE(registered.contains(entry.kind))
                        << where << " has kind " << static_cast<int>(entry.kind);
                    EXPECT_TRUE(registered[entry.kind].contains(name_of(entry.name))) << where;
                    break;
                case Entry::Source::DynamicValue:
                    resolved.push_back(name_of(menu.name) + " dynamic value " + std::to_string(entry.element) + " at " +
                                       name_of(entry.site));
                    break;
                case Entry::Source::ConnectionMember:
                    resolved.push_back(name_of(menu.name) + " DTMData member " + name_of(entry.name));
                    break;
            }
        }
    }
    EXPECT_EQ(resolved, (Strings{"offline_root_menu dynamic value 1 at velmira:7234, 28",
                                 "offline_root_menu dynamic value 2 at velmira:7235, 28",
                                 "root_menu dynamic value 1 at velmira:7252, 28",
                                 "root_menu dynamic value 2 at velmira:7253, 28",
                                 "__QKR__connection_menu DTMData member TAG",
                                 "__QKR__connection_menu DTMData member ADDRESSNr"}));
    // The resolved members are registered variables as the host computes them.
    const struct {
        const char* menu;
        Strings refs;
    } cases[] = {
        {"root_menu", {"MainMenuMoranta40_Menu", "DeviceData_Menu", "flow_root_hart", "OFFVALUE", "OFFVALUE",
                       "CURROUTPNOMINALCURR", "FREQOUTPNOMINALVAL"}},
        {"offline_root_menu", {"MainMenuMoranta40_Menu", "DeviceData_Menu", "flow_root_hart", "OFFVALUE", "OFFVALUE",
                               "CURROUTPNOMINALCURR", "FREQOUTPNOMINALVAL"}},
        {"__QKR__connection_menu",
         {"tag", "polling_address", "__QKR__DynAvailTime", "__QKR__StaticAvailTime", "__QKR__RefreshOnConnect"}},
    };
    for (const auto& c : cases) {
        auto menu = host.menu(c.menu);
        EXPECT_EQ(refs(menu), c.refs) << c.menu;
        for (const auto& entry : menu.entries) {
            ASSERT_TRUE(entry.ref) << c.menu;
            EXPECT_TRUE(registered[static_cast<ItemKind>(entry.ref->kind)].contains(entry.ref->name)) << c.menu;
        }
        EXPECT_TRUE(menu.diagnostics.empty()) << c.menu;
    }
}

// Apart from the entry points the host opens by name and the menus that no
// menu shows, every menu is an entry of another menu.
TEST_F(Menus, EveryMenuButTheEntryPointsIsAnEntryOfAnotherMenu) {
    const std::set<std::string> entry_points = {
        "root_menu",          "offline_root_menu", "hot_key",          "upload_variables", "UploadMenuDTM",
        "menu_Print_Offline", "menu_Print_Online", "menuObserveTrend", "menu_Simulation",  "__QKR__connection_menu",
        "OfflineMenuDTM",     "UPLOAD_MENU_DTM",   "menu_Diagnosis",   "menu_Header",      "menu_Reset",
        "menu_Lock",
    };
    const std::set<std::string> shown_nowhere = {
        "flow_root_device_revisions", "cyctransfr_iss_Menu", "cyctransfr_ess_Menu",   "totBlock51_Menu",
        "totBlock51_Menu_OFFLINE",    "ampParaBlock5_Menu",  "filterParaBlock5_Menu", "cyctrantp_iss_Menu",
        "cyctrantp_ess_Menu",
    };
    std::set<std::string> shown;
    for (const auto& menu : qx::menus::kMenus)
        for (const Entry& entry : menu.entries)
            if (entry.source == Entry::Source::Item && entry.kind == ItemKind::Menu && entry.name != menu.name)
                shown.insert(name_of(entry.name));
    for (const auto& name : host.names(ItemKind::Menu)) {
        bool expected = !entry_points.contains(name) && !shown_nowhere.contains(name);
        EXPECT_EQ(shown.contains(name), expected) << name;
    }
}

// ---------------------------------------------------------------- the records

// The pools of the menu image, as catalog.cpp lists them after the texts.
enum Pool : std::size_t { kTexts, kRecords, kEntries, kSteps };

// Whether `read` finds its rows in `pool` of the menu image: moving that
// pool's entered address by one row moves them by one row, while rows read
// where they are written stay.
template <class Row, class Read>
bool read_from_pool(Pool pool, Read read) {
    const void*& address = qx::image_detail::pool_addresses[static_cast<std::size_t>(qx::ImageId::Menus)][pool];
    const void* entered = address;
    const Row* found = read();
    address = static_cast<const Row*>(entered) + 1;
    const Row* moved = read();
    address = entered;
    return moved == found + 1;
}

// A frozen text reads as its written text, from the image's text pool.
void expect_frozen(const qx::Text& frozen, const qx::Text& written) {
    EXPECT_EQ(name_of(frozen), name_of(written));
    if (!written.empty()) {
        EXPECT_TRUE(read_from_pool<char16_t>(kTexts, [&] { return frozen.data(); }))
            << name_of(written) << " is read where it is written";
    }
}

// A frozen list's rows come from the image's pool of its row type.
template <class Row>
void expect_frozen(Pool pool, const qx::List<Row>& frozen) {
    if (!frozen.empty()) {
        EXPECT_TRUE(read_from_pool<Row>(pool, [&] { return frozen.begin(); })) << "a list is read where it is written";
    }
}

// The module reads the records from their image: every record, entry and
// condition reads as written, and every text and list comes from the image
// (a reference the image leaves out stays where it is written, a relocation).
TEST(MenuRecords, ReadFromTheirImageAsWritten) {
    auto records = qx::menus::records();
    ASSERT_EQ(records.size(), qx::menus::kMenus.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& frozen = records[i];
        const auto& written = qx::menus::kMenus[i];
        SCOPED_TRACE(name_of(written.name));
        expect_frozen(frozen.name, written.name);
        ASSERT_EQ(frozen.label.has_value(), written.label.has_value());
        if (written.label) {
            expect_frozen(*frozen.label, *written.label);
        }
        ASSERT_EQ(frozen.entries.size(), written.entries.size());
        expect_frozen(kEntries, frozen.entries);
        for (std::size_t k = 0; k < written.entries.size(); ++k) {
            SCOPED_TRACE("entry " + std::to_string(k));
            const Entry& entry = frozen.entries[k];
            const Entry& as_written = written.entries[k];
            EXPECT_EQ(entry.source, as_written.source);
            expect_frozen(entry.name, as_written.name);
            EXPECT_EQ(entry.kind, as_written.kind);
            EXPECT_EQ(entry.element, as_written.element);
            expect_frozen(entry.site, as_written.site);
            EXPECT_EQ(entry.qualifiers, as_written.qualifiers);
            ASSERT_EQ(entry.condition.size(), as_written.condition.size());
            expect_frozen(kSteps, entry.condition);
            for (std::size_t s = 0; s < as_written.condition.size(); ++s) {
                EXPECT_EQ(entry.condition[s].operation, as_written.condition[s].operation);
                EXPECT_EQ(entry.condition[s].operand, as_written.condition[s].operand);
                EXPECT_EQ(entry.condition[s].constant, as_written.condition[s].constant);
            }
        }
    }
}

// ---------------------------------------------------------------- conditions

// Entries whose conditions read the hardware entries, the access level and
// the assignments, computed afresh for each set of values.
TEST(MenuConditions, EntriesFollowTheValuesTheirConditionsRead) {
    const struct {
        const char* menu;
        Values values;
        const char* entry;
        bool present;
        std::size_t count;
    } cases[] = {
        // CURROUTPASSIGN needs exactly service access; its offline twin shows it always.
        {"currOutpBlock7_Menu", {{"HMISTATELOCKING", 2}}, "CURROUTPASSIGN", true, 12},
        {"currOutpBlock7_Menu", {{"HMISTATELOCKING", 0}}, "CURROUTPASSIGN", false, 11},
        {"currOutpBlock7_Menu", {{"HMISTATELOCKING", 1}}, "CURROUTPASSIGN", false, 11},
        {"currOutpBlock7_Menu", {{"HMISTATELOCKING", 3}}, "CURROUTPASSIGN", false, 11},
        {"currOutpBlock7_Menu_OFFLINE", {{"HMISTATELOCKING", 0}}, "CURROUTPASSIGN", true, 12},
        // The group menu has 15 entries without any of its conditional ones.
        // The service menu under service or administrator access.
        {"MainMenuMoranta40_Menu", {{"HMISTATELOCKING", 1}}, "serviceBlock5_Menu", false, 15},
        {"MainMenuMoranta40_Menu", {{"HMISTATELOCKING", 2}}, "serviceBlock5_Menu", true, 16},
        {"MainMenuMoranta40_Menu", {{"HMISTATELOCKING", 3}}, "serviceBlock5_Menu", true, 16},
        {"MainMenuMoranta40_Menu_OFFLINE", {{"HMISTATELOCKING", 3}}, "serviceBlock5_Menu_OFFLINE", true, 16},
        // The totalizer handling while either totalizer is assigned.
        {"MainMenuMoranta40_Menu", {{"TOTASSIGN1", 0}, {"TOTASSIGN2", 0}}, "totBlock52_Menu", false, 15},
        {"MainMenuMoranta40_Menu", {{"TOTASSIGN1", 1}}, "totBlock52_Menu", true, 16},
        {"MainMenuMoranta40_Menu", {{"TOTASSIGN2", 3}}, "totBlock52_Menu", true, 16},
        {"MainMenuMoranta40_Menu_OFFLINE", {{"TOTASSIGN2", 3}}, "totBlock52_Menu_OFFLINE", true, 16},
        // The optional hardware.
        {"MainMenuMoranta40_Menu", {{"HWBLOCKTABLEENTRY2", 68}}, "pulseFreqOutpBlock7_Menu", true, 16},
        {"MainMenuMoranta40_Menu", {{"HWBLOCKTABLEENTRY2", 67}}, "pulseFreqOutpBlock7_Menu", false, 15},
        {"MainMenuMoranta40_Menu", {{"HWBLOCKTABLEENTRY3", 72}}, "stateRelOutpBlock6_Menu", true, 16},
        {"MainMenuMoranta40_Menu", {{"HWBLOCKTABLEENTRY4", 76}}, "stateInpBlock6_Menu", true, 16},
        {"MainMenuMoranta40_Menu", {{"HWBLOCKTABLEENTRY4", 72}}, "stateInpBlock6_Menu", false, 15},
        {"MainMenuMoranta40_Menu_OFFLINE", {{"HWBLOCKTABLEENTRY4", 76}}, "stateInpBlock6_Menu_OFFLINE", true, 16},
        {"MainMenuMoranta40_Menu",
         {{"HWBLOCKTABLEENTRY2", 68}, {"HWBLOCKTABLEENTRY3", 72}, {"HWBLOCKTABLEENTRY4", 76}, {"TOTASSIGN1", 1},
          {"HMISTATELOCKING", 2}},
         "serviceBlock5_Menu", true, 20},
        {"MainMenuMoranta40_Menu",
         {{"HWBLOCKTABLEENTRY2", 68}, {"HWBLOCKTABLEENTRY3", 72}, {"HWBLOCKTABLEENTRY4", 76}, {"TOTASSIGN1", 1},
          {"HMISTATELOCKING", 1}},
         "serviceBlock5_Menu", false, 19},
        // The group menu while no hardware entry is 255, whatever the others hold.
        {"root_menu", {}, "MainMenuMoranta40_Menu", true, 7},
        {"root_menu", {{"HWBLOCKTABLEENTRY3", 255}}, "MainMenuMoranta40_Menu", false, 6},
        {"root_menu",
         {{"HWBLOCKTABLEENTRY2", 68}, {"HWBLOCKTABLEENTRY3", 255}, {"HWBLOCKTABLEENTRY4", 76}},
         "MainMenuMoranta40_Menu", false, 6},
        {"root_menu", {{"HWBLOCKTABLEENTRY2", 255}}, "MainMenuMoranta40_Menu", false, 6},
        {"offline_root_menu", {{"HWBLOCKTABLEENTRY4", 255}}, "MainMenuMoranta40_Menu", false, 6},
        {"offline_root_menu", {{"HWBLOCKTABLEENTRY4", 254}}, "MainMenuMoranta40_Menu", true, 7},
        // The current output's simulation while the output is assigned.
        {"menu_Simulation", {{"CURROUTPASSIGN", 0}}, "menu_Simulation_Output_CH_1", false, 3},
        {"menu_Simulation", {{"CURROUTPASSIGN", 2}}, "menu_Simulation_Output_CH_1", true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " with " + values_text(c.values));
        Host host;
        host.register_all();
        for (const auto& [variable, value] : c.values) host.set_value(variable, value);
        auto menu = host.menu(c.menu);
        auto names = refs(menu);
        EXPECT_EQ(std::count(names.begin(), names.end(), c.entry), c.present ? 1 : 0);
        EXPECT_EQ(names.size(), c.count);
        EXPECT_TRUE(menu.diagnostics.empty());
    }
}

// A changed value shows at the next request: nothing is kept between computations.
TEST_F(Menus, FollowAChangedValueAtTheNextRequest) {
    for (double level : {2, 0, 2}) {
        auto menu = computed("currOutpBlock7_Menu", {{"HMISTATELOCKING", level}});
        ASSERT_FALSE(menu.entries.empty());
        EXPECT_EQ(menu.entries.front().ref->name, level == 2 ? "CURROUTPASSIGN" : "CURROUTPSPAN") << level;
    }
}

// ---------------------------------------------------------------- the menu object

// Each computation installs a new entry list, whatever the object held, and
// sets the menu's label; the two print menus keep the label the host gave.
TEST_F(Menus, InstallANewEntryListOnEveryComputationAndSetTheirLabel) {
    const struct {
        std::u16string_view menu;
        qx::kernel::HostText label;
        std::size_t entries;
    } cases[] = {
        {u"menu_Print_Online", u"host label", 2},
        {u"menu_Print_Offline", u"host label", 2},
        {u"menu_Reset", u"Reset", 1},
        {u"hmiBlock10_Menu_OFFLINE", u"|en|USER INTERFACE|de|ANZEIGE|fr|INTERFACE UTILI.|it|INTERFACC.UTENTE", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(name_of(c.menu));
        auto object = qx::create<IMenuItem>();
        qx::check(object->putref_Ref(qx::make_ref(c.menu, ItemKind::Menu).get()));
        Bstr host_label(u"host label");
        qx::check(object->put_Label(host_label.get()));
        std::vector<ComPtr<IMenuEntryList>> lists(1);
        qx::check(object->get_Entries(lists.back().put()));
        qx::check(lists.back()->Add(qx::create<IMenuEntry>().get(), 0, 0));
        for (int run = 0; run < 2; ++run) {
            Bstr name(c.menu);
            BSTR passed = name.get();
            IMenuItem* slot = object.get();
            ComPtr<IMenuItem> result;
            qx::check(host.data_model()->ComputeMenuAttrs(host.kernel(), host.component_model(), &passed, &slot,
                                                          result.put()));
            EXPECT_EQ(result.get(), object.get());
            lists.emplace_back();
            qx::check(object->get_Entries(lists.back().put()));
            EXPECT_NE(lists[lists.size() - 1].get(), lists[lists.size() - 2].get()) << "run " << run;
        }
        MenuSnapshot snapshot;
        qx::kernel::capture(qx::kernel::Ptr<qx::kernel::MenuItem>::share(qx::kernel::host_object<qx::kernel::MenuItem>(object.get())), snapshot);
        EXPECT_EQ(snapshot.label, c.label);
        EXPECT_EQ(snapshot.entries.size(), c.entries);
    }
}

// ---------------------------------------------------------------- resolved members

using Members = std::vector<std::tuple<std::u16string_view, std::u16string_view, ItemKind>>;

// Gives the registered collection `collection` new members, each naming an
// item of a kind. Both dynamic values are off_collection while their
// assignments are 0.
void set_members(Host& host, std::u16string_view collection, const Members& members) {
    ComPtr<ICollectionItem> item;
    qx::check(host.kernel()->GetCollection(qx::make_ref(collection, ItemKind::Collection).get(), item.put()));
    auto list = qx::create<ICollectionMemberList>();
    for (const auto& [name, target, kind] : members) {
        auto member = qx::create<ICollectionMember>();
        Bstr text(name);
        qx::check(member->put_Name(text.get()));
        qx::check(member->putref_Ref(qx::make_ref(target, kind).get()));
        qx::check(list->Add(member.get()));
    }
    qx::check(item->putref_Members(list.get()));
}

// A missing element reports twice, a missing member once; the entry is added
// all the same, with an empty reference, and the other entries stay.
TEST(MenuResolution, WhatIsNotFoundIsReportedAndLeavesTheEntryEmpty) {
    const std::string nothing = ": reference evaluates to Nothing";
    const struct {
        const char* description;
        const char* menu;
        Values values;
        bool without_digital_value;  // off_collection loses its DIGITAL_VALUE member
        Strings dynamic_values;
        Strings diagnostics;
    } cases[] = {
        {"no element 2 below administrator access", "root_menu", {{"secondary_variable_code", 11}}, false,
         {"OFFVALUE", "()"}, {"velmira:7253, 28" + nothing, "velmira:7253, 28" + nothing}},
        {"no element 1 below service access", "offline_root_menu", {{"CURROUTPASSIGN", 84}}, false,
         {"()", "OFFVALUE"}, {"velmira:7234, 28" + nothing, "velmira:7234, 28" + nothing}},
        {"no member", "root_menu", {}, true, {"()", "()"},
         {"velmira:7252, 28" + nothing, "velmira:7253, 28" + nothing}},
        {"no member", "offline_root_menu", {}, true, {"()", "()"},
         {"velmira:7234, 28" + nothing, "velmira:7235, 28" + nothing}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.description) + " in " + c.menu);
        Host host;
        host.register_all();
        for (const auto& [variable, value] : c.values) host.set_value(variable, value);
        if (c.without_digital_value) {
            host.menu("menu_Reset");  // a request brings the registered items up to date with the values first
            set_members(host, u"off_collection", {{u"DIGITAL_UNITS", u"dummy_unit", ItemKind::Variable}});
        }
        auto menu = host.menu(c.menu);
        Strings expected = {"MainMenuMoranta40_Menu", "DeviceData_Menu", "flow_root_hart"};
        expected.insert(expected.end(), c.dynamic_values.begin(), c.dynamic_values.end());
        expected.insert(expected.end(), {"CURROUTPNOMINALCURR", "FREQOUTPNOMINALVAL"});
        EXPECT_EQ(refs(menu), expected);
        EXPECT_EQ(menu.entries[4].qualifiers, (std::vector<LONG>{0, 1}));
        EXPECT_EQ(menu.diagnostics, c.diagnostics);
    }
}

// A dynamic value may be a variable, a menu, an edit display or a method;
// any other kind is reported and shown all the same. (A member resolves only
// to a registered item, and the module registers no edit display.)
TEST_F(Menus, ADynamicValueOfAnotherKindIsReportedAndKept) {
    const std::string wrong_kind = ": reference must evaluate to variables, menus, edit displays, or methods ";
    const struct {
        std::u16string_view item;
        ItemKind kind;
        bool reported;
    } cases[] = {
        {u"OFFVALUE", ItemKind::Variable, false},
        {u"read_pv", ItemKind::Command, true},
        {u"hot_key", ItemKind::Menu, false},
        {u"SetOpMode", ItemKind::Method, false},
        {u"HMITST_Refresh", ItemKind::RefreshRelation, true},
        {u"TOTSUM1_relation", ItemKind::UnitRelation, true},
        {u"dynamic_variables", ItemKind::Array, true},
        {u"DTMData", ItemKind::Collection, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(name_of(c.item));
        set_members(host, u"off_collection", {{u"DIGITAL_VALUE", c.item, c.kind}});
        auto menu = host.menu("root_menu");
        ASSERT_EQ(menu.entries.size(), 7u);
        for (std::size_t i : {3, 4}) {
            ASSERT_TRUE(menu.entries[i].ref);
            EXPECT_EQ(menu.entries[i].ref->name, name_of(c.item));
            EXPECT_EQ(menu.entries[i].ref->kind, static_cast<LONG>(c.kind));
        }
        const Strings reported = {"velmira:7252, 28" + wrong_kind, "velmira:7253, 28" + wrong_kind};
        EXPECT_EQ(menu.diagnostics, c.reported ? reported : Strings{});
    }
}

// The members of DTMData are shown as they are: no kind check, nothing
// reported; a member that is missing leaves the entry empty.
TEST_F(Menus, ShowTheConnectionMembersAsTheyAre) {
    const struct {
        const char* description;
        std::optional<Members> members;  // none: as the host computed them
        Strings shown;                   // the first two entries
    } cases[] = {
        {"as computed", std::nullopt, {"tag", "polling_address"}},
        {"a command and a method",
         Members{{u"TAG", u"read_pv", ItemKind::Command}, {u"ADDRESSNr", u"SetOpMode", ItemKind::Method}},
         {"read_pv", "SetOpMode"}},
        {"no members", Members{}, {"()", "()"}},
        {"the address only",
         Members{{u"ADDRESSNr", u"polling_address", ItemKind::Variable}},
         {"()", "polling_address"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        if (c.members) set_members(host, u"DTMData", *c.members);
        auto menu = host.menu("__QKR__connection_menu");
        auto names = refs(menu);
        ASSERT_EQ(names.size(), 5u);
        EXPECT_EQ(Strings(names.begin(), names.begin() + 2), c.shown);
        EXPECT_EQ(menu.entries[1].qualifiers, std::vector<LONG>{1});
        EXPECT_TRUE(menu.diagnostics.empty());
    }
}

// ---------------------------------------------------------------- host calls

using qx::testing::operator+;
using qx::testing::read;
using qx::testing::Trace;

const Trace kShownReadOnly = {"MenuEntry.SetQualifier(0,true)", "MenuEntry.SetQualifier(1,true)"};
const Trace kAdded = {"MenuEntryList.Add(MenuEntry,0,0)"};

// One entry naming an item, with its qualifiers.
Trace named_entry(const std::string& name, int kind, const Trace& qualifiers = {}) {
    std::string ref = "ItemRef(\"" + name + "\"," + std::to_string(kind) + ")";
    return Trace{"ItemRef.Init(\"" + name + "\"," + std::to_string(kind) + ")", "MenuEntry.putref_Ref(" + ref + ")"} +
           qualifiers + kAdded;
}

// Getting element `element` of dynamic_variables.
Trace dynamic_element(int element) {
    return {"ItemRef.Init(\"dynamic_variables\",8)", "Kernel.GetArray(ItemRef(\"dynamic_variables\",8))",
            "ArrayItem.get_AsItem()", "DDItem.AsArray()",
            "Kernel.GetArrayElement(ArrayItem," + std::to_string(element) + ")"};
}

// The host calls of the online root menu: the label, a new entry list, then
// per entry its condition (all three sides of the AND read, though the first
// is already false), its reference (the dynamic values resolved and checked,
// the second not found) and its qualifiers in ascending order, then Add.
TEST_F(Menus, MakeTheHostCallsOfTheRootMenuInTheirOrder) {
    const Trace expected =
        Trace{"MenuItem.put_Label(\"Online|fr|Exploitation|de|Online|kt|onnrainn\")",
              "MenuItem.putref_Entries(MenuEntryList)", "MenuItem.get_Entries()"} +
        read("HWBLOCKTABLEENTRY2") + read("HWBLOCKTABLEENTRY3") + read("HWBLOCKTABLEENTRY4") +
        named_entry("DeviceData_Menu", 2) + named_entry("flow_root_hart", 2) +
        dynamic_element(1) +
        Trace{"DDItem.AsCollection()", "Kernel.GetCollectionMember(CollectionItem,\"DIGITAL_VALUE\")",
              "DDItem.get_Ref()", "ItemRef.get_Kind()", "MenuEntry.putref_Ref(ItemRef(\"OFFVALUE\",0))"} +
        kShownReadOnly + kAdded +
        dynamic_element(2) +
        Trace{"ComponentModel.get_Diagnostics()",
              "Diagnostics.Add(\"velmira:7253, 28: reference evaluates to Nothing\")",
              "ComponentModel.get_Diagnostics()",
              "Diagnostics.Add(\"velmira:7253, 28: reference evaluates to Nothing\")",
              "MenuEntry.putref_Ref(null)"} +
        kShownReadOnly + kAdded +
        named_entry("CURROUTPNOMINALCURR", 0, kShownReadOnly) + named_entry("FREQOUTPNOMINALVAL", 0, kShownReadOnly);

    host.set_value("HWBLOCKTABLEENTRY2", 255);
    host.set_value("secondary_variable_code", 11);  // no element 2 below administrator access
    host.trace_start();
    host.menu("root_menu");
    EXPECT_EQ(host.trace_stop(), expected);
}

// Both sides of an OR are read, though the first already holds, and only
// the entry whose condition holds is added.
TEST_F(Menus, ReadBothSidesOfAnOr) {
    host.set_value("TOTASSIGN1", 1);
    host.set_value("HMISTATELOCKING", 2);
    host.trace_start();
    host.menu("MainMenuMoranta40_Menu");
    auto trace = host.trace_stop();

    const Trace totalizers = named_entry("totBlock5_Menu", 2) + read("TOTASSIGN1") + read("TOTASSIGN2") +
                             named_entry("totBlock52_Menu", 2) + named_entry("currOutpBlock7_Menu", 2) +
                             read("HWBLOCKTABLEENTRY2") + read("HWBLOCKTABLEENTRY3") + read("HWBLOCKTABLEENTRY4") +
                             named_entry("commBlock5_Menu", 2);
    auto at = std::search(trace.begin(), trace.end(), totalizers.begin(), totalizers.end());
    EXPECT_NE(at, trace.end()) << "no totalizer and hardware entries as expected";

    const Trace service = named_entry("versionInfoBlock17_Menu", 2) + read("HMISTATELOCKING") +
                          read("HMISTATELOCKING") + named_entry("serviceBlock5_Menu", 2);
    ASSERT_GE(trace.size(), service.size());
    EXPECT_EQ(Trace(trace.end() - static_cast<std::ptrdiff_t>(service.size()), trace.end()), service);
}

// The members of DTMData are looked up as they are, without a kind check.
TEST_F(Menus, MakeTheHostCallsOfAConnectionMember) {
    host.trace_start();
    host.menu("__QKR__connection_menu");
    auto trace = host.trace_stop();
    const Trace first = {"MenuItem.put_Label(\"Communication|de|Kommunikation\")",
                         "MenuItem.putref_Entries(MenuEntryList)",
                         "MenuItem.get_Entries()",
                         "ItemRef.Init(\"DTMData\",9)",
                         "Kernel.GetCollection(ItemRef(\"DTMData\",9))",
                         "CollectionItem.get_AsItem()",
                         "DDItem.AsCollection()",
                         "Kernel.GetCollectionMember(CollectionItem,\"TAG\")",
                         "DDItem.get_Ref()",
                         "MenuEntry.putref_Ref(ItemRef(\"tag\",0))",
                         "MenuEntryList.Add(MenuEntry,0,0)",
                         "ItemRef.Init(\"DTMData\",9)"};
    ASSERT_GE(trace.size(), first.size());
    EXPECT_EQ(Trace(trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(first.size())), first);
}

}  // namespace
