/*
 * Sets variables in a registered host, asks it for an array, collection or relation, and compares
 * the computed result with literal expectations. Results are computed on request, so a test can
 * change a variable and ask again on the same host to see the new outcome. Where the way to a
 * result matters, a trace is started before the request and stopped after it, and its lines show
 * which variables were read, how often and in what order. The later tests skip the items and run
 * condition programs and reference lookups directly over the same host's kernel. Unresolved
 * references are reported as diagnostics, both with the result and in the host's running list.
 */
#include <cmath>
// Arrays, collections and relations as the module computes them, and the
// conventions they rely on: conditions read at the moment of the call,
// SELECT without a match, reference resolution and its diagnostics.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/expression.h"
#include "common/resolve.h"
#include "kernel/host.h"

namespace {

using namespace qx::kernel;

// The host is built and registered anew for each test, so variables start from their initial
// values and the order of the tests does not matter. The helpers reduce a result or a trace to
// what is being compared.
class Items : public ::testing::Test {
protected:
    void SetUp() override { host.register_all(); }

    std::vector<LONG> indexes(const std::string& array) {
        std::vector<LONG> result;
        // An element without an index is kept as -1 and not skipped, so it makes a comparison with
        // the expected list fail.
        for (const auto& element : host.array(array).elements) result.push_back(element.index.value_or(-1));
        return result;
    }
    std::size_t count_of(const std::vector<std::string>& lines, const std::string& prefix) {
        // Searching backwards from position 0 can only match at the very start of the line, so a
        // line that merely mentions the prefix further on is not counted.
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }

