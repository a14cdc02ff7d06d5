// The pulse/frequency output, status input, status output and current output
// parameters, seen through the reference host: which parameters are valid for
// the fitted hardware, the operating mode and the assignments; which unit an
// assigned value carries; which entries and which writing the access level
// allows; and which variables a condition reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/variable_names.h"
#include "kernel/host.h"
#include "tests/variable_traces.h"
#include "variables/blocks.h"

namespace {

using namespace qx::testing;

using ::testing::ElementsAre;
using Names = std::set<std::string>;

// The catalog names at positions first to last (counted from 1).
std::vector<std::string> catalog_names(std::size_t first, std::size_t last) {
    std::vector<std::string> names;
    for (std::size_t position = first; position <= last; ++position)
        names.push_back(qx::utf8(qx::kVariableNames[position - 1]));
    return names;
}

// The four ranges hold 21, 5, 7 and 12 names, 45 together, which is the size the parameter table
// test expects of the block. A name inserted into the catalog before or within a range shifts the
// positions, and the numbers here must follow.
const std::vector<std::string> kPulseFrequencyOutput = catalog_names(120, 140);
const std::vector<std::string> kStatusInput = catalog_names(141, 145);
const std::vector<std::string> kStatusOutput = catalog_names(146, 152);
const std::vector<std::string> kCurrentOutput = catalog_names(379, 390);

// Every variable the conditions of these blocks read.
const char* const kConditionVariables[] = {
    "HWBLOCKTABLEENTRY2", "HWBLOCKTABLEENTRY3", "HWBLOCKTABLEENTRY4", "HMISTATELOCKING", "HMIASSIGNLINE",
    "PULSEFREQOUTPOPERATIONMODE", "FREQOUTPASSIGN", "PULSEOUTPASSIGN", "STATEINPASSIGN", "STATERELOUTPASSIGN",
    "CURROUTPASSIGN", "FREQOUTPFAILSAFEMODE", "FREQOUTPSIMMODE", "PULSEOUTPSIMMODE", "STATEINPSIM",
    "STATERELOUTPSIMMODE", "CURROUTPSIMMODE", "CURROUTPADJSEL", "VERSIONINFOIOSWREV", "PROCPARAEPD",
    "is_FreqSymmetry", "SYSUNITMASSFLOW", "SYSUNITVOLFLOW", "SYSUNITSTDVOLFLOW", "SYSUNITDENSITY",
    "SYSUNITSTDDENSITY", "SYSUNITTEMPERATURE", "SYSUNITMASS", "SYSUNITVOL", "SYSUNITSTDVOL",
};

class OutputVariables : public ::testing::Test {
protected:
    void SetUp() override { host.register_all(); }

    // Every condition variable 0, then the settings.
    void situation(const Settings& settings) {
        // Clearing comes first so that no value of an earlier case survives. This works just for
        // the variables in the list: when a condition starts to read another one, it has to be
        // added there, or the result of a case may depend on the cases before it.
        for (const char* variable : kConditionVariables) host.set_value(variable, 0);
        for (const auto& [variable, value] : settings) host.set_value(variable, value);
    }

    // Runs the host's computation for each name and collects those that come out valid. The result
    // is a set, so the expected names may be written in any order, and a name too many fails as
    // surely as one too few.
    Names valid_among(const std::vector<std::string>& names) {
        Names valid;
        for (const auto& name : names)
            if (host.variable(name).valid == true) valid.insert(name);
        return valid;
    }

    // The variables ComputeVarValidity alone reads.
    std::vector<std::string> validity_reads(const std::string& name) { return reads_in(validity_trace(host, name)); }

    // The unit group of an attribute computation: its unit texts and the reads between them.
    Trace unit_steps(const std::string& name) {
        host.trace_start();
        host.variable(name);
        const Trace trace = host.trace_stop();
        // The group begins at the first unit text and ends where the type is set, so both calls
        // have to occur in this order in the computation. If no unit is set, both searches give
        // the end of the trace and the result is empty.
        auto first = std::find_if(trace.begin(), trace.end(),
                                  [](const std::string& l) { return l.starts_with("VariableItem.put_ConstantUnit"); });
        auto end = std::find(first, trace.end(), "VariableItem.putref_Type(VariableType)");
        Trace steps;
        // Keeps unit texts as they stand and turns reads into "read NAME"; other calls are
        // dropped. An empty text, a read of HWBLOCKTABLEENTRY2 and another empty text thus become
        // three steps in that order.
        for (auto line = first; line != end; ++line) {
            if (line->starts_with("VariableItem.put_ConstantUnit")) steps.push_back(*line);
            auto read = reads_in({*line});
            if (!read.empty()) steps.push_back("read " + read.front());
        }
        return steps;
    }

