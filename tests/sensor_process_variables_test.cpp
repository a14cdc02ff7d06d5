// The sensor, process and signal-filter tables seen through the reference
// host: the values that switch their validity, handling, units and entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "kernel/host.h"
#include "tests/variable_traces.h"
#include "platform/bstr.h"
#include "variables/blocks.h"

namespace {

using namespace qx::testing;

using qx::kernel::VariableSnapshot;
using Names = std::vector<const char*>;

// A variable without handling counts as not writable, since handling is tested before it is
// dereferenced. Validity plays no part, so a hidden variable can still count as writable.
bool writable(const VariableSnapshot& v) { return v.handling && v.handling->write == true; }

// Builds the calls that add one enumeration entry, in the order they are traced. The value appears
// twice, in put_Value and again in AddEnumEntry, and the help text is expected to be empty:
// entry(0, ...) starts with EnumEntry.put_Value(0) and ends with
// VariableType.AddEnumEntry(0,EnumEntry).
Trace entry(int value, const std::string& description) {
    return {"EnumEntry.put_Value(" + std::to_string(value) + ")", "EnumEntry.put_Description(\"" + description + "\")",
            "EnumEntry.put_Help(\"\")", "VariableType.AddEnumEntry(" + std::to_string(value) + ",EnumEntry)"};
}

// The lines from the first occurrence of `first` on, `count` of them.
Trace slice(const Trace& trace, const std::string& first, std::size_t count) {
    auto start = std::find(trace.begin(), trace.end(), first);
    // If `first` does not occur, start is the end and the distance is 0, so this also covers a
    // missing line. The empty result then differs from a non-empty expected trace, and the copy
    // below never runs past the end.
    if (trace.end() - start < static_cast<std::ptrdiff_t>(count)) return {};
    return Trace(start, start + static_cast<std::ptrdiff_t>(count));
}

// GoogleTest builds a new fixture for each test, so values set on the host do not reach another
// test. Within one test they stay set from one table row to the next, and several tests below
// depend on that.
class SensorProcessVariables : public ::testing::Test {
protected:
    void SetUp() override { host.register_all(); }

    // Applies the settings before taking the snapshot and leaves them in place afterwards. A
    // caller can therefore take snapshots of further variables under the same settings by asking
    // the host directly.
    VariableSnapshot with(const Settings& settings, const char* name) {
        for (const auto& [variable, value] : settings) host.set_value(variable, value);
        return host.variable(name);
    }

    // Records just the calls made while one variable is computed; the snapshot itself is dropped.
    // Values have to be set before this call, so that setting them stays outside the recording.
    Trace trace_of(const char* name) {
        host.trace_start();
        host.variable(name);
        return host.trace_stop();
    }

