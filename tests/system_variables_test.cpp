// The supervision, system parameter and system unit, totalizer, version
// information and HART communication tables, seen through the reference host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kernel/host.h"
#include "tests/variable_traces.h"
#include "methods/catalog.h"
#include "platform/bstr.h"
#include "variables/blocks.h"

namespace {

using namespace qx::testing;

using qx::kernel::VariableSnapshot;
using ::testing::ElementsAre;

// The tests that sweep whole tables loop over this result. It is built anew on each call and
// returned by value, so a reference to a block or record taken in a loop holds only while that
// loop runs. A table left out here drops out of every sweep at once, which the row count in the
// index test would show.
std::vector<qx::variables::Block> system_blocks() {
    return {qx::variables::supervision_block(), qx::variables::totalizer_block(), qx::variables::version_block()};
}

// Used only in failure messages, to tell apart cases that check the same variable under different
// settings. Empty settings give an empty text, so such a case is named by its variable alone.
std::string printed(const Settings& settings) {
    std::string text;
    for (const auto& [variable, value] : settings) text += std::string(variable) + "=" + std::to_string(value) + " ";
    return text;
}

// The lines from the first occurrence of `first` up to `last`, both included.
Trace between(const Trace& trace, const std::string& first, const std::string& last) {
    // The search for the last line starts at the first one, so an earlier occurrence of it is
    // passed over, and equal arguments give a trace of one line. If either line is missing the
    // result is an empty trace, which fails against the non-empty traces the tests expect.
    auto start = std::find(trace.begin(), trace.end(), first);
    auto end = std::find(start, trace.end(), last);
    return end == trace.end() ? Trace{} : Trace(start, end + 1);
}

// GoogleTest builds a new fixture for each test, and with it a new host. A test may therefore
// leave values set when it ends; within one test they stay until they are overwritten.
class SystemVariables : public ::testing::Test {
protected:
    // The variables must be registered before anything else, as every test using this fixture
    // looks them up by name.
    void SetUp() override { host.register_all(); }

    // Every value the cases set goes back to 0 before the next case.
    VariableSnapshot with(const Settings& settings, const std::string& name) {
        // The snapshot is taken while the settings hold, so putting the values back afterwards
        // does not change it. They go back to 0 and not to what they were before: a test that has
        // set a variable by hand loses that value once it names the same variable here.
        for (const auto& [variable, value] : settings) host.set_value(variable, value);
        auto v = host.variable(name);
        for (const auto& [variable, value] : settings) host.set_value(variable, 0);
        return v;
    }

    Trace trace_of(const Settings& settings, const char* name) {
        // The settings are made before tracing starts and cleared after it stops, so the trace
        // holds only the calls made while the variable is evaluated. The snapshot itself is
        // dropped; only the order of the calls matters here.
        for (const auto& [variable, value] : settings) host.set_value(variable, value);
        host.trace_start();
        host.variable(name);
        auto trace = host.trace_stop();
        for (const auto& [variable, value] : settings) host.set_value(variable, 0);
        return trace;
    }