    qx::kernel::Host host;
};

// Spells the call exactly as the trace does, quotation marks included, since the steps are
// compared as whole lines.
std::string unit_set(const std::string& text) { return "VariableItem.put_ConstantUnit(\"" + text + "\")"; }

// ---- The tables ---------------------------------------------------------------

TEST_F(OutputVariables, EachParameterIndexIsTheElementOfItsVariableInTheParameterTable) {
    // Turns the array of the host into a map from element index to variable name. An element
    // without a reference gets "(none)", and an index that the array lacks yields an empty string
    // in the lookup below; either one fails the comparison with the record's name.
    std::map<LONG, std::string> by_index;
    for (const auto& element : host.array("arrVarParams1SubIdx1").elements)
        by_index[*element.index] = element.ref ? element.ref->name : "(none)";
    const auto block = qx::variables::output_block();
    EXPECT_EQ(block.size(), 45u);
    for (const auto& record : block)
        EXPECT_EQ(by_index[record.parameter], qx::utf8(record.name)) << record.parameter;
}

// ---- Validity -------------------------------------------------------------------

TEST_F(OutputVariables, PulseFrequencyParametersFollowHardwareModeAndAssignment) {
    // Besides its own mode, this base sets a pulse assignment, pulse simulation and the I/O
    // revision that pulse simulation needs. A pulse parameter whose condition forgot the operating
    // mode would therefore turn up as valid in the frequency cases.
    const Settings frequency = {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 1}, {"HMISTATELOCKING", 1},
                                {"FREQOUTPFAILSAFEMODE", 1}, {"FREQOUTPSIMMODE", 1}, {"PULSEOUTPASSIGN", 2},
                                {"VERSIONINFOIOSWREV", 4}, {"PULSEOUTPSIMMODE", 1}};
    // The counterpart for pulse mode: a frequency assignment of 7 is present and must have no
    // effect. Access level 3 is what makes the two measuring modes valid here.
    const Settings pulse = {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 0}, {"HMISTATELOCKING", 3},
                            {"VERSIONINFOIOSWREV", 4}, {"PULSEOUTPSIMMODE", 1}, {"FREQOUTPASSIGN", 7}};
    const Names frequency_assigned = {"PULSEFREQOUTPOPERATIONMODE", "FREQOUTPASSIGN", "FREQOUTPENDFREQ",
                                      "FREQOUTPENDVAL", "FREQOUTPSIGNAL", "FREQOUTPTIMECONST", "FREQOUTPFAILSAFEMODE",
                                      "FREQOUTPFAILSAFEVAL", "FREQOUTPNOMINALVAL", "FREQOUTPSIMMODE", "FREQOUTPSIMVAL"};
    // The start value joins for the assignments 7, 9 and 78 in the cases below, but not for 2 or
    // 79. The end value is valid for all of them.
    Names with_start = frequency_assigned;
    with_start.insert("FREQOUTPSTARTVAL");
    const Names pulse_assigned = {"PULSEFREQOUTPOPERATIONMODE", "PULSEOUTPASSIGN", "PULSEOUTPVAL", "PULSEOUTPWIDTH",
                                  "PULSEOUTPSIGNAL", "PULSEOUTPFAILSAFEMODE", "FREQOUTPMEASURINGMODE",
                                  "PULSEOUTPMEASURINGMODE"};
    Names simulated = pulse_assigned;
    simulated.insert({"PULSEOUTPSIMMODE", "PULSEOUTPSIMVAL"});
    // The cases sit on the edges of the conditions. Revision 4 admits pulse simulation and 3 does
    // not; failsafe mode 1 asks for a failsafe value and 2 does not. In mode 2 both assignments
    // disappear, yet the measuring modes stay, as they depend on hardware and access level and not
    // on the mode.
    const struct {
        const char* situation;
        Settings base, settings;
        Names valid;
    } cases[] = {
        {"no pulse/frequency output", frequency, {{"HWBLOCKTABLEENTRY2", 72}, {"FREQOUTPASSIGN", 7}}, {}},
        {"no pulse/frequency output", pulse, {{"HWBLOCKTABLEENTRY2", 0}, {"PULSEOUTPASSIGN", 2}}, {}},
        {"frequency, off", frequency, {}, {"PULSEFREQOUTPOPERATIONMODE", "FREQOUTPASSIGN"}},
        {"frequency, mass flow", frequency, {{"FREQOUTPASSIGN", 2}}, frequency_assigned},
        {"frequency, density", frequency, {{"FREQOUTPASSIGN", 7}}, with_start},
        {"frequency, exciter current", frequency, {{"FREQOUTPASSIGN", 78}}, with_start},
        {"frequency, beyond the range codes", frequency, {{"FREQOUTPASSIGN", 79}}, frequency_assigned},
        {"frequency, no failsafe value, no simulation", frequency,
         {{"FREQOUTPASSIGN", 9}, {"FREQOUTPFAILSAFEMODE", 2}, {"FREQOUTPSIMMODE", 0}},
         {"PULSEFREQOUTPOPERATIONMODE", "FREQOUTPASSIGN", "FREQOUTPENDFREQ", "FREQOUTPSTARTVAL", "FREQOUTPENDVAL",
          "FREQOUTPSIGNAL", "FREQOUTPTIMECONST", "FREQOUTPFAILSAFEMODE", "FREQOUTPNOMINALVAL", "FREQOUTPSIMMODE"}},
        {"pulse, off", pulse, {},
         {"PULSEFREQOUTPOPERATIONMODE", "PULSEOUTPASSIGN", "FREQOUTPMEASURINGMODE", "PULSEOUTPMEASURINGMODE"}},
        {"pulse, mass flow", pulse, {{"PULSEOUTPASSIGN", 2}}, simulated},
        {"pulse, I/O software before V1.03", pulse, {{"PULSEOUTPASSIGN", 2}, {"VERSIONINFOIOSWREV", 3}}, pulse_assigned},
        {"pulse, service access", pulse, {{"PULSEOUTPASSIGN", 5}, {"HMISTATELOCKING", 2}},
         {"PULSEFREQOUTPOPERATIONMODE", "PULSEOUTPASSIGN", "PULSEOUTPVAL", "PULSEOUTPWIDTH", "PULSEOUTPSIGNAL",
          "PULSEOUTPFAILSAFEMODE", "PULSEOUTPSIMMODE", "PULSEOUTPSIMVAL"}},
        {"neither mode", pulse, {{"PULSEFREQOUTPOPERATIONMODE", 2}, {"PULSEOUTPASSIGN", 2}},
         {"PULSEFREQOUTPOPERATIONMODE", "FREQOUTPMEASURINGMODE", "PULSEOUTPMEASURINGMODE"}},
    };
    for (const auto& c : cases) {
        situation(c.base);
        // Laid over the base without clearing, so a case names just what differs:
        // {"FREQOUTPASSIGN", 7} alone keeps hardware, mode and simulation of the base and replaces
        // the assignment 0.
        for (const auto& [variable, value] : c.settings) host.set_value(variable, value);
        EXPECT_EQ(valid_among(kPulseFrequencyOutput), c.valid) << c.situation;
    }
}