    qx::kernel::Host host;
};

// ---- Both blocks --------------------------------------------------------------

TEST_F(SensorProcessVariables, EachParameterIndexIsItsElementInTheIndexArrayOfItsFamily) {
    // Filled from the arrays first and compared with the block records afterwards. A variable that
    // no array refers to is not skipped: operator[] then yields an empty array name and index 0,
    // and the empty name fails the comparison.
    std::map<std::string, std::pair<std::string, LONG>> elements;  // variable -> array, parameter index
    for (const char* array : {"arrVarParams1SubIdx1", "arrVarParams2SubIdx1"})
        for (const auto& element : host.array(array).elements)
            if (element.ref) elements[element.ref->name] = {array, *element.index};
    for (auto block : {qx::variables::sensor_block(), qx::variables::process_block()}) {
        for (const auto& record : block) {
            const auto name = qx::utf8(record.name);
            // The name prefix alone decides which of the two index arrays a parameter must be in.
            const char* family = name.starts_with("FILTER") ? "arrVarParams2SubIdx1" : "arrVarParams1SubIdx1";
            EXPECT_EQ(elements[name], std::make_pair(std::string(family), record.parameter)) << name;
        }
    }
}

// ---- Sensor -------------------------------------------------------------------

TEST_F(SensorProcessVariables, TheAccessLevelOpensTheSensorBlockStepByStep) {
    // With the millimetre diameter selected: 18 variables are valid at every level,
    // the six stored copies join under service access, 26 settings under administrator access.
    const struct {
        // Validity and write access are counted separately, so the writable count may exceed the
        // valid one: at level 1, 27 are writable and 18 valid. The valid counts add up as 18, then
        // 18 + 6 = 24, then 24 + 26 = 50.
        double level;
        int valid, writable;
    } counts[] = {{0, 18, 0}, {1, 18, 27}, {2, 24, 36}, {3, 50, 51}};
    // Fixes the diameter unit, on which the validity of the two diameter variables depends;
    // without it the counts would rest on the host's starting value. It stays set for the single
    // cases further down, whose millimetre rows expect a valid variable.
    host.set_value("SYSUNITNOMINALDIAMETER", 0);
    for (const auto& c : counts) {
        host.set_value("HMISTATELOCKING", c.level);
        int valid = 0, writable_now = 0;
        for (const auto& record : qx::variables::sensor_block()) {
            auto v = host.variable(qx::utf8(record.name));
            valid += v.valid == true ? 1 : 0;
            writable_now += writable(v) ? 1 : 0;
        }
        EXPECT_EQ(valid, c.valid) << "level " << c.level;
        EXPECT_EQ(writable_now, c.writable) << "level " << c.level;
    }

    // Single variables for both directions of the independence: at level 2 one is valid but
    // read-only, while SENSCORIOLISPARAEPSILON is writable but not valid. Pairs of rows with the
    // same name show the level at which a flag changes.
    const struct {
        double level;
        const char* name;
        bool valid, write;
    } cases[] = {
        {2, "SENSCORIOLISPARAKM", true, false},
        {2, "SENSCORIOLISPARAEPSILON", false, true},
        {2, "SENSCORIOLISPARANOMINALDIAMETERMM", true, true},
        {1, "SENSCORIOLISPARANOMINALDIAMETERMM", true, false},
        {2, "SENSCORIOLISPARAC0ORIG", true, false},
        {1, "SENSCORIOLISPARAC0ORIG", false, false},
        {3, "SENSCORIOLISPARAMAXTEMPCARR", true, true},
        {2, "SENSCORIOLISPARAMINTEMPMEAS", true, false},
        {1, "SENSCORIOLISPARACALFACTOR", true, false},
        {2, "SENSCORIOLISPARAC5", true, true},
        {0, "SENSCORIOLISPARAZEROPOINT", true, false},
        {1, "SENSCORIOLISPARAZEROPOINT", true, true},
    };
    for (const auto& c : cases) {
        auto v = with({{"HMISTATELOCKING", c.level}}, c.name);
        EXPECT_EQ(v.valid, c.valid) << c.name << " at " << c.level;
        EXPECT_EQ(v.handling->write, c.write) << c.name << " at " << c.level;
    }
}

TEST_F(SensorProcessVariables, AtMostOneNominalDiameterIsValidAtATime) {
    const struct {
        // The unit is compared exactly. 0.5 selects neither view, whereas cutting it to an integer
        // would give 0 and select millimetres; 2 and -1 show that there is no fallback view.
        double unit;
        bool millimetre, inch;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {-1, false, false}, {0.5, false, false}};
    for (const auto& c : cases) {
        host.set_value("SYSUNITNOMINALDIAMETER", c.unit);
        EXPECT_EQ(host.variable("SENSCORIOLISPARANOMINALDIAMETERMM").valid, c.millimetre) << c.unit;
        EXPECT_EQ(host.variable("SENSCORIOLISPARANOMINALDIAMETERINCH").valid, c.inch) << c.unit;
    }
}

TEST_F(SensorProcessVariables, BothDiameterViewsOfferTheSameSizesAndTheAdministratorTenMore) {
    const struct {
        double level;
        std::size_t entries;
    } cases[] = {{0, 16}, {1, 16}, {2, 16}, {3, 26}};
    for (const auto& c : cases) {
        host.set_value("HMISTATELOCKING", c.level);
        auto millimetre = host.variable("SENSCORIOLISPARANOMINALDIAMETERMM");
        auto inch = host.variable("SENSCORIOLISPARANOMINALDIAMETERINCH");
        // The declared maximum stays 127 at each level and does not follow the list, whose highest
        // value is 25 even for the administrator.
        EXPECT_EQ(millimetre.type->max_enum, 127);
        EXPECT_EQ(inch.type->max_enum, 127);
        const Values values = values_of(millimetre);
        EXPECT_EQ(values.size(), c.entries) << "level " << c.level;
        EXPECT_EQ(values_of(inch), values) << "level " << c.level;
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << "level " << c.level;
        // The same size: a full bore in one view is a full bore in the other.
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Index i stands for the same size in both lists because their values were compared
            // above, order included.
            const auto& mm = *millimetre.type->entries[i].description;
            const auto& in = *inch.type->entries[i].description;
            EXPECT_TRUE(mm.starts_with(u"|en|DN")) << qx::utf8(mm);
            // The inch text needs an inch sign somewhere; the next check wants it directly before
            // FB on full bore entries.
            EXPECT_TRUE(in.starts_with(u"|en|") && in.find(u'"') != std::u16string::npos) << qx::utf8(in);
            EXPECT_EQ(mm.ends_with(u" FB"), in.ends_with(u"\" FB")) << qx::utf8(mm) << " / " << qx::utf8(in);
        }
    }
    // At the administrator level the values run from 0 to 25 without a gap. Checking the inch list
    // is enough, as the loop has already compared it with the millimetre list.
    host.set_value("HMISTATELOCKING", 3);
    Values all(26);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(values_of(host.variable("SENSCORIOLISPARANOMINALDIAMETERINCH")), all);
}