    Host host;
};

TEST_F(Items, ParameterTablesMapEachIndexToItsVariable) {
    // Size, first and last element pin down each table without listing it. An element is written
    // as index, reference, description and help, and kind 0 in a reference stands for a variable.
    // The elements in between are checked by the next test.
    const struct {
        const char* array;
        std::size_t size;
        ArrayElementValue first, last;
    } tables[] = {
        {"arrVarParams1SubIdx1", 230, {617, RefValue{"MEASVARMASSFLOW", 0}, u"", u""},
         {12137, RefValue{"SERVICECORIOLISPARAK2", 0}, u"", u""}},
        {"arrVarParams1SubIdx2", 1, {2, RefValue{"HWBLOCKTABLEENTRY2", 0}, u"", u""}, {2, RefValue{"HWBLOCKTABLEENTRY2", 0}, u"", u""}},
        {"arrVarParams1SubIdx4", 1, {2, RefValue{"HWBLOCKTABLEENTRY4", 0}, u"", u""}, {2, RefValue{"HWBLOCKTABLEENTRY4", 0}, u"", u""}},
        {"arrVarParams2SubIdx1", 86, {630, RefValue{"MEASVARVOLFLOWCYCASSIGN", 0}, u"", u""},
         {12155, RefValue{"SERVICECORIOLISTESTPOINTVALCYCESS", 0}, u"", u""}},
        {"loop_warning_variables", 5, {0, RefValue{"CURROUTPASSIGN", 0}, u"", u""}, {4, RefValue{"CURROUTPSIMMODE", 0}, u"", u""}},
    };
    for (const auto& t : tables) {
        auto array = host.array(t.array);
        // The size must be right before going on, because front and back are undefined on an empty
        // vector.
        ASSERT_EQ(array.elements.size(), t.size) << t.array;
        EXPECT_FALSE(array.label) << t.array;
        EXPECT_EQ(array.elements.front(), t.first) << t.array;
        EXPECT_EQ(array.elements.back(), t.last) << t.array;
    }
    // Indexes are unique within a table and the two families share none.
    auto family1 = indexes("arrVarParams1SubIdx1"), family2 = indexes("arrVarParams2SubIdx1");
    // Both lists are sorted first: adjacent_find notices duplicates only when they are neighbours,
    // and set_intersection requires sorted input. An index found in both families would end up in
    // the shared list.
    std::sort(family1.begin(), family1.end());
    std::sort(family2.begin(), family2.end());
    EXPECT_EQ(std::adjacent_find(family1.begin(), family1.end()), family1.end());
    std::vector<LONG> shared;
    std::set_intersection(family1.begin(), family1.end(), family2.begin(), family2.end(), std::back_inserter(shared));
    EXPECT_TRUE(shared.empty());
}

// Read in full, every element of every index table names a variable of the
// catalog and has neither description nor help.
TEST_F(Items, ParameterTablesNameOnlyCatalogVariables) {
    auto names = host.names(qx::host::ItemKind::Variable);
    const std::set<std::string> variables(names.begin(), names.end());
    for (const char* table : {"arrVarParams1SubIdx1", "arrVarParams1SubIdx2", "arrVarParams1SubIdx3",
                              "arrVarParams1SubIdx4", "arrVarParams2SubIdx1", "loop_warning_variables"}) {
        for (const auto& element : host.array(table).elements) {
            SCOPED_TRACE(std::string(table) + " " + std::to_string(element.index.value_or(-1)));
            // A missing reference has to stop the test here, since the checks below dereference
            // it. The trace message above tells which table and index it was.
            ASSERT_TRUE(element.ref);
            EXPECT_EQ(element.ref->kind, 0);
            EXPECT_TRUE(variables.contains(element.ref->name)) << element.ref->name;
            EXPECT_EQ(element.description, u"");
            EXPECT_EQ(element.help, u"");
        }
    }
}

TEST_F(Items, DeviceVariablesFollowTheAccessLevel) {
    // The levels are not cumulative: 84 and 85 appear at level 2 and are gone again at level 3,
    // which adds 11 instead. Indexes 0, 2, 5, 6 and 250 are there at each level tried. The order
    // is compared too, so a conditional element has to appear in its place before 250.
    const struct {
        double level;
        std::vector<LONG> indexes;
    } levels[] = {
        {0, {0, 2, 5, 6, 250}},
        {1, {0, 2, 5, 6, 250}},
        {2, {0, 2, 5, 6, 84, 85, 250}},
        {3, {0, 2, 5, 6, 11, 250}},
    };
    for (const auto& l : levels) {
        host.set_value("HMISTATELOCKING", l.level);
        EXPECT_EQ(indexes("transmitter_variables"), l.indexes) << "level " << l.level;
    }
    auto array = host.array("transmitter_variables");
    // Level 3 is still set from the loop. The last element refers to a collection, which is kind
    // 9, and not to a variable.
    EXPECT_EQ(array.elements.back(),
              (ArrayElementValue{250, RefValue{"tot1_collection", 9}, u"|en|SUM|de|SUMME|fr|SUM|it|SOMMA", u""}));
    EXPECT_EQ(array.label, host.array("dynamic_variables").label);
    EXPECT_TRUE(array.label->starts_with(u"Field Device Variable- Digital measurement"));
}

TEST_F(Items, DeviceVariablesReadTheAccessLevelOncePerConditionalGroup) {
    host.trace_start();
    host.array("transmitter_variables");
    auto trace = host.trace_stop();
    // Three elements depend on the level but it is read only twice: once for 84 and 85, which come
    // and go together, and once for 11. The second count covers reads of any variable, so it also
    // shows that nothing else is read.
    EXPECT_EQ(count_of(trace, "ItemRef.Init(\"HMISTATELOCKING\",0)"), 2u);
    EXPECT_EQ(count_of(trace, "Kernel.GetVariable("), 2u);
}

TEST_F(Items, DynamicVariablesAreTheDeviceVariablesTheAssignmentsSelect) {
    // Each assignment holds an index into transmitter_variables, and the element takes over the
    // reference found there: 250 gives tot1_collection, 5 volumeflow_collection, 6
    // stdvolumeflow_collection and 2 massflow_collection.
    host.set_value("CURROUTPASSIGN", 250);
    host.set_value("secondary_variable_code", 5);
    host.set_value("tertiary_variable_code", 6);
    host.set_value("fourth_variable_code", 2);
    auto array = host.array("dynamic_variables");
    ASSERT_EQ(array.elements.size(), 4u);
    const char* expected[] = {"tot1_collection", "volumeflow_collection", "stdvolumeflow_collection",
                              "massflow_collection"};
    for (std::size_t i = 0; i < 4; ++i) {
        // The array counts its elements from 1, unlike the device variables, which start at 0.
        EXPECT_EQ(array.elements[i].index, static_cast<LONG>(i + 1));
        EXPECT_EQ(array.elements[i].ref, (RefValue{expected[i], 9}));
    }
    EXPECT_EQ(array.elements[0].description, u"PV|fr|VP|de|PV|kt|.b.PV.e.");
    EXPECT_EQ(array.elements[3].description, u"4V|fr|Var 4|kt|4.b.V.e.");
    EXPECT_TRUE(array.diagnostics.empty());
}

TEST_F(Items, AMissingDeviceVariableLeavesTheElementWithoutReferenceAndSaysWhy) {
    // At level 1 the device variables are 0, 2, 5, 6 and 250, so the codes 7, 84 and 11 find
    // nothing. The tertiary code is not set and reads 0, which does exist and leads to
    // off_collection.
    host.set_value("HMISTATELOCKING", 1);
    host.set_value("CURROUTPASSIGN", 7);
    host.set_value("secondary_variable_code", 84);
    host.set_value("fourth_variable_code", 11);
    auto array = host.array("dynamic_variables");
    // Unresolved elements stay in the array with their description, so the others keep their
    // positions.
    ASSERT_EQ(array.elements.size(), 4u);
    EXPECT_FALSE(array.elements[0].ref);
    EXPECT_FALSE(array.elements[1].ref);
    EXPECT_EQ(array.elements[2].ref, (RefValue{"off_collection", 9}));
    EXPECT_FALSE(array.elements[3].ref);
    EXPECT_EQ(array.elements[1].description, u"SV|fr|SV|de|SV|kt|.b.SV.e.");
    // One line for each unresolved element, in element order. There is none for the third, which
    // was resolved.
    EXPECT_EQ(array.diagnostics, (std::vector<std::string>{"velquist: 225, 36: reference evaluates to Nothing",
                                                           "velquist: 226, 36: reference evaluates to Nothing",
                                                           "velquist: 228, 36: reference evaluates to Nothing"}));
    // Level 2 adds index 84, so the secondary code that failed above now resolves without being
    // changed.
    host.set_value("HMISTATELOCKING", 2);
    EXPECT_EQ(host.array("dynamic_variables").elements[1].ref, (RefValue{"servicecoriolisoscfrequency_collection", 9}));
}

TEST_F(Items, QuantityCollectionsCarryUnitValueAnalogValueAndPercentOfRange) {
    auto mass = host.collection("massflow_collection");
    EXPECT_EQ(mass.label, u"Mass flo|fr|Débit masse|de|Massefluß|kt|situryou ryuuryou");
    ASSERT_EQ(mass.members.size(), 4u);
    // The members are compared by position, so their order is part of the expectation as well as
    // their names and references.
    const std::pair<const char16_t*, const char*> members[] = {{u"DIGITAL_UNITS", "units_code"},
                                                           {u"DIGITAL_VALUE", "MEASVARMASSFLOW"},
                                                           {u"ANALOG_VALUE", "CURROUTPNOMINALCURR"},
                                                           {u"PERCENT_RANGE", "flow_percent_range"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mass.members[i].name, members[i].first);
        EXPECT_EQ(mass.members[i].ref, (RefValue{members[i].second, 0}));
    }
    EXPECT_EQ(mass.members[0].description, u"Unit|fr|Unité phys|de|Phys.Einheit|kt|tanni");
    EXPECT_EQ(mass.members[1].description, u"|en|MASS FLOW|de|MASSEFLUSS|fr|DEBIT MASSIQUE|it|PORTATA MASSICA");
    // Every quantity collection shares the member texts apart from the value's description.
    auto temperature = host.collection("temperature_collection");
    // Comparing whole members covers name, reference, description and help at once. Member 1
    // refers to a different variable in each collection, so only its help can be compared.
    EXPECT_EQ(temperature.members[0], mass.members[0]);
    EXPECT_EQ(temperature.members[2], mass.members[2]);
    EXPECT_EQ(temperature.members[3], mass.members[3]);
    EXPECT_EQ(temperature.members[1].help, mass.members[1].help);
}

TEST_F(Items, TotalizerCollectionsDifferOnlyInTheirUnit) {
    auto tot1 = host.collection("tot1_collection"), totsum1 = host.collection("totsum1_collection");
    ASSERT_EQ(tot1.members.size(), 2u);
    ASSERT_EQ(totsum1.members.size(), 2u);
    // Both collections show the same variable, TOTSUM1, and have equal value members. What
    // separates them is the unit reference: units_code in one, dummy_unit in the other.
    EXPECT_EQ(tot1.members[1], totsum1.members[1]);
    EXPECT_EQ(tot1.members[1].ref, (RefValue{"TOTSUM1", 0}));
    EXPECT_EQ(tot1.members[0].ref, (RefValue{"units_code", 0}));
    EXPECT_EQ(totsum1.members[0].ref, (RefValue{"dummy_unit", 0}));
    EXPECT_EQ(host.collection("off_collection").members[0].ref, (RefValue{"dummy_unit", 0}));
}

TEST_F(Items, ConnectionDataHasNoLabelAndTwoMembers) {
    auto dtm = host.collection("DTMData");
    // This checks that the label is absent. A label that was present but empty would fail here.
    EXPECT_FALSE(dtm.label);
    EXPECT_EQ(dtm.members, (std::vector<CollectionMemberValue>{{u"TAG", RefValue{"tag", 0}, u"", u""},
                                                               {u"ADDRESSNr", RefValue{"polling_address", 0}, u"", u""}}));
}

TEST_F(Items, RefreshRelationsListWhatToReadAgainAfterTheirTrigger) {
    // The trigger is the variable whose change makes the others out of date, and the refresh list
    // names what to read again.
    auto temperature = host.refresh_relation("SYSUNITTEMPERATURE_Refresh");
    EXPECT_EQ(temperature.trigger, std::vector<std::string>{"SYSUNITTEMPERATURE"});
    ASSERT_EQ(temperature.refresh.size(), 11u);
    EXPECT_EQ(temperature.refresh.front(), "CURROUTPASSIGNEDVAL04MA");
    EXPECT_EQ(temperature.refresh.back(), "SUPERVISIONSIMVAL");

    auto test = host.refresh_relation("HMITST_Refresh");
    // A variable may be its own trigger, in which case it is simply read back after being written.
    EXPECT_EQ(test.refresh, std::vector<std::string>{"HMITST"});
    EXPECT_EQ(test.trigger, std::vector<std::string>{"HMITST"});
    EXPECT_EQ(host.refresh_relation("TOTRSTALL_Refresh").trigger, std::vector<std::string>{"TOTALLRST"});
    EXPECT_EQ(host.refresh_relation("PROCPARADENSITYADJ_Refresh").refresh.size(), 7u);
}

TEST_F(Items, TotalizerUnitFollowsTheAssignmentAndNoMatchSetsNoUnit) {
    // The assignment has to equal a case exactly: 2.5 lies between two cases and selects neither,
    // and 0 and 4 lie outside them. Without a match the unit is left unset, but the relation still
    // lists its variable.
    const struct {
        double assignment;
        Name unit;
    } cases[] = {{1, "TOTUNITMASS1"}, {2, "TOTUNITVOL1"}, {3, "TOTUNITSTDVOL1"}, {0, std::nullopt}, {4, std::nullopt},
                 {2.5, std::nullopt}};
    for (const auto& c : cases) {
        host.set_value("TOTASSIGN1", c.assignment);
        auto relation = host.unit_relation("TOTSUM1_relation");
        EXPECT_EQ(relation.unit_variable, c.unit) << c.assignment;
        EXPECT_EQ(relation.variables, std::vector<std::string>{"TOTSUM1"});
    }
    // The second totalizer follows its own assignment variable. TOTASSIGN1 still holds 2.5 from
    // the loop, which would have given no unit.
    host.set_value("TOTASSIGN2", 3);
    EXPECT_EQ(host.unit_relation("TOTSUM2_relation").unit_variable, "TOTUNITSTDVOL2");
    // With the same assignment in place, this relation names a unit variable of its own and not
    // one of the TOTUNIT variables.
    auto overflow = host.unit_relation("TOTOVERFLOW2_UNIT_relation");
    EXPECT_EQ(overflow.unit_variable, "TOTOVERFLOW2_UNIT");
    EXPECT_EQ(overflow.variables, std::vector<std::string>{"TOTOVERFLOW2_LOCAL"});
}

TEST_F(Items, TotalizerUnitReadsTheAssignmentOnce) {
    host.trace_start();
    host.unit_relation("TOTSUM1_relation");
    // The selector is read once and compared with each case, not read again for every case. The
    // count covers all variables, so nothing else is read either.
    EXPECT_EQ(count_of(host.trace_stop(), "Kernel.GetVariable("), 1u);
}

// The conventions, exercised directly over the reference host's objects.
class Conventions : public Items {
protected:
    // Gives the module's functions the host's kernel and component model, so they run as they
    // would inside a request, and their reads and diagnostics show up in the host.
    qx::Context context() { return {host.kernel(), host.component_model()}; }
};

// The variables a program reads, in the order it reads them.
std::vector<std::string> reads_of(const std::vector<std::string>& trace) {
    std::vector<std::string> reads;
    // The prefix ItemRef.Init( and its opening quote take up 14 characters, so the name starts at
    // position 14 and runs to the next quote. ItemRef.Init("HMISTATELOCKING",0) gives
    // HMISTATELOCKING. Other trace lines are skipped, and repeated reads are kept.
    for (const auto& line : trace)
        if (line.starts_with("ItemRef.Init(")) reads.push_back(line.substr(14, line.find('"', 14) - 14));
    return reads;
}

TEST_F(Conventions, ProgramsReadTheirVariablesInWritingOrder) {
    using qx::value;
    using Reads = std::vector<std::string>;
    // With these values the outer conditions on HMISTATELOCKING are false and TOTASSIGN1 selects
    // case 1. Both density comparisons hold: 950 is at least 1000 * 0.9 = 900, and 1000 * 1.1 =
    // 1100 is at least 950.
    host.set_value("HMISTATELOCKING", 0);
    host.set_value("TOTASSIGN1", 1);
    host.set_value("MEASVARDENSITY", 1000);
    host.set_value("PROCPARADENSITYSETVAL", 950);
    // AND and OR do not stop early: 0 > 0 already decides the first AND, yet TOTASSIGN1 is read,
    // and HMISTATELOCKING is read a second time and not remembered. IF and SELECT do leave out
    // what they do not choose. In the SELECT with two cases for 1, the first one holds and the
    // second would give 0, so the expected true shows which of them ran.
    struct Case {
        const char* what;
        qx::Program program;
        Reads reads;
        bool holds;
    } cases[] = {
        {"both sides of AND and OR",
         qx::program<(value(u"HMISTATELOCKING") > 0 && value(u"TOTASSIGN1") == 1) || value(u"HMISTATELOCKING") >= 3>,
         {"HMISTATELOCKING", "TOTASSIGN1", "HMISTATELOCKING"}, false},
        {"a comparison of two variables, left first",
         qx::program<value(u"PROCPARADENSITYSETVAL") >= value(u"MEASVARDENSITY") * 0.9>,
         {"PROCPARADENSITYSETVAL", "MEASVARDENSITY"}, true},
        {"the same comparison written the other way round",
         qx::program<value(u"MEASVARDENSITY") * 1.1 >= value(u"PROCPARADENSITYSETVAL")>,
         {"MEASVARDENSITY", "PROCPARADENSITYSETVAL"}, true},
        {"IF reads its inner condition only when the outer one holds",
         qx::program<qx::if_else(value(u"HMISTATELOCKING") == 3, value(u"TOTASSIGN1") == 1, qx::constant(0))>,
         {"HMISTATELOCKING"}, false},
        {"the ELSE branch",
         qx::program<qx::if_else(value(u"HMISTATELOCKING") == 3, qx::constant(0), value(u"TOTASSIGN1") == 1)>,
         {"HMISTATELOCKING", "TOTASSIGN1"}, true},
        {"SELECT reads its selector once and runs the first equal case",
         qx::program<qx::select(value(u"TOTASSIGN1"), qx::when_equal(0, qx::constant(0)),
                                qx::when_equal(1, value(u"MEASVARDENSITY") > 0), qx::when_equal(1, qx::constant(0)))>,
         {"TOTASSIGN1", "MEASVARDENSITY"}, true},
        {"SELECT without an equal case gives nothing, which does not hold",
         qx::program<qx::select(value(u"HMISTATELOCKING"), qx::when_equal(2, qx::constant(1)))>,
         {"HMISTATELOCKING"}, false},
    };
    for (const auto& c : cases) {
        // The trace covers the evaluation alone, so values set beforehand do not appear among the
        // reads.
        host.trace_start();
        bool result = qx::holds(context(), c.program);
        EXPECT_EQ(reads_of(host.trace_stop()), c.reads) << c.what;
        EXPECT_EQ(result, c.holds) << c.what;
    }
}

TEST_F(Conventions, ComparisonsAreNumericAndGreaterThanZeroNeedsOne) {
    using qx::value;
    for (auto [number, expected] : {std::pair{0.0, false}, std::pair{1.0, true}, std::pair{-1.0, false}}) {
        host.set_value("HMISTATELOCKING", number);
        // The parentheses are needed: a bare > inside the angle brackets would end the template
        // argument list. The value -1 does not pass, although -1 is also what a true comparison
        // yields.
        EXPECT_EQ(qx::holds(context(), qx::program<(value(u"HMISTATELOCKING") > 0)>), expected) << number;
    }
    host.set_value("TOTASSIGN1", 2);
    // The minus applies to the variable's value: -2 * 1.5 is -3, which equals the constant
    // exactly.
    EXPECT_TRUE(qx::holds(context(), qx::program<-value(u"TOTASSIGN1") * 1.5 == -3>));
    EXPECT_EQ(qx::evaluate(context(), qx::program<value(u"TOTASSIGN1") == 2>), -1.0) << "true is -1";
    EXPECT_TRUE(qx::holds(context(), {})) << "a row without a condition always holds";
}

// A NaN value compares unequal to everything: every comparison but NOT EQUAL
// is false, deterministically.
TEST_F(Conventions, AComparisonWithNaNIsFalseExceptNotEqual) {
    using qx::value;
    // The variable is even compared with itself, which is false for NaN. The two inclusive
    // comparisons show that neither may be computed by negating its opposite: "not less than 0"
    // would be true for NaN.
    host.set_value("TOTASSIGN1", std::nan(""));
    EXPECT_FALSE(qx::holds(context(), qx::program<value(u"TOTASSIGN1") == value(u"TOTASSIGN1")>));
    EXPECT_FALSE(qx::holds(context(), qx::program<(value(u"TOTASSIGN1") > 0)>));
    EXPECT_FALSE(qx::holds(context(), qx::program<value(u"TOTASSIGN1") >= 0>));
    EXPECT_FALSE(qx::holds(context(), qx::program<value(u"TOTASSIGN1") <= 0>));
    EXPECT_TRUE(qx::holds(context(), qx::program<value(u"TOTASSIGN1") != 0>));
    // NaN equals no case, so the SELECT gives nothing, and nothing does not hold.
    EXPECT_FALSE(qx::holds(context(), qx::program<qx::select(value(u"TOTASSIGN1"), qx::when_equal(0, qx::constant(1)))>));
}

TEST_F(Conventions, AMissingElementReportsTwiceAndAMissingMemberOnce) {
    // Makes element 1 refer to tot1_collection, which has two members and no ANALOG_VALUE among
    // them. The lookups below depend on that.
    host.set_value("CURROUTPASSIGN", 250);
    host.array("dynamic_variables");  // any request brings the registered arrays up to date
    // The host's diagnostics pile up over its lifetime, so the count is noted here and only the
    // lines added after it are compared.
    auto diagnostics_before = host.diagnostics().size();
    // The array has elements 1 to 4, so 9 finds nothing and the member lookup that follows has
    // nothing to work on: two reports from one call. In the next call the element exists and only
    // the member is missing, which gives one.
    auto missing_element = qx::element_member(context(), u"dynamic_variables", 9, u"DIGITAL_VALUE", u"UNIV5: 694,131");
    auto missing_member = qx::element_member(context(), u"dynamic_variables", 1, u"ANALOG_VALUE", u"UNIV5: 723,102");
    auto found = qx::element_member(context(), u"dynamic_variables", 1, u"DIGITAL_VALUE", u"UNIV5: 668,132");
    EXPECT_FALSE(missing_element);
    EXPECT_FALSE(missing_member);
    // The pointer is used right below, so the test must stop here if the lookup failed. A
    // successful lookup adds no diagnostic, and its position text 668,132 is absent from the
    // expected lines.
    ASSERT_TRUE(found);
    qx::Bstr name;
    qx::check(qx::ref_of(found.get())->get_Name(name.put()));
    EXPECT_EQ(name.view(), u"TOTSUM1");
    // Iterator offsets are signed, hence the cast of the noted count.
    std::vector<std::string> written(host.diagnostics().begin() + static_cast<std::ptrdiff_t>(diagnostics_before),
                                     host.diagnostics().end());
    EXPECT_EQ(written, (std::vector<std::string>{"UNIV5: 694,131: reference evaluates to Nothing",
                                                 "UNIV5: 694,131: reference evaluates to Nothing",
                                                 "UNIV5: 723,102: reference evaluates to Nothing"}));
}

}  // namespace