TEST_F(OutputVariables, StatusInputAndOutputParametersFollowHardwareAndAssignment) {
    // The first case has an assignment and simulation switched on but the wrong hardware code, so
    // nothing may be valid. The others have code 76 and go from no assignment to one with
    // simulation.
    const struct {
        Settings settings;
        Names valid;
    } cases[] = {
        {{{"HWBLOCKTABLEENTRY4", 72}, {"STATEINPASSIGN", 1}, {"STATEINPSIM", 1}}, {}},
        {{{"HWBLOCKTABLEENTRY4", 76}}, {"STATEINPASSIGN"}},
        {{{"HWBLOCKTABLEENTRY4", 76}, {"STATEINPASSIGN", 1}},
         {"STATEINPASSIGN", "STATEINPACTIVELEVEL", "STATEINPMINPULSEWIDTH", "STATEINPSIM"}},
        {{{"HWBLOCKTABLEENTRY4", 76}, {"STATEINPASSIGN", 4}, {"STATEINPSIM", 1}},
         {"STATEINPASSIGN", "STATEINPACTIVELEVEL", "STATEINPMINPULSEWIDTH", "STATEINPSIM", "STATEINPSIMVAL"}},
        // Test display cannot be simulated; the simulated value still follows STATEINPSIM.
        {{{"HWBLOCKTABLEENTRY4", 76}, {"STATEINPASSIGN", 3}, {"STATEINPSIM", 1}},
         {"STATEINPASSIGN", "STATEINPACTIVELEVEL", "STATEINPMINPULSEWIDTH", "STATEINPSIMVAL"}},
    };
    for (const auto& c : cases) {
        situation(c.settings);
        EXPECT_EQ(valid_among(kStatusInput), c.valid) << ::testing::PrintToString(c.settings);
    }

    // The simulated value belongs to the common set because every output case below runs with
    // STATERELOUTPSIMMODE at 1.
    const Names assigned = {"STATERELOUTPASSIGN", "STATERELOUTPNOMINALSTATE", "STATERELOUTPSIMMODE", "STATERELOUTPSIMVAL"};
    auto with = [&](std::initializer_list<const char*> more) {
        Names names = assigned;
        names.insert(more.begin(), more.end());
        return names;
    };
    // Neighbouring codes mark where the conditions change. From 5 to 6 the switch-on value and the
    // time constant appear, and from 6 to 7 the switch-off value. From 17 to 18 the time constant
    // goes, and from 111 to 112 both switching values go.
    const struct {
        double hardware, assignment;
        Names valid;
    } outputs[] = {
        {76, 7, {}},
        {72, 0, {"STATERELOUTPASSIGN"}},
        {72, 5, assigned},
        {72, 6, with({"STATERELOUTPVALON", "STATERELOUTPTIMECONST"})},
        {72, 7, with({"STATERELOUTPVALON", "STATERELOUTPVALOFF", "STATERELOUTPTIMECONST"})},
        {72, 17, with({"STATERELOUTPVALON", "STATERELOUTPVALOFF", "STATERELOUTPTIMECONST"})},
        {72, 18, with({"STATERELOUTPVALON", "STATERELOUTPVALOFF"})},
        {72, 111, with({"STATERELOUTPVALON", "STATERELOUTPVALOFF"})},
        {72, 112, assigned},
    };
    for (const auto& c : outputs) {
        situation({{"HWBLOCKTABLEENTRY3", c.hardware}, {"STATERELOUTPASSIGN", c.assignment}, {"STATERELOUTPSIMMODE", 1}});
        EXPECT_EQ(valid_among(kStatusOutput), c.valid) << c.hardware << ", " << c.assignment;
    }
}