TEST_F(SensorProcessVariables, EachAdministratorDiameterTestsTheLevelOnItsOwn) {
    // Two reads for the handling (service or administrator), then one per
    // administrator entry, at every level.
    const std::string level_read = "Kernel.GetVariable(ItemRef(\"HMISTATELOCKING\",0))";
    for (double level : {0.0, 3.0}) {
        host.set_value("HMISTATELOCKING", level);
        for (const char* name : {"SENSCORIOLISPARANOMINALDIAMETERMM", "SENSCORIOLISPARANOMINALDIAMETERINCH"}) {
            const Trace trace = trace_of(name);
            // The ten administrator entries are the difference between 26 and 16, so 2 + 10 = 12
            // reads. The count must hold at level 0 too, where none of the ten is added; one
            // shared test for the group would give 3.
            EXPECT_EQ(std::count(trace.begin(), trace.end(), level_read), 12) << name << " at " << level;
        }
    }
}

TEST_F(SensorProcessVariables, TemperatureLimitsShowTheTemperatureUnit) {
    const struct {
        // Values outside 0 to 3 give an empty text, not the nearest unit.
        double unit;
        const char16_t* text;
    } cases[] = {{0, u"|en|°C"}, {1, u"|en|K"}, {2, u"|en|°F"}, {3, u"|en|R"}, {4, u""}, {-1, u""}};
    for (const auto& c : cases) {
        host.set_value("SYSUNITTEMPERATURE", c.unit);
        for (const char* name : {"SENSCORIOLISPARAMINTEMPMEAS", "SENSCORIOLISPARAMAXTEMPMEAS",
                                 "SENSCORIOLISPARAMINTEMPCARR", "SENSCORIOLISPARAMAXTEMPCARR"})
            EXPECT_EQ(host.variable(name).unit, c.text) << name << " with " << c.unit;
    }
}

// ---- Process ------------------------------------------------------------------

TEST_F(SensorProcessVariables, TheFluidIsMeasuredOnlyWithASetValueNearAMeasuredDensity) {
    const struct {
        // The band runs from 0.9 to 1.1 times the density, both ends included: at 1000, a set
        // value of 1100 offers entry 1 and 1100.001 does not. Write access to the set value
        // depends on the density alone, so 1.2 at density 1.0 stays writable though outside the
        // band. A density of -1.0 turns the limits round, to -0.9 and -1.1, and closes both.
        double density, set_value;
        Values fluid;
        bool set_value_writable;
        double min, max;
    } cases[] = {
        {0, 0, {0}, false, 0, 0},  // the bounds would hold: the density test alone closes it
        {1.0, 1.05, {0, 1}, true, 0.9, 1.1},
        {1.0, 0.9, {0, 1}, true, 0.9, 1.1},
        {1.0, 1.1, {0, 1}, true, 0.9, 1.1},
        {1.0, 1.2, {0}, true, 0.9, 1.1},
        {1.0, 0.8, {0}, true, 0.9, 1.1},
        {1000, 1100, {0, 1}, true, 900, 1100},
        {1000, 1100.001, {0}, true, 900, 1100},
        {-1.0, -1.0, {0}, false, -0.9, -1.1},
    };
    for (const auto& c : cases) {
        const Settings settings{{"MEASVARDENSITY", c.density}, {"PROCPARADENSITYSETVAL", c.set_value}};
        auto fluid = with(settings, "PROCPARAMEASUREFLUID");
        EXPECT_EQ(values_of(fluid), c.fluid) << c.density << ", " << c.set_value;
        // The declared maximum remains 1 even when entry 1 is not offered.
        EXPECT_EQ(fluid.type->max_enum, 1);
        auto set_value = host.variable("PROCPARADENSITYSETVAL");
        EXPECT_EQ(set_value.handling->write, c.set_value_writable) << c.density;
        EXPECT_EQ(set_value.type->min, c.min) << c.density;
        EXPECT_EQ(set_value.type->max, c.max) << c.density;
    }
}