    qx::kernel::Host host;
};

// ---- The tables ---------------------------------------------------------------

TEST_F(SystemVariables, ParameterIndexesAreTheIndexArraysElements) {
    // The map turns the index array round, from parameter index to variable name. Elements that
    // refer to no variable are left out, so a record whose parameter has no usable element finds
    // an empty name below and is reported as a mismatch.
    std::map<LONG, std::string> variable_at;
    for (const auto& element : host.array("arrVarParams1SubIdx1").elements)
        if (element.ref) variable_at[*element.index] = element.ref->name;
    int rows = 0;
    for (const auto& block : system_blocks()) {
        for (const auto& record : block) {
            EXPECT_EQ(variable_at[record.parameter], qx::utf8(record.name)) << record.parameter;
            ++rows;
        }
    }
    // The comparisons above would pass without checking anything if a block came back empty. The
    // fixed total rules that out and has to be changed together with the tables when a row is
    // added or removed.
    EXPECT_EQ(rows, 83);
}

// Actions are held as plain names, so a misspelt one would still compile. Looking up each name of
// the five lists in the catalog catches it, and needs no host. An empty list has a count of 0 and
// passes.
TEST(SystemTables, ActionListsNameMethodsOfTheCatalog) {
    const auto methods = qx::methods::catalog();
    for (const auto& block : system_blocks())
        for (const auto& record : block)
            for (const auto* list : {&record.pre_edit, &record.post_edit, &record.post_read, &record.pre_write,
                                     &record.post_write})
                for (std::size_t i = 0; i < list->count; ++i)
                    EXPECT_TRUE(methods.find(list->names[i])) << qx::utf8(list->names[i]);
}

// Totalizer 2's parameters are totalizer 1's, reading totalizer 2's variables.
TEST_F(SystemVariables, TotalizerTwoRepeatsTotalizerOneWithItsOwnVariables) {
    // These are names without their totalizer number; the loop below appends "1" or "2" to compare
    // the two variables of a pair.
    const char* parameters[] = {"TOTASSIGN", "TOTSUM",   "TOTOVERFLOW", "TOTSUMTOT",     "TOTUNITMASS",
                                "TOTUNITVOL", "TOTUNITSTDVOL", "TOTMODE", "TOTRST", "TOTSUMINVENT",
                                "TOTOVERFLOWINVENT", "TOTSUMINVENTTOT"};
    // Each situation gives both totalizers the same assignment and writes the same unit value to
    // all three unit variables, so whichever unit the assignment selects, both sides start from
    // equal inputs. The five cover every access level, no assignment, and each of the assignments
    // 1 to 3.
    const struct {
        double level, assignment, unit;
    } situations[] = {{0, 0, 0}, {1, 1, 3}, {2, 2, 20}, {3, 3, 1}, {3, 2, 21}};
    for (const auto& s : situations) {
        host.set_value("HMISTATELOCKING", s.level);
        for (const char* totalizer : {"1", "2"}) {
            host.set_value(std::string("TOTASSIGN") + totalizer, s.assignment);
            for (const char* unit : {"TOTUNITMASS", "TOTUNITVOL", "TOTUNITSTDVOL"})
                host.set_value(std::string(unit) + totalizer, s.unit);
        }
        for (const char* parameter : parameters) {
            auto first = host.variable(std::string(parameter) + "1");
            auto second = host.variable(std::string(parameter) + "2");
            EXPECT_EQ(second.valid, first.valid) << parameter;
            EXPECT_EQ(second.label, first.label) << parameter;
            EXPECT_EQ(second.unit, first.unit) << parameter;
            EXPECT_EQ(second.class_flags, first.class_flags) << parameter;
            EXPECT_EQ(second.handling, first.handling) << parameter;
            EXPECT_EQ(second.type, first.type) << parameter;
            // Only the presence of the action list is compared, because its method names carry the
            // totalizer's own number, as post_read_TOTOVERFLOW2 does, and so differ between the
            // two.
            EXPECT_EQ(second.actions.post_read.has_value(), first.actions.post_read.has_value()) << parameter;
        }
    }
    // Each reads its own assignment and units.
    auto v = with({{"TOTASSIGN1", 2}, {"TOTUNITVOL1", 4}, {"TOTASSIGN2", 0}, {"TOTUNITVOL2", 5}}, "TOTOVERFLOW1");
    // The loop above could not notice totalizer 2 reading totalizer 1's variables, since both held
    // equal values. Here they differ: totalizer 1 has assignment 2 and volume unit 4, which gives
    // "E7 l", while totalizer 2 has assignment 0 and must show an empty unit and be invalid,
    // although its volume unit is 5.
    EXPECT_EQ(v.unit, u"|en|E7 l");
    EXPECT_EQ(v.valid, true);
    v = with({{"TOTASSIGN1", 2}, {"TOTUNITVOL1", 4}, {"TOTASSIGN2", 0}, {"TOTUNITVOL2", 5}}, "TOTOVERFLOW2");
    EXPECT_EQ(v.unit, u"");
    EXPECT_EQ(v.valid, false);
    EXPECT_THAT(host.variable("TOTOVERFLOW2").actions.post_read,
                ::testing::Optional(ElementsAre("post_read_TOTOVERFLOW2")));
}

// The unit variables describe each value with the unit text that the values
// of their quantity show, except the density values 5 to 10 (ø, not °).
TEST_F(SystemVariables, UnitEntriesAreTheUnitTextsOfTheirQuantity) {
    // The gate holds the settings under which the measured variable shows its unit; an empty gate
    // means none are needed. The unit values run from 0 to `last`, so a list has one entry more
    // than that number: 84 for the volume flow, whose last value is 83.
    const struct {
        const char* unit_variable;
        const char* shown_by;
        Settings gate;
        LONG last;
    } cases[] = {
        {"SYSUNITMASSFLOW", "MEASVARMASSFLOW", {}, 23},
        {"SYSUNITVOLFLOW", "MEASVARVOLFLOW", {{"HMIASSIGNLINE", 3}}, 83},
        {"SYSUNITSTDVOLFLOW", "MEASVARSTDVOLFLOW", {{"HMIASSIGNLINE", 35}}, 15},
        {"SYSUNITDENSITY", "MEASVARDENSITY", {}, 19},
        {"SYSUNITSTDDENSITY", "MEASVARSTDDENSITY", {{"HMIASSIGNLINE", 35}}, 4},
    };
    for (const auto& c : cases) {
        // The gate has to stay open through all the values of the inner loop, so it is set and
        // cleared by hand here; the fixture's helper would clear it after a single snapshot.
        for (const auto& [variable, value] : c.gate) host.set_value(variable, value);
        auto unit_variable = host.variable(c.unit_variable);
        ASSERT_EQ(values_of(unit_variable).size(), static_cast<std::size_t>(c.last + 1)) << c.unit_variable;
        EXPECT_EQ(unit_variable.type->max_enum, c.last) << c.unit_variable;
        for (LONG value = 0; value <= c.last; ++value) {
            // The descriptions come from the one snapshot taken before the loop, but the measured
            // variable is evaluated again for each value, because its unit is worked out from the
            // unit variable at that moment.
            host.set_value(c.unit_variable, value);
            std::string description = description_of(unit_variable, value);
            const bool with_o = std::string(c.unit_variable) == "SYSUNITDENSITY" && value >= 5 && value <= 10;
            // The length to replace is taken from the character's own string, as ø fills more than
            // one byte in UTF-8. If the description held no ø, replace would throw and the test
            // would fail, so the spelling of values 5 to 10 is checked too. Value 7 turns from
            // "|en|SD20øC" into "|en|SD20°C" before the comparison.
            if (with_o) description.replace(description.find("ø"), std::string("ø").size(), "°");
            EXPECT_EQ(host.variable(c.shown_by).unit, std::u16string(qx::utf16(description))) << c.unit_variable << " " << value;
        }
        for (const auto& [variable, value] : c.gate) host.set_value(variable, 0);
        host.set_value(c.unit_variable, 0);
    }
    // The loop only compares one table with another. These two literal texts pin down which of
    // them holds which character.
    EXPECT_EQ(description_of(host.variable("SYSUNITDENSITY"), 7), "|en|SD20øC");
    EXPECT_EQ(with({{"SYSUNITDENSITY", 7}}, "MEASVARDENSITY").unit, u"|en|SD20°C");
}

// A totalizer's unit variables repeat the system units without time base;
// the administrator sum shows the name plain, the overflow "E7 " before it.
TEST_F(SystemVariables, TotalizerUnitsAreTheNamesOfTheSystemUnits) {
    const struct {
        double assignment;
        const char* system_unit;
        const char* totalizer_unit;
    } cases[] = {
        {1, "SYSUNITMASS", "TOTUNITMASS1"},
        {2, "SYSUNITVOL", "TOTUNITVOL1"},
        {3, "SYSUNITSTDVOL", "TOTUNITSTDVOL1"},
    };
    host.set_value("HMISTATELOCKING", 2);
    host.set_value("HMIASSIGNLINE", 35);
    for (const auto& c : cases) {
        host.set_value("TOTASSIGN1", c.assignment);
        auto system_unit = host.variable(c.system_unit);
        auto totalizer_unit = host.variable(c.totalizer_unit);
        // Equal types mean that the whole list agrees, limits and formats included, so the values
        // and names of the system unit can stand for those of the totalizer's unit below.
        EXPECT_EQ(totalizer_unit.type, system_unit.type) << c.totalizer_unit;
        for (LONG value : values_of(system_unit)) {
            host.set_value(c.totalizer_unit, value);
            const std::string name = description_of(system_unit, value);
            EXPECT_EQ(host.variable("TOTSUMTOT1").unit, std::u16string(qx::utf16(name)));
            // Dropping four characters removes the leading "|en|", so that the factor can go
            // between tag and name: "|en|l" becomes "|en|E7 l". This holds only while each name
            // begins with that tag.
            EXPECT_EQ(host.variable("TOTOVERFLOW1").unit, std::u16string(qx::utf16("|en|E7 " + name.substr(4))));
        }
        // With values running from 0 without a gap, the number of entries is also the first value
        // past the end of the list. A gap in the list would make this a listed value, and the
        // empty units expected next would be wrong.
        host.set_value(c.totalizer_unit, static_cast<double>(values_of(system_unit).size()));
        EXPECT_EQ(host.variable("TOTSUMTOT1").unit, u"") << "a value outside the list";
        EXPECT_EQ(host.variable("TOTOVERFLOW1").unit, u"") << "a value outside the list";
        host.set_value(c.totalizer_unit, 0);
    }
    // Neither assignment selects a unit variable: 0 is no assignment, and at 4 the totalizer
    // counts but none of its three units applies. In both cases the unit is set to an empty text.
    for (double assignment : {0, 4}) {
        host.set_value("TOTASSIGN1", assignment);
        EXPECT_EQ(host.variable("TOTSUMTOT1").unit, u"") << assignment;
        EXPECT_EQ(host.variable("TOTOVERFLOW1").unit, u"") << assignment;
    }
    // This checks that no unit was set at all, which is a different state from the empty text
    // expected above.
    EXPECT_FALSE(host.variable("TOTSUM1").unit) << "the sum's unit comes from its unit relation";
}

// ---- Access levels ------------------------------------------------------------

TEST_F(SystemVariables, LockedAccessLeavesEveryParameterReadOnly) {
    host.set_value("HMISTATELOCKING", 0);
    for (const auto& block : system_blocks()) {
        for (const auto& record : block) {
            auto v = host.variable(qx::utf8(record.name));
            // The pair is read, then write: at level 0 reading stays allowed and writing does not,
            // whichever table the parameter is in.
            EXPECT_EQ(v.handling, (qx::kernel::Handling{true, false})) << v.name;
        }
    }
    // Read-only is not the same as invalid: a locked parameter can still be valid and shown.
    EXPECT_EQ(host.variable("COMMHARTBUSADDRESS").valid, true);
}

TEST_F(SystemVariables, WritingFollowsTheAccessLevel) {
    // Handling is worked out apart from validity, so the rows hold for variables that are not
    // valid at the time. TOTSUMTOT1 can be written from level 1 on, yet it is valid only at level
    // 3, and SUPERVISIONSIMVAL is writable here although nothing is being simulated.
    const struct {
        const char* name;
        bool write[4];  // at levels 0 to 3
    } cases[] = {
        {"TOTSUM1", {false, false, false, true}},
        {"TOTOVERFLOW2", {false, false, false, true}},
        {"TOTSUMINVENT1", {false, false, false, true}},
        {"TOTOVERFLOWINVENT2", {false, false, false, true}},
        {"TOTSUMTOT1", {false, true, true, true}},
        {"TOTSUMINVENTTOT2", {false, true, true, true}},
        {"TOTMODE1", {false, true, true, true}},
        {"TOTRST2", {false, true, true, true}},
        {"VERSIONINFODEVICENAME", {false, true, true, true}},
        {"VERSIONINFOSENSHWID", {false, false, false, false}},
        {"COMMHARTPROTOCOL", {false, false, false, false}},
        {"SUPERVISIONOPERATIONHOURS", {false, false, false, false}},
        {"SUPERVISIONSIMVAL", {false, true, true, true}},
    };
    for (const auto& c : cases) {
        for (int level = 0; level <= 3; ++level) {
            auto v = with({{"HMISTATELOCKING", level}}, c.name);
            EXPECT_EQ(v.handling->read, true) << c.name << " at " << level;
            EXPECT_EQ(v.handling->write, c.write[level]) << c.name << " at " << level;
        }
    }
}

TEST_F(SystemVariables, ValidityFollowsTheAccessLevel) {
    // Validity does not simply grow with the level: SUPERVISIONRSTFCTBLOCKFAILURE is valid at 2
    // and invalid again at 3, so each level needs its own column. Nothing but the level is set,
    // which shows that TOTSUMTOT1 needs no assignment of its totalizer.
    const struct {
        const char* name;
        bool valid[4];  // at levels 0 to 3
    } cases[] = {
        {"SUPERVISIONRSTFCTBLOCKFAILURE", {false, false, true, false}},
        {"SUPERVISIONOPERATIONHOURSSINCERESET", {false, false, true, false}},
        {"SUPERVISIONOPERATIONHOURS", {true, true, true, true}},
        {"TOTSUMTOT1", {false, false, false, true}},
        {"TOTSUMINVENTTOT2", {false, false, false, true}},
        {"TOTSUMINVENT1", {false, false, true, true}},
        {"TOTOVERFLOWINVENT2", {false, false, true, true}},
        {"VERSIONINFODEVICENAME", {false, false, false, true}},
        {"VERSIONINFODEVICEFAMILY", {false, false, false, true}},
        {"VERSIONINFODEVICETYPE", {false, false, false, true}},
        {"VERSIONINFOSETSWOPTION", {false, false, false, true}},
        {"VERSIONINFOREMOVESWOPTION", {false, false, false, true}},
        {"VERSIONINFODEVICEPRODID", {true, true, true, true}},
        {"COMMHARTBUSADDRESS", {true, true, true, true}},
    };
    for (const auto& c : cases)
        for (int level = 0; level <= 3; ++level)
            EXPECT_EQ(with({{"HMISTATELOCKING", level}}, c.name).valid, c.valid[level]) << c.name << " at " << level;

    // The identification texts of the modules are for service and administrator.
    for (const auto& record : qx::variables::version_block()) {
        const auto name = qx::utf8(record.name);
        // The modules are picked by the ending of the name, so a new record with one of these
        // endings is checked here without being listed. VERSIONINFODEVICEPRODID has such an ending
        // too, but it is valid at every level and has to be left out.
        const bool module_identity = name != "VERSIONINFODEVICEPRODID" &&
                                     (name.ends_with("HWID") || name.ends_with("SWID") || name.ends_with("PRODID"));
        if (!module_identity) continue;
        for (int level = 0; level <= 3; ++level)
            EXPECT_EQ(with({{"HMISTATELOCKING", level}}, name).valid, level >= 2) << name << " at " << level;
    }
}

// ---- Assignments, main quantity and hardware ---------------------------------

TEST_F(SystemVariables, DependentParametersAreValidWhileTheirSwitchIsSet) {
    // Any value other than 0 sets a switch, as 1 and 455 show for the system error, and a switch
    // opens only its own dependents. A totalizer's mass, volume and standard volume units need
    // exactly assignment 1, 2 or 3. TOTALLRST is content with either totalizer, and the
    // administrator and inventory sums stay valid while their own totalizer has no assignment.
    const struct {
        Settings settings;
        const char* name;
        bool valid;
    } cases[] = {
        {{}, "SUPERVISIONCATEGORYSYSERROR", false},
        {{{"SUPERVISIONASSIGNSYSERROR", 1}}, "SUPERVISIONCATEGORYSYSERROR", true},
        {{{"SUPERVISIONASSIGNSYSERROR", 455}}, "SUPERVISIONCATEGORYSYSERROR", true},
        {{{"SUPERVISIONASSIGNSYSERROR", 1}}, "SUPERVISIONCATEGORYPROCERROR", false},
        {{{"SUPERVISIONASSIGNPROCERROR", 14}}, "SUPERVISIONCATEGORYPROCERROR", true},
        {{}, "SUPERVISIONSIMVAL", false},
        {{{"SUPERVISIONSIMMEASVAR", 4}}, "SUPERVISIONSIMVAL", true},
        {{}, "TOTALLRST", false},
        {{{"TOTASSIGN2", 1}}, "TOTALLRST", true},
        {{{"TOTASSIGN1", 3}}, "TOTALLFAILSAFEMODE", true},
        {{{"TOTASSIGN2", 1}}, "TOTSUM1", false},
        {{{"TOTASSIGN2", 1}}, "TOTOVERFLOW1", false},
        {{{"TOTASSIGN2", 1}}, "TOTMODE1", false},
        {{{"TOTASSIGN2", 1}}, "TOTRST1", false},
        {{{"TOTASSIGN2", 1}}, "TOTUNITMASS1", false},
        {{{"TOTASSIGN2", 1}}, "TOTUNITMASS2", true},
        {{{"TOTASSIGN2", 1}, {"HMISTATELOCKING", 3}}, "TOTSUMTOT1", true},
        {{{"TOTASSIGN2", 1}, {"HMISTATELOCKING", 2}}, "TOTSUMINVENT1", true},
        {{{"TOTASSIGN1", 2}}, "TOTUNITMASS1", false},
        {{{"TOTASSIGN1", 2}}, "TOTUNITVOL1", true},
        {{{"TOTASSIGN1", 2}}, "TOTUNITSTDVOL1", false},
        {{{"TOTASSIGN1", 3}}, "TOTUNITSTDVOL1", true},
        {{{"TOTASSIGN1", 4}}, "TOTSUM1", true},
        {{{"TOTASSIGN1", 4}}, "TOTUNITSTDVOL1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(with(c.settings, c.name).valid, c.valid) << c.name << " " << printed(c.settings);
}

TEST_F(SystemVariables, SystemUnitsAreValidForTheQuantitiesOffered) {
    // The order of these names is the order of the columns in each case below, so a name added or
    // moved here needs the same change in every row.
    const char* units[] = {"SYSUNITMASSFLOW",   "SYSUNITMASS",    "SYSUNITVOLFLOW",     "SYSUNITVOL",
                           "SYSUNITSTDVOLFLOW", "SYSUNITSTDVOL",  "SYSUNITDENSITY",     "SYSUNITSTDDENSITY",
                           "SYSUNITTEMPERATURE", "SYSUNITNOMINALDIAMETER"};
    const struct {
        double level, line;
        std::vector<bool> valid;  // in the order of `units`
    } cases[] = {
        {1, 35, {false, false, false, false, true, true, true, true, true, true}},
        {1, 1, {true, true, false, false, false, false, true, false, true, true}},
        {3, 3, {false, false, true, true, false, false, true, false, true, true}},
        {2, 0, {true, true, true, true, false, false, true, false, true, true}},
        {2, 35, {true, true, true, true, true, true, true, true, true, true}},
    };
    for (const auto& c : cases)
        for (std::size_t i = 0; i < std::size(units); ++i)
            EXPECT_EQ(with({{"HMISTATELOCKING", c.level}, {"HMIASSIGNLINE", c.line}}, units[i]).valid, c.valid[i])
                << units[i] << " at level " << c.level << ", line " << c.line;
}

TEST_F(SystemVariables, EntriesFollowAccessMainQuantityHardwareAndMethodsResults) {
    // The list must be kept in ascending order: the cases that do not sort compare it directly
    // with the entries as the variable gives them.
    const Values always_errors = {0, 20, 44, 45, 46, 47, 48, 49, 50, 57, 61, 89, 90};
    // It works on a copy, so the base list stays as it is for the next case, and sorts the result
    // to match the cases whose entries are sorted before the comparison.
    auto errors_with = [&](Values extra) {
        Values values = always_errors;
        values.insert(values.end(), extra.begin(), extra.end());
        std::sort(values.begin(), values.end());
        return values;
    };
    // Where `sorted` is false the order of the entries is part of the expectation; where it is
    // true only the set of values counts. The hardware rows depend on the value in a table entry:
    // 72 in entry 3 adds value 9 to the function block list, while 68 in entry 2 adds nothing to
    // the system errors.
    const struct {
        Settings settings;
        const char* name;
        Values values;
        bool sorted;  // compare the values in ascending order
    } cases[] = {
        {{{"HMISTATELOCKING", 1}}, "SUPERVISIONASSIGNSYSERROR", always_errors, false},
        {{{"HMISTATELOCKING", 1}, {"is_FreqAssign", 1}}, "SUPERVISIONASSIGNSYSERROR", errors_with({24, 65}), true},
        {{{"HMISTATELOCKING", 1}, {"is_PulseAssign", 1}}, "SUPERVISIONASSIGNSYSERROR", errors_with({28, 69}), true},
        {{{"HWBLOCKTABLEENTRY3", 72}, {"HWBLOCKTABLEENTRY4", 76}},
         "SUPERVISIONASSIGNSYSERROR",
         errors_with({77, 85}),
         true},
        {{{"HWBLOCKTABLEENTRY2", 68}}, "SUPERVISIONASSIGNSYSERROR", always_errors, false},
        {{{"HMISTATELOCKING", 2}},
         "SUPERVISIONASSIGNSYSERROR",
         errors_with({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}),
         true},
        {{{"HMISTATELOCKING", 0}}, "SUPERVISIONRST", {0, 1}, false},
        {{{"HMISTATELOCKING", 1}}, "SUPERVISIONRST", {0, 1}, false},
        {{{"HMISTATELOCKING", 2}}, "SUPERVISIONRST", {0, 1, 3, 10}, false},
        {{{"HMISTATELOCKING", 3}}, "SUPERVISIONRST", {0, 1, 2, 3, 10}, false},
        {{}, "SUPERVISIONRSTFCTBLOCKFAILURE", {0, 1, 2, 5, 6, 7, 12, 13, 14, 15, 18, 19, 20, 21, 22}, false},
        {{{"HWBLOCKTABLEENTRY2", 68}, {"HWBLOCKTABLEENTRY4", 76}},
         "SUPERVISIONRSTFCTBLOCKFAILURE",
         {0, 1, 2, 5, 6, 7, 8, 10, 12, 13, 14, 15, 18, 19, 20, 21, 22},
         false},
        {{{"HWBLOCKTABLEENTRY3", 72}}, "SUPERVISIONRSTFCTBLOCKFAILURE",
         {0, 1, 2, 5, 6, 7, 9, 12, 13, 14, 15, 18, 19, 20, 21, 22}, false},
        {{{"HMISTATELOCKING", 1}, {"HMIASSIGNLINE", 1}}, "SUPERVISIONSIMMEASVAR", {0, 1}, false},
        {{{"HMISTATELOCKING", 3}, {"HMIASSIGNLINE", 3}}, "SUPERVISIONSIMMEASVAR", {0, 2}, false},
        {{{"HMISTATELOCKING", 1}, {"HMIASSIGNLINE", 35}}, "SUPERVISIONSIMMEASVAR", {0, 3, 5}, false},
        {{{"HMISTATELOCKING", 2}, {"HMIASSIGNLINE", 0}}, "SUPERVISIONSIMMEASVAR", {0, 1, 2}, false},
        {{{"HMISTATELOCKING", 2}, {"HMIASSIGNLINE", 35}}, "SUPERVISIONSIMMEASVAR", {0, 1, 2, 3, 5}, false},
        {{}, "SYSPARAMEASURINGMODE", {0, 2}, false},
        {{{"is_RelSymmetry", 2}}, "SYSPARAMEASURINGMODE", {0, 2}, false},
        {{{"is_RelSymmetry", 1}}, "SYSPARAMEASURINGMODE", {0, 1, 2}, false},
        {{}, "TOTASSIGN1", {1, 2, 3}, false},
        {{{"HMISTATELOCKING", 2}}, "TOTASSIGN2", {1, 2, 3}, false},
    };
    for (const auto& c : cases) {
        auto values = values_of(with(c.settings, c.name));
        if (c.sorted) std::sort(values.begin(), values.end());
        EXPECT_EQ(values, c.values) << c.name << " " << printed(c.settings);
    }
    auto all = with({{"HMISTATELOCKING", 3}, {"is_FreqAssign", 1}, {"is_PulseAssign", 1}, {"HWBLOCKTABLEENTRY3", 72},
                     {"HWBLOCKTABLEENTRY4", 76}},
                    "SUPERVISIONASSIGNSYSERROR");
    // The upper limit is fixed and does not follow the entries: the highest value listed in this
    // situation is 90, but the limit stays 455.
    EXPECT_EQ(all.type->max_enum, 455);
    // With every condition met the parts add up: 13 entries that are there in any case, 17 for the
    // access level, and two each for frequency, pulse and the hardware, which makes 36.
    EXPECT_EQ(all.type->entries.size(), 36u);
    EXPECT_EQ(description_of(all, 24), "|en|RANGE FRQ.OUT 1|de|BEREICH FRQ.AUS1");
    EXPECT_EQ(description_of(with({}, "SYSPARAMEASURINGMODE"), 2), "|en| ");
}

// The simulated value shows the unit of the simulated quantity, by that
// quantity's own rule.
TEST_F(SystemVariables, SimulatedValueTakesTheUnitOfTheSimulatedQuantity) {
    // Two kinds of blank have to be told apart. The empty text stands where the selector has no
    // case, as with 0 or 7, or where the unit value lies outside its list, as 24 does after the
    // last mass flow unit 23. A single space stands where the quantity is known but its gate is
    // closed. Validity asks only whether the selector differs from 0.
    const struct {
        Settings settings;
        const char16_t* unit;
        bool valid;
    } cases[] = {
        {{}, u"", false},
        {{{"SUPERVISIONSIMMEASVAR", 1}, {"SYSUNITMASSFLOW", 6}}, u"|en|kg/h", true},
        {{{"SUPERVISIONSIMMEASVAR", 1}, {"SYSUNITMASSFLOW", 24}}, u"", true},
        {{{"SUPERVISIONSIMMEASVAR", 2}, {"HMIASSIGNLINE", 3}, {"SYSUNITVOLFLOW", 16}}, u"|en|l/s", true},
        {{{"SUPERVISIONSIMMEASVAR", 2}, {"HMIASSIGNLINE", 1}, {"SYSUNITVOLFLOW", 16}}, u" ", true},
        {{{"SUPERVISIONSIMMEASVAR", 2}, {"HMISTATELOCKING", 2}, {"SYSUNITVOLFLOW", 16}}, u"|en|l/s", true},
        {{{"SUPERVISIONSIMMEASVAR", 3}, {"HMIASSIGNLINE", 1}}, u" ", true},
        {{{"SUPERVISIONSIMMEASVAR", 3}, {"HMIASSIGNLINE", 35}, {"SYSUNITSTDVOLFLOW", 5}}, u"|en|Nm³/m", true},
        {{{"SUPERVISIONSIMMEASVAR", 4}, {"SYSUNITDENSITY", 5}}, u"|en|SD4°C", true},
        {{{"SUPERVISIONSIMMEASVAR", 5}, {"HMIASSIGNLINE", 35}, {"SYSUNITSTDDENSITY", 2}}, u"|en|kg/Nm³", true},
        {{{"SUPERVISIONSIMMEASVAR", 5}, {"HMISTATELOCKING", 2}, {"SYSUNITSTDDENSITY", 2}}, u" ", true},
        {{{"SUPERVISIONSIMMEASVAR", 6}, {"SYSUNITTEMPERATURE", 1}}, u"|en|K", true},
        {{{"SUPERVISIONSIMMEASVAR", 7}}, u"", true},
    };
    for (const auto& c : cases) {
        auto v = with(c.settings, "SUPERVISIONSIMVAL");
        EXPECT_EQ(v.unit, c.unit) << printed(c.settings);
        EXPECT_EQ(v.valid, c.valid) << printed(c.settings);
    }
}

// ---- Types --------------------------------------------------------------------

TEST_F(SystemVariables, OperatingHoursCountInHoursAfterTheDefaultFactor) {
    for (const char* name : {"SUPERVISIONOPERATIONHOURS", "SUPERVISIONOPERATIONHOURSSINCERESET"}) {
        const Trace trace = trace_of({}, name);
        // The slice runs from the default scaling factor to the final one, so it shows that the
        // defaults are written first and then replaced: the "%G" formats by "7.2f", the factor 1
        // by 0.00027778. With the order turned round, the defaults would win.
        EXPECT_EQ(between(trace, "VariableType.put_ScalingFactor(1)", "VariableType.put_ScalingFactor(0.00027778)"),
                  (Trace{"VariableType.put_ScalingFactor(1)", "VariableType.put_DisplayFormat(\"%G\")",
                         "VariableType.put_EditFormat(\"%G\")", "VariableType.put_ArithmeticFlags(0)",
                         "VariableType.put_DisplayFormat(\"7.2f\")", "VariableType.put_EditFormat(\"7.2f\")",
                         "VariableType.SetMinValue(0,0)", "VariableType.SetMaxValue(0,1e+21)",
                         "VariableType.put_ScalingFactor(0.00027778)"}))
            << name;
        // The unit is an English segment without text, which is neither an absent unit nor an
        // empty string.
        EXPECT_EQ(host.variable(name).unit, u"|en|");
    }
}

TEST_F(SystemVariables, TotalizerValuesShowSixDecimalsButTheInventoryOverflowNone) {
    for (const auto& record : qx::variables::totalizer_block()) {
        auto v = host.variable(qx::utf8(record.name));
        // Only types with code 0 are looked at, since the other totalizer variables, such as modes
        // and units, have no such number format to compare.
        if (v.type->code != 0) continue;
        // The prefix covers the inventory overflow of both totalizers. TOTOVERFLOW1 and
        // TOTOVERFLOW2 do not begin with it and keep six decimals.
        const char16_t* format = v.name.starts_with("TOTOVERFLOWINVENT") ? u"7.0f" : u"7.6f";
        EXPECT_EQ(v.type->display_format, format) << v.name;
        EXPECT_EQ(v.type->edit_format, format) << v.name;
    }
}

TEST_F(SystemVariables, VersionTextsOfTheIoModuleHoldOneCharacterMore) {
    for (const auto& record : qx::variables::version_block()) {
        auto v = host.variable(qx::utf8(record.name));
        if (v.type->code != 7) continue;
        const bool io_module = v.name.find("INPOUTP") != std::string::npos;
        // The size depends on the name alone: a name containing INPOUTP gets 17 characters, any
        // other text of this block 16.
        EXPECT_EQ(v.type->size, io_module ? 17 : 16) << v.name;
        EXPECT_FALSE(v.type->display_format) << v.name;
    }
}

TEST_F(SystemVariables, OnlyTheIoSoftwareRevisionCodeIsADeviceClassVariable) {
    for (const auto& block : system_blocks()) {
        for (const auto& record : block) {
            auto v = host.variable(qx::utf8(record.name));
            if (v.name == "VERSIONINFOIOSWREV") {
                // Here the whole list is compared, so 8 must be the only class. For the other
                // records only the first class has to be 2, and more may follow it.
                EXPECT_THAT(*v.class_flags, ElementsAre(8));
            } else {
                EXPECT_EQ(v.class_flags->front(), 2) << v.name;
            }
            EXPECT_EQ(v.valid.has_value(), true) << v.name << ": no untouched validity in these blocks";
            EXPECT_FALSE(v.help) << v.name;
        }
    }
}

// ---- Host-call order of conditional attributes ---------------------------------

TEST_F(SystemVariables, SimulatedValueReadsTheUnitVariableOnlyBehindAnOpenGate) {
    // A gated case reads the selector first, then both gate conditions. The traces below share
    // this beginning and differ in what follows it.
    const Trace head = Trace{"VariableItem.put_ConstantUnit(\"\")"} + read("SUPERVISIONSIMMEASVAR") +
                       read("HMIASSIGNLINE") + read("HMISTATELOCKING");
    EXPECT_EQ(between(trace_of({{"SUPERVISIONSIMMEASVAR", 2}, {"HMIASSIGNLINE", 1}, {"HMISTATELOCKING", 1}},
                               "SUPERVISIONSIMVAL"),
                      "VariableItem.put_ConstantUnit(\"\")", "VariableItem.put_ConstantUnit(\" \")"),
              head + Trace{"VariableItem.put_ConstantUnit(\" \")"});
    EXPECT_EQ(between(trace_of({{"SUPERVISIONSIMMEASVAR", 2}, {"HMIASSIGNLINE", 3}, {"SYSUNITVOLFLOW", 9}},
                               "SUPERVISIONSIMVAL"),
                      "VariableItem.put_ConstantUnit(\"\")", "VariableItem.put_ConstantUnit(\"|en|m³/m\")"),
              head + read("SYSUNITVOLFLOW") + Trace{"VariableItem.put_ConstantUnit(\"|en|m³/m\")"});
    // No case: the selector alone is read, and the empty text stays.
    const Trace none = trace_of({{"SUPERVISIONSIMMEASVAR", 9}}, "SUPERVISIONSIMVAL");
    // The slice ends where the type is set, so a gate read or a second unit text in between would
    // show up.
    EXPECT_EQ(between(none, "VariableItem.put_ConstantUnit(\"\")", "VariableItem.putref_Type(VariableType)"),
              (Trace{"VariableItem.put_ConstantUnit(\"\")"} + read("SUPERVISIONSIMMEASVAR") +
               Trace{"VariableItem.putref_Type(VariableType)"}));
}

TEST_F(SystemVariables, OverflowUnitReadsTheAssignmentOnceThenOnlyItsUnitVariable) {
    // Without an assignment none of the unit variables is read, and the empty text set at the
    // start remains.
    EXPECT_EQ(between(trace_of({{"TOTASSIGN1", 0}}, "TOTOVERFLOW1"), "VariableItem.put_ConstantUnit(\"\")",
                      "VariableItem.putref_Type(VariableType)"),
              (Trace{"VariableItem.put_ConstantUnit(\"\")"} + read("TOTASSIGN1") +
               Trace{"VariableItem.putref_Type(VariableType)"}));
    // Assignment 3 leads to the standard volume unit, whose value 2 gives "E7 Sm³". The assignment
    // is read once, not again for each quantity, and the mass and volume units are not touched.
    EXPECT_EQ(between(trace_of({{"TOTASSIGN2", 3}, {"TOTUNITSTDVOL2", 2}}, "TOTOVERFLOW2"),
                      "VariableItem.put_ConstantUnit(\"\")", "VariableItem.putref_Type(VariableType)"),
              (Trace{"VariableItem.put_ConstantUnit(\"\")"} + read("TOTASSIGN2") + read("TOTUNITSTDVOL2") +
               Trace{"VariableItem.put_ConstantUnit(\"|en|E7 Sm³\")", "VariableItem.putref_Type(VariableType)"}));
}

TEST_F(SystemVariables, SystemErrorsTestEachConditionWhereItsEntriesStand) {
    // One enumeration entry leaves these four lines in the trace, in this order. The help text is
    // expected to be empty for each entry built here.
    auto entry = [](int value, const std::string& description) {
        return Trace{"EnumEntry.put_Value(" + std::to_string(value) + ")",
                     "EnumEntry.put_Description(\"" + description + "\")", "EnumEntry.put_Help(\"\")",
                     "VariableType.AddEnumEntry(" + std::to_string(value) + ",EnumEntry)"};
    };
    const Trace trace = trace_of({{"HMISTATELOCKING", 1}, {"is_PulseAssign", 1}}, "SUPERVISIONASSIGNSYSERROR");
    // The access level is read twice in a row because each condition asks the host again, and at
    // level 1 neither adds an entry. is_FreqAssign is read and is 0, so 24 is missing;
    // is_PulseAssign is 1, so 28 follows its read directly. Collecting the conditions up front
    // would give the same entries but another trace.
    EXPECT_EQ(between(trace, "EnumEntry.put_Value(0)", "VariableType.AddEnumEntry(28,EnumEntry)"),
              entry(0, "|en|CANCEL|de|ABBRECHEN|fr|ANNULATION|it|ANNULLA") + read("HMISTATELOCKING") +
                  read("HMISTATELOCKING") +
                  entry(20, "|en|RANGE CUR.OUT1|de|BEREICH STR.AUS1|fr|GAMME SORT.COUR1|it|CAMPO USC.CORR.1") +
                  read("is_FreqAssign") + read("is_PulseAssign") +
                  entry(28, "|en|RANGE PULSE 1|de|BEREICH IMPULS 1|fr|GAMME IMPULS. 1|it|CAMPO IMPULSI 1"));
    EXPECT_EQ(between(trace, "ItemRef.Init(\"IsPulseFreqAssign\",4)",
                      "VariableItem.putref_PreEditActions(ItemRefList)"),
              (Trace{"ItemRef.Init(\"IsPulseFreqAssign\",4)", "ItemRefList.Add(ItemRef(\"IsPulseFreqAssign\",4),1,0)",
                     "VariableItem.putref_PreEditActions(ItemRefList)"}));
}

TEST_F(SystemVariables, BothTotalizersAreReadWhateverTheFirstGives) {
    const Trace trace = trace_of({{"TOTASSIGN1", 1}}, "TOTALLRST");
    // TOTASSIGN1 already settles the result, yet TOTASSIGN2 is read as well, so the condition must
    // not be cut short. The eight lines are the first validity, three lines for each of the two
    // reads, and the validity set from them.
    EXPECT_EQ(Trace(trace.begin(), trace.begin() + 8),
              (Trace{"VariableItem.put_Validity(true)"} + read("TOTASSIGN1") + read("TOTASSIGN2") +
               Trace{"VariableItem.put_Validity(true)"}));
}

TEST_F(SystemVariables, UnitVariablesStartTheirMethodsInRunOrder) {
    const Trace trace = trace_of({}, "SYSUNITSTDVOL");
    // The order in which items join a list is the order in which the methods run: SetOpMode before
    // the variable's own post-edit method, and totalizer 2 before totalizer 1 after a write. Each
    // list is attached only once it is filled.
    EXPECT_EQ(between(trace, "ItemRef.Init(\"SetOpMode\",4)", "VariableItem.putref_PostWriteActions(ItemRefList)"),
              (Trace{"ItemRef.Init(\"SetOpMode\",4)", "ItemRefList.Add(ItemRef(\"SetOpMode\",4),1,0)",
                     "ItemRef.Init(\"post_edit_SYSUNITSTDVOL\",4)",
                     "ItemRefList.Add(ItemRef(\"post_edit_SYSUNITSTDVOL\",4),1,0)",
                     "VariableItem.putref_PostEditActions(ItemRefList)",
                     "ItemRef.Init(\"SetTotalizer2StdVolUnit\",4)",
                     "ItemRefList.Add(ItemRef(\"SetTotalizer2StdVolUnit\",4),1,0)",
                     "ItemRef.Init(\"SetTotalizer1StdVolUnit\",4)",
                     "ItemRefList.Add(ItemRef(\"SetTotalizer1StdVolUnit\",4),1,0)",
                     "VariableItem.putref_PostWriteActions(ItemRefList)"}));
    // These units have no actions, so their lists must equal a default one; this catches an action
    // given to them by mistake.
    for (const char* name : {"SYSUNITMASSFLOW", "SYSUNITDENSITY", "SYSUNITNOMINALDIAMETER"}) {
        auto v = host.variable(name);
        EXPECT_EQ(v.actions, qx::kernel::ActionLists{}) << name;
    }
}

}  // namespace