TEST_F(OutputVariables, CurrentOutputParametersFollowAssignmentAndAccess) {
    const Names assigned = {"CURROUTPASSIGN", "CURROUTPSPAN", "CURROUTPASSIGNEDVAL20MA", "CURROUTPTIMECONST",
                            "CURROUTPFAILSAFEMODE", "CURROUTPNOMINALCURR", "CURROUTPSIMMODE"};
    // Returns a copy with the extra names added, so `assigned` itself stays the same for the cases
    // that use it alone.
    auto with = [&](std::initializer_list<const char*> more) {
        Names names = assigned;
        names.insert(more.begin(), more.end());
        return names;
    };
    // No hardware entry is set, since the assignment alone decides whether the block is in use.
    // The 4 mA value is valid for 7, 11 and 85 but not for 2, 6 or 86. An adjustment selection of
    // 1 has no effect at access level 1, while at level 3 it makes the adjustment value valid.
    const struct {
        Settings settings;
        Names valid;
    } cases[] = {
        {{{"HMISTATELOCKING", 3}, {"CURROUTPADJSEL", 1}, {"CURROUTPSIMMODE", 1}}, {"CURROUTPASSIGN"}},
        {{{"CURROUTPASSIGN", 2}, {"HMISTATELOCKING", 1}, {"CURROUTPADJSEL", 1}}, assigned},
        {{{"CURROUTPASSIGN", 6}, {"CURROUTPSIMMODE", 1}}, with({"CURROUTPSIMVAL"})},
        {{{"CURROUTPASSIGN", 7}}, with({"CURROUTPASSIGNEDVAL04MA"})},
        {{{"CURROUTPASSIGN", 11}}, with({"CURROUTPASSIGNEDVAL04MA"})},
        {{{"CURROUTPASSIGN", 85}}, with({"CURROUTPASSIGNEDVAL04MA"})},
        {{{"CURROUTPASSIGN", 86}}, assigned},
        {{{"CURROUTPASSIGN", 2}, {"HMISTATELOCKING", 2}}, with({"CURROUTPADJSEL"})},
        {{{"CURROUTPASSIGN", 2}, {"HMISTATELOCKING", 2}, {"CURROUTPADJSEL", 2}},
         with({"CURROUTPADJSEL", "CURROUTPADJVAL"})},
        {{{"CURROUTPASSIGN", 2}, {"HMISTATELOCKING", 3}, {"CURROUTPADJSEL", 1}},
         with({"CURROUTPADJSEL", "CURROUTPADJVAL", "CURROUTPMEASURINGMODE"})},
    };
    for (const auto& c : cases) {
        situation(c.settings);
        EXPECT_EQ(valid_among(kCurrentOutput), c.valid) << ::testing::PrintToString(c.settings);
    }
}