TEST_F(SensorProcessVariables, TheDensitySetValueIsWritableWhateverTheAccessLevel) {
    // The positive density of 0.5 is what opens the set value here; at density 0 it is read-only,
    // as the table in the fluid test shows.
    for (double level : {0, 1, 2, 3}) {
        auto v = with({{"HMISTATELOCKING", level}, {"MEASVARDENSITY", 0.5}}, "PROCPARADENSITYSETVAL");
        EXPECT_EQ(v.handling->write, true) << level;
        EXPECT_EQ(v.valid, true) << level;
    }
}

TEST_F(SensorProcessVariables, TheFluidEntryConditionReadsInWritingOrder) {
    const std::string density = "MEASVARDENSITY", set_value = "PROCPARADENSITYSETVAL";
    // Entry 0 is added before anything is read, so it does not depend on the density. The head
    // ends with the first density read, which both outcomes share.
    const Trace head = Trace{"VariableItem.get_Type()", "VariableType.put_TypeCode(4)", "VariableType.put_Size(1)",
                             "VariableType.put_MaxEnumValue(1)"} +
                       entry(0, "|en|CANCEL|de|ABBRECHEN|fr|ANNULATION|it|ANNULLA") + read(density);
    // The density against 0, then the lower bound (set value, density), then the upper bound.
    const Trace measured = head + read(set_value) + read(density) + read(set_value) + read(density) +
                           entry(1, "|en|START|de|START|fr|DEPART|it|AVVIO") + Trace{"VariableItem.put_Validity(true)"};
    // 1.05 lies between 0.9 and 1.1, so no comparison ends the condition early and all five reads
    // appear. Each comparison reads its values afresh.
    host.set_value(density, 1.0);
    host.set_value(set_value, 1.05);
    EXPECT_EQ(slice(trace_of("PROCPARAMEASUREFLUID"), "VariableItem.get_Type()", measured.size()), measured);

    // With density 0 the first comparison already fails. Neither bound is read and entry 1 is not
    // added, so the validity follows directly on the first read.
    const Trace not_measured = head + Trace{"VariableItem.put_Validity(true)"};
    host.set_value(density, 0);
    EXPECT_EQ(slice(trace_of("PROCPARAMEASUREFLUID"), "VariableItem.get_Type()", not_measured.size()), not_measured);

    // The set value's limits read the density once each, after its formats.
    host.set_value(density, 2.0);
    const Trace formats{"VariableType.put_ArithmeticFlags(0)", "VariableType.put_DisplayFormat(\"7.6f\")",
                       "VariableType.put_EditFormat(\"7.6f\")"};
    // The 8 further lines are two reads of three lines each plus the two limit calls. With density
    // 2.0 the limits are 0.9 * 2 = 1.8 and 1.1 * 2 = 2.2.
    EXPECT_EQ(slice(trace_of("PROCPARADENSITYSETVAL"), formats.front(), formats.size() + 8),
              formats + read(density) + Trace{"VariableType.SetMinValue(0,1.8)"} + read(density) +
                  Trace{"VariableType.SetMaxValue(0,2.2)"});
}

TEST_F(SensorProcessVariables, TheDensityIsAdjustedOnlyAfterTheFluidWasMeasured) {
    const struct {
        // Only the value 1 offers the adjustment; 2 does not count as measured.
        double fluid;
        Values adjustment;
    } cases[] = {{0, {0}}, {1, {0, 1}}, {2, {0}}};
    for (const auto& c : cases)
        EXPECT_EQ(values_of(with({{"PROCPARAMEASUREFLUID", c.fluid}}, "PROCPARADENSITYADJ")), c.adjustment) << c.fluid;
}