// ---- What the conditions read ---------------------------------------------------

TEST_F(OutputVariables, WithoutItsHardwareABlocksValidityReadsNothingButThePresenceTerm) {
    const struct {
        const std::vector<std::string>& names;
        const char* presence;
    } blocks[] = {
        {kPulseFrequencyOutput, "HWBLOCKTABLEENTRY2"},
        {kStatusInput, "HWBLOCKTABLEENTRY4"},
        {kStatusOutput, "HWBLOCKTABLEENTRY3"},
    };
    for (double level : {0.0, 3.0}) {
        // Each entry holds a code that does not count as present for its own block. The 72 in
        // entry 2 would mean a status output in entry 3, so a condition that looks into the wrong
        // entry is found out.
        situation({{"HMISTATELOCKING", level}, {"HWBLOCKTABLEENTRY2", 72}, {"HWBLOCKTABLEENTRY3", 76},
                   {"HWBLOCKTABLEENTRY4", 68}});
        for (const auto& block : blocks) {
            for (const auto& name : block.names) {
                // The measuring modes test the access level first.
                std::vector<std::string> expected{block.presence};
                // At level 0 the access test has already failed and the hardware is not read. At
                // level 3 it passes, and the presence term is read as the second and last
                // variable.
                if (name.ends_with("MEASURINGMODE")) {
                    expected = {"HMISTATELOCKING"};
                    if (level == 3) expected.push_back(block.presence);
                }
                EXPECT_EQ(validity_reads(name), expected) << name << " at level " << level;
                EXPECT_EQ(host.variable(name).valid, false) << name;
            }
        }
    }
}