TEST_F(SensorProcessVariables, LowFlowCutOffValuesFollowTheirAssignment) {
    // Three different unit values, so that the text shows which flow quantity the assignment
    // picked: kg/h for 1, l/s for 2 and Nm³/m for 3.
    host.set_value("SYSUNITMASSFLOW", 6);
    host.set_value("SYSUNITVOLFLOW", 16);
    host.set_value("SYSUNITSTDVOLFLOW", 5);
    const struct {
        double assignment, line, level;
        bool valid;
        const char16_t* unit;
    } cases[] = {
        {0, 0, 0, false, u""},
        {1, 0, 0, true, u"|en|kg/h"},
        {2, 3, 0, true, u"|en|l/s"},
        {2, 1, 1, true, u" "},
        {2, 1, 2, true, u"|en|l/s"},  // service access opens volume flow
        {3, 35, 0, true, u"|en|Nm³/m"},
        {3, 1, 2, true, u" "},        // but not corrected volume flow
        {4, 35, 3, true, u""},
        {-1, 1, 0, true, u""},
    };
    for (const auto& c : cases) {
        const Settings settings{
            {"PROCPARAASSIGNLOWFLOW", c.assignment}, {"HMIASSIGNLINE", c.line}, {"HMISTATELOCKING", c.level}};
        auto on = with(settings, "PROCPARALOWFLOWCUTONVAL");
        EXPECT_EQ(on.valid, c.valid) << c.assignment;
        EXPECT_EQ(on.unit, c.unit) << c.assignment << ", " << c.line << ", " << c.level;
        // The hysteresis is read under the settings that with() left behind and must follow the
        // same validity.
        EXPECT_EQ(host.variable("PROCPARALOWFLOWCUTHYST").valid, c.valid) << c.assignment;
    }
}

TEST_F(SensorProcessVariables, FunctionParametersAreValidWhileTheirFunctionIsOn) {
    const Names empty_pipe{"PROCPARAEPDEMPTYADJUST", "PROCPARAEPDFULLADJUST", "PROCPARAEPDRESPONSETIME"};
    const struct {
        const char* function;
        // For the two switches only 1 means on, and 2 hides the empty pipe parameters just as 0
        // does. The reference density depends on the line value instead: 35 shows it, 1 hides it.
        double value;
        Names parameters;
        bool valid;
    } cases[] = {
        {"PROCPARAEPD", 0, empty_pipe, false},
        {"PROCPARAEPD", 1, empty_pipe, true},
        {"PROCPARAEPD", 2, empty_pipe, false},
        {"PROCPARAZEROPOINTADJ", 0, {"PROCPARAZEROPOINT"}, false},
        {"PROCPARAZEROPOINTADJ", 1, {"PROCPARAZEROPOINT"}, true},
        {"HMIASSIGNLINE", 35, {"PROCPARAFIXREFDENSITY"}, true},
        {"HMIASSIGNLINE", 1, {"PROCPARAFIXREFDENSITY"}, false},
    };
    for (const auto& c : cases) {
        host.set_value(c.function, c.value);
        for (const char* name : c.parameters)
            EXPECT_EQ(host.variable(name).valid, c.valid) << name << " with " << c.function << " " << c.value;
    }
    host.set_value("HMIASSIGNLINE", 35);
    host.set_value("SYSUNITSTDDENSITY", 2);
    EXPECT_EQ(host.variable("PROCPARAFIXREFDENSITY").unit, u"|en|kg/Nm³");
    // The density unit is still 2 here, so the change to a blank comes from the line alone.
    host.set_value("HMIASSIGNLINE", 1);
    EXPECT_EQ(host.variable("PROCPARAFIXREFDENSITY").unit, u" ");
}

TEST_F(SensorProcessVariables, BelowTheAdministratorLevelTheFiltersAndStoringAreHidden) {
    // Makes PROCPARAZEROPOINT valid, so its write access is checked below while its function is
    // on.
    host.set_value("PROCPARAZEROPOINTADJ", 1);
    const struct {
        double level;
        // Write access opens at level 1 but validity only at level 3, so at levels 1 and 2 all 19
        // are writable and still hidden. The zero point differs: its write access waits for level
        // 3.
        int valid, writable;
        bool zero_point_writable;
    } cases[] = {{0, 0, 0, false}, {1, 0, 19, false}, {2, 0, 19, false}, {3, 19, 19, true}};
    for (const auto& c : cases) {
        host.set_value("HMISTATELOCKING", c.level);
        int valid = 0, writable_now = 0;
        for (const auto& record : qx::variables::process_block()) {
            const auto name = qx::utf8(record.name);
            // Leaves the filters and the one storing variable; the rest of the process block would
            // distort the counts.
            if (!name.starts_with("FILTER") && name != "PROCPARASTOREORIG") continue;
            auto v = host.variable(name);
            valid += v.valid == true ? 1 : 0;
            writable_now += writable(v) ? 1 : 0;
        }
        EXPECT_EQ(valid, c.valid) << "level " << c.level;
        EXPECT_EQ(writable_now, c.writable) << "level " << c.level;
        EXPECT_EQ(host.variable("PROCPARAZEROPOINT").handling->write, c.zero_point_writable) << "level " << c.level;
    }
}

}  // namespace