TEST_F(OutputVariables, TheOperatingModeIsTestedBeforeTheAssignmentItGoverns) {
    // A failed term ends the reading: FREQOUTPSTARTVAL in mode 0 stops after two reads and never
    // reaches its assignment, while in mode 1 it reads the assignment twice. PULSEOUTPSIMMODE
    // differs: all four variables are read, the mode last, although revision and assignment are
    // both 0.
    const struct {
        const char* name;
        double mode;
        std::vector<std::string> reads;
    } cases[] = {
        {"FREQOUTPSTARTVAL", 0, {"HWBLOCKTABLEENTRY2", "PULSEFREQOUTPOPERATIONMODE"}},
        {"FREQOUTPSTARTVAL", 1, {"HWBLOCKTABLEENTRY2", "PULSEFREQOUTPOPERATIONMODE", "FREQOUTPASSIGN", "FREQOUTPASSIGN"}},
        {"FREQOUTPFAILSAFEVAL", 0, {"HWBLOCKTABLEENTRY2", "PULSEFREQOUTPOPERATIONMODE"}},
        {"PULSEOUTPVAL", 1, {"HWBLOCKTABLEENTRY2", "PULSEFREQOUTPOPERATIONMODE"}},
        {"PULSEOUTPVAL", 0, {"HWBLOCKTABLEENTRY2", "PULSEFREQOUTPOPERATIONMODE", "PULSEOUTPASSIGN"}},
        {"PULSEOUTPSIMMODE", 1,
         {"HWBLOCKTABLEENTRY2", "VERSIONINFOIOSWREV", "PULSEOUTPASSIGN", "PULSEFREQOUTPOPERATIONMODE"}},
    };
    for (const auto& c : cases) {
        situation({{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", c.mode}});
        EXPECT_EQ(validity_reads(c.name), c.reads) << c.name << " in mode " << c.mode;
    }
}

// ---- Units ----------------------------------------------------------------------

TEST_F(OutputVariables, AnAssignedValueCarriesTheUnitOfItsOutputsQuantity) {
    // The base for every case, including those of the status and current outputs, which do not
    // need it. It supplies frequency hardware and frequency mode, so a frequency case has to name
    // just its assignment and units.
    const Settings frequency = {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 1}};
    // An empty text and a single blank are different answers. Assignment 5 with HMIASSIGNLINE at 1
    // gives a blank at access level 1, but the flow unit at level 2. Missing hardware, assignment
    // 0 or a unit code without a text, such as 24 for mass flow, gives the empty text.
    const struct {
        Settings settings;
        const char* name;
        const char16_t* unit;
    } cases[] = {
        {{{"HWBLOCKTABLEENTRY2", 0}, {"FREQOUTPASSIGN", 7}}, "FREQOUTPSTARTVAL", u""},
        {{{"PULSEFREQOUTPOPERATIONMODE", 0}, {"FREQOUTPASSIGN", 2}}, "FREQOUTPENDVAL", u" "},
        {{{"FREQOUTPASSIGN", 2}, {"SYSUNITMASSFLOW", 6}}, "FREQOUTPENDVAL", u"|en|kg/h"},
        {{{"FREQOUTPASSIGN", 5}, {"HMIASSIGNLINE", 1}, {"HMISTATELOCKING", 1}}, "FREQOUTPENDVAL", u" "},
        {{{"FREQOUTPASSIGN", 5}, {"HMIASSIGNLINE", 1}, {"HMISTATELOCKING", 2}, {"SYSUNITVOLFLOW", 10}},
         "FREQOUTPENDVAL", u"|en|m³/h"},
        {{{"FREQOUTPASSIGN", 8}, {"HMIASSIGNLINE", 35}, {"SYSUNITSTDDENSITY", 2}}, "FREQOUTPSTARTVAL", u"|en|kg/Nm³"},
        {{{"FREQOUTPASSIGN", 77}}, "FREQOUTPSTARTVAL", u"Hz"},
        {{{"FREQOUTPASSIGN", 78}}, "FREQOUTPENDVAL", u"mA"},
        {{{"FREQOUTPASSIGN", 0}}, "FREQOUTPENDVAL", u""},
        {{{"FREQOUTPASSIGN", 77}}, "FREQOUTPENDFREQ", u"|en|Hz"},
        {{{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 6}, {"SYSUNITMASSFLOW", 0}}, "STATERELOUTPVALON", u"|en|g/s"},
        {{{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 6}, {"SYSUNITMASSFLOW", 0}}, "STATERELOUTPVALOFF", u""},
        {{{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 7}, {"SYSUNITMASSFLOW", 0}}, "STATERELOUTPVALOFF", u"|en|g/s"},
        {{{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 15}, {"SYSUNITDENSITY", 4}},
         "STATERELOUTPVALON", u"|en|kg/m³"},
        {{{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 17}, {"SYSUNITTEMPERATURE", 3}},
         "STATERELOUTPVALOFF", u"|en|R"},
        {{{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 14}, {"HMIASSIGNLINE", 1}}, "STATERELOUTPVALON", u" "},
        {{{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 111}}, "STATERELOUTPVALOFF", u"mA"},
        {{{"HWBLOCKTABLEENTRY3", 0}, {"STATERELOUTPASSIGN", 7}}, "STATERELOUTPVALON", u""},
        {{{"CURROUTPASSIGN", 9}, {"SYSUNITTEMPERATURE", 2}}, "CURROUTPASSIGNEDVAL04MA", u"|en|°F"},
        {{{"CURROUTPASSIGN", 6}, {"HMIASSIGNLINE", 35}, {"SYSUNITSTDVOLFLOW", 4}}, "CURROUTPASSIGNEDVAL20MA", u"|en|Nm³/s"},
        {{{"CURROUTPASSIGN", 11}}, "CURROUTPASSIGNEDVAL04MA", u""},
        {{{"CURROUTPASSIGN", 84}}, "CURROUTPASSIGNEDVAL20MA", u"Hz"},
        {{{"CURROUTPASSIGN", 2}, {"SYSUNITMASSFLOW", 24}}, "CURROUTPASSIGNEDVAL20MA", u""},
    };
    for (const auto& c : cases) {
        situation(frequency);
        for (const auto& [variable, value] : c.settings) host.set_value(variable, value);
        EXPECT_EQ(host.variable(c.name).unit, c.unit) << c.name << " " << ::testing::PrintToString(c.settings);
    }
}

TEST_F(OutputVariables, ThePulseValueCarriesTheUnitOfOnePulseWithoutAMainQuantityGate) {
    // HMIASSIGNLINE stays at 1, the value that leaves a frequency output with assignment 5 blank
    // at access level 1. The pulse value must show its volume unit all the same. Assignment 7,
    // unit code 4 for the standard volume and hardware 0 each leave the text empty.
    const struct {
        double hardware, assignment;
        const char* unit_variable;
        double unit;
        const char16_t* text;
    } cases[] = {
        {68, 2, "SYSUNITMASS", 3, u"|en|oz (US)/P"},
        {68, 5, "SYSUNITVOL", 6, u"|en|Ml MEGA/P"},
        {68, 5, "SYSUNITVOL", 20, u"|en|imp.bbl PETROCH./P"},
        {68, 6, "SYSUNITSTDVOL", 1, u"|en|Nm³/P"},
        {68, 6, "SYSUNITSTDVOL", 4, u""},
        {68, 7, "SYSUNITMASS", 0, u""},
        {0, 2, "SYSUNITMASS", 0, u""},
    };
    for (const auto& c : cases) {
        // The unit variable is part of the case, so the unit code lands in the one variable that
        // belongs to the assigned quantity, and the other unit variables stay 0.
        situation({{"HWBLOCKTABLEENTRY2", c.hardware}, {"PULSEOUTPASSIGN", c.assignment}, {"HMIASSIGNLINE", 1},
                   {c.unit_variable, c.unit}});
        EXPECT_EQ(host.variable("PULSEOUTPVAL").unit, c.text) << c.assignment << ", " << c.unit;
    }
}

TEST_F(OutputVariables, AUnitStaysEmptyOnlyWhereTheRuleSaysSoOrSetsNothing) {
    // Looking at the final unit cannot tell an empty text set twice from one set once and then
    // left alone. The steps can, so these cases compare them and not the result.
    const auto empty = unit_set(""), blank = unit_set(" ");
    const auto read = [](const char* variable) { return "read " + std::string(variable); };
    // Frequency assignment 3 ends with a read and no second text, so the first empty text stands.
    // Mass flow code 13 shows the full path: the empty text, the assignment, then the unit code,
    // and at last the text chosen by it.
    const struct {
        Settings settings;
        const char* name;
        Trace steps;
    } cases[] = {
        // Without the output the empty text is set a second time, and nothing else is read.
        {{}, "FREQOUTPSTARTVAL", {empty, read("HWBLOCKTABLEENTRY2"), empty}},
        {{{"HWBLOCKTABLEENTRY2", 68}}, "FREQOUTPENDVAL",
         {empty, read("HWBLOCKTABLEENTRY2"), read("PULSEFREQOUTPOPERATIONMODE"), blank}},
        {{{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 1}, {"FREQOUTPASSIGN", 3}}, "FREQOUTPENDVAL",
         {empty, read("HWBLOCKTABLEENTRY2"), read("PULSEFREQOUTPOPERATIONMODE"), read("FREQOUTPASSIGN")}},
        {{}, "STATERELOUTPVALOFF", {empty, read("HWBLOCKTABLEENTRY3"), empty}},
        {{}, "PULSEOUTPVAL", {empty, read("HWBLOCKTABLEENTRY2"), empty}},
        {{{"HWBLOCKTABLEENTRY2", 68}}, "PULSEOUTPVAL", {empty, read("HWBLOCKTABLEENTRY2"), read("PULSEOUTPASSIGN")}},
        // Off and test points set the empty text explicitly; another code without a case sets nothing.
        {{}, "CURROUTPASSIGNEDVAL04MA", {empty, read("CURROUTPASSIGN"), empty}},
        {{{"CURROUTPASSIGN", 11}}, "CURROUTPASSIGNEDVAL20MA", {empty, read("CURROUTPASSIGN"), empty}},
        {{{"CURROUTPASSIGN", 3}}, "CURROUTPASSIGNEDVAL20MA", {empty, read("CURROUTPASSIGN")}},
        {{{"CURROUTPASSIGN", 2}, {"SYSUNITMASSFLOW", 13}}, "CURROUTPASSIGNEDVAL20MA",
         {empty, read("CURROUTPASSIGN"), read("SYSUNITMASSFLOW"), unit_set("|en|oz/m (US)")}},
    };
    for (const auto& c : cases) {
        situation(c.settings);
        EXPECT_EQ(unit_steps(c.name), c.steps) << c.name << " " << ::testing::PrintToString(c.settings);
    }
}

// ---- Entries and access ---------------------------------------------------------

TEST_F(OutputVariables, AssignmentEntriesFollowAccessAndConditions) {
    // The access levels are not cumulative: the current output offers 84 and 85 at level 2 but not
    // at level 3, where 11 appears instead. For the status output HMIASSIGNLINE adds codes of its
    // own: 7 at 1, then 7, 8 and 110 at 40, but just 110 at 39.
    const struct {
        Settings settings;
        const char* name;
        std::vector<LONG> values;
    } cases[] = {
        {{{"HMISTATELOCKING", 1}}, "CURROUTPASSIGN", {0, 2, 5, 6, 7, 8, 9}},
        {{{"HMISTATELOCKING", 2}}, "CURROUTPASSIGN", {0, 2, 5, 6, 7, 8, 9, 84, 85}},
        {{{"HMISTATELOCKING", 3}}, "CURROUTPASSIGN", {0, 2, 5, 6, 7, 8, 9, 11}},
        {{{"HMISTATELOCKING", 3}, {"HMIASSIGNLINE", 3}}, "FREQOUTPASSIGN", {0, 2, 5, 6, 7, 8, 9}},
        {{{"HMISTATELOCKING", 2}}, "FREQOUTPASSIGN", {0, 2, 5, 6, 7, 8, 9, 77, 78}},
        {{{"HMISTATELOCKING", 2}}, "STATEINPASSIGN", {0, 1, 2, 4}},
        {{{"HMISTATELOCKING", 3}}, "STATEINPASSIGN", {0, 1, 2, 3, 4}},
        {{{"HMISTATELOCKING", 1}, {"HMIASSIGNLINE", 1}}, "STATERELOUTPASSIGN", {0, 1, 2, 3, 4, 6, 7}},
        {{{"HMISTATELOCKING", 1}, {"HMIASSIGNLINE", 35}, {"PROCPARAEPD", 1}}, "STATERELOUTPASSIGN",
         {0, 1, 2, 3, 4, 5, 6, 14, 16}},
        {{{"HMISTATELOCKING", 2}, {"HMIASSIGNLINE", 40}}, "STATERELOUTPASSIGN", {0, 1, 2, 3, 4, 6, 7, 8, 110, 111}},
        {{{"HMIASSIGNLINE", 39}}, "STATERELOUTPASSIGN", {0, 1, 2, 3, 4, 6, 110}},
        {{}, "FREQOUTPMEASURINGMODE", {0}},
        {{{"is_FreqSymmetry", 1}}, "FREQOUTPMEASURINGMODE", {0, 1}},
        {{}, "PULSEOUTPMEASURINGMODE", {0, 1}},
        {{}, "CURROUTPMEASURINGMODE", {0, 1}},
        {{}, "PULSEOUTPFAILSAFEMODE", {0, 2, 3}},
    };
    for (const auto& c : cases) {
        situation(c.settings);
        // The values are compared as a sequence, so an entry in the wrong place fails as well as a
        // missing or additional one.
        EXPECT_EQ(values_of(host.variable(c.name)), c.values) << c.name << " " << ::testing::PrintToString(c.settings);
    }
}

TEST_F(OutputVariables, OnlyAnUnlockedDeviceWritesAndActualValuesAreNeverWritten) {
    // Actual values: the device reports them, and no access level makes them writable.
    const Names read_only = {"FREQOUTPNOMINALVAL", "STATERELOUTPNOMINALSTATE", "CURROUTPNOMINALCURR"};
    for (double level : {0.0, 1.0, 3.0}) {
        // Everything but the access level is 0, so most of these parameters are not valid at this
        // point. Their handling is checked all the same, which shows that reading and writing
        // rights do not depend on validity.
        situation({{"HMISTATELOCKING", level}});
        // The list holds pointers because an initializer list of the vectors themselves would copy
        // every name.
        for (const auto* block : {&kPulseFrequencyOutput, &kStatusInput, &kStatusOutput, &kCurrentOutput}) {
            for (const auto& name : *block) {
                auto v = host.variable(name);
                EXPECT_EQ(v.handling->read, true) << name;
                // CURROUTPSPAN, for example, must not be writable at level 0 but must be at 1 and
                // 3, while CURROUTPNOMINALCURR is not writable at any of the three. Reading is
                // allowed throughout.
                EXPECT_EQ(v.handling->write, level > 0 && !read_only.contains(name)) << name << " at " << level;
            }
        }
    }
}

}  // namespace
