// The amplifier and service blocks through the reference host: what the
// access level and the gas mode open, how the parameters are addressed, and
// which values their conditional attributes read, in what order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kernel/host.h"
#include "tests/variable_traces.h"
#include "variables/blocks.h"

namespace {

using namespace qx::testing;

using ::testing::ElementsAre;

class AmplifierAndService : public ::testing::Test {
protected:
    void SetUp() override { host.register_all(); }

    // Sets both conditions before asking for the variable, because the snapshot has to be computed
    // under them. Setting both on each call also keeps a loop's earlier case from leaking into the
    // next one.
    qx::kernel::VariableSnapshot with(double level, double gas_mode, const std::string& name) {
        host.set_value("HMISTATELOCKING", level);
        host.set_value("SERVICECORIOLISGASMODE", gas_mode);
        return host.variable(name);
    }

    qx::kernel::Host host;
};

// ---- Access -------------------------------------------------------------------

TEST_F(AmplifierAndService, AmplifierParametersAreValidForTheAdministratorAndWritableWhenUnlocked) {
    // Validity and write access have different thresholds: valid from level 3, writable from level
    // 1. At levels 1 and 2 a parameter is therefore writable while invalid, and the two results
    // must be tested separately.
    const struct {
        double level;
        bool valid, write;
    } cases[] = {{0, false, false}, {1, false, true}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        // The names come from the block itself, so a parameter added to it is tested without
        // touching this test and has to follow the same rule.
        for (const auto& name : names_of(qx::variables::amplifier_block())) {
            auto v = with(c.level, 0, name);
            EXPECT_EQ(v.valid, c.valid) << name << " at " << c.level;
            EXPECT_EQ(v.handling->read, true) << name << " at " << c.level;
            EXPECT_EQ(v.handling->write, c.write) << name << " at " << c.level;
        }
    }
}

// The table holds picked combinations around each threshold, such as the same gas type at level 3
// with gas modes 1 and 2, where only the second makes it valid. Read access is expected in all
// cases, even for an invalid variable.
TEST_F(AmplifierAndService, ServiceParametersFollowTheAccessLevelAndTheGasMode) {
    const struct {
        const char* name;
        double level, gas_mode;
        bool valid, write;
    } cases[] = {
        // The live oscillation values: shown to service, changed by the administrator only.
        {"SERVICECORIOLISOSCFREQUENCY", 1, 0, false, false},
        {"SERVICECORIOLISOSCFREQUENCY", 2, 0, true, false},
        {"SERVICECORIOLISEXCITERCURRENT", 2, 0, true, false},
        {"SERVICECORIOLISEXCITERCURRENT", 3, 0, true, true},
        // Administrator parameters stay writable at the service level, where they are invalid.
        {"SERVICECORIOLISTUBEDAMPING", 2, 0, false, true},
        {"SERVICECORIOLISTUBEDAMPING", 3, 0, true, true},
        {"SERVICECORIOLISTESTPOINTVALCYCESS", 2, 0, false, true},
        {"SERVICECORIOLISTESTPOINTVALCYCESS", 3, 0, true, true},
        {"SERVICECORIOLISGASMODE", 0, 0, false, false},
        {"SERVICECORIOLISGASMODE", 2, 0, true, true},
        // Gas measurement: gas mode 2 at the service or administrator level.
        {"SERVICECORIOLISGASTYPE", 3, 1, false, true},
        {"SERVICECORIOLISGASTYPE", 3, 2, true, true},
        {"SERVICECORIOLISPARAK3", 2, 2, true, true},
        {"SERVICECORIOLISPARAK3", 1, 2, false, true},
        {"SERVICECORIOLISPARAK2", 3, 0, false, true},
        {"SERVICECORIOLISPARAK2", 0, 2, false, false},
    };
    for (const auto& c : cases) {
        auto v = with(c.level, c.gas_mode, c.name);
        EXPECT_EQ(v.valid, c.valid) << c.name << " at " << c.level << ", gas mode " << c.gas_mode;
        EXPECT_EQ(v.handling->read, true) << c.name;
        EXPECT_EQ(v.handling->write, c.write) << c.name << " at " << c.level << ", gas mode " << c.gas_mode;
    }
    // Gas mode 2 is the value that opens the gas parameters, so here the level alone must keep the
    // whole block invalid.
    for (const auto& name : names_of(qx::variables::service_block()))
        EXPECT_EQ(with(1, 2, name).valid, false) << name << " is no customer parameter";
}

// ---- Addressing -----------------------------------------------------------------

// Each parameter is an element of its family's index array, at its parameter
// index: the amplifier parameters and the cyclic-transfer switches in
// family 2, the other service parameters in family 1.
TEST_F(AmplifierAndService, EachParameterIndexNamesItsVariableInItsFamilysArray) {
    std::map<std::string, std::vector<std::pair<int, LONG>>> elements;  // variable -> (family, index)
    for (int family : {1, 2}) {
        auto array = host.array("arrVarParams" + std::to_string(family) + "SubIdx1");
        // Array places without a reference are skipped. The others are collected under the name of
        // the variable they refer to, together with the family and the index.
        for (const auto& element : array.elements)
            if (element.ref) elements[element.ref->name].emplace_back(family, *element.index);
    }
    for (auto block : {qx::variables::amplifier_block(), qx::variables::service_block()}) {
        for (const auto& record : block) {
            const auto name = qx::utf8(record.name);
            // The family follows from the name: SERVICECORIOLISTESTPOINTVALCYCESS ends in CYCESS
            // and belongs to family 2, while SERVICECORIOLISGASTYPE matches none of the three
            // patterns and belongs to family 1.
            const bool family2 =
                name.starts_with("AMPCORIOLISPARA") || name.ends_with("CYC") || name.ends_with("CYCESS");
            // ElementsAre demands exactly one pair, so a variable that appears twice or in both
            // arrays fails. So does one that is in neither, because the map then creates an empty
            // list for its name.
            EXPECT_THAT(elements[name], ElementsAre(std::pair{family2 ? 2 : 1, record.parameter})) << name;
        }
    }
}

// ---- Types ----------------------------------------------------------------------

// A scale ("e-3") and the block's one physical unit are constant texts like
// any other; a gain may be negative, a clock may not.
TEST_F(AmplifierAndService, ScaleAndClockUnitsArePlainTextsAndOnlySomeValuesMayBeNegative) {
    // Neither the level nor the gas mode is set, so unit and minimum are compared on a host as it
    // stands after registration.
    const struct {
        const char* name;
        const char16_t* unit;
        double min;
    } cases[] = {
        {"AMPCORIOLISPARAGAINTESTSIGNAL", u"|en|e-3", -1e21},
        {"AMPCORIOLISPARAH1CLK", u"|en|MHz", 0},
    };
    for (const auto& c : cases) {
        auto v = host.variable(c.name);
        EXPECT_EQ(v.unit, c.unit) << c.name;
        EXPECT_EQ(v.type->min, c.min) << c.name;
    }
}

TEST_F(AmplifierAndService, GasTypesAreOfferedWhateverTheConditionsAndNameTheRareGasesInEnglishOnly) {
    for (double level : {0, 3}) {
        // Gas mode 0 keeps the variable invalid at level 0 and at level 3 alike. The entries must
        // be there all the same, which shows that the type is filled in without regard to
        // validity.
        auto v = with(level, 0, "SERVICECORIOLISGASTYPE");
        EXPECT_EQ(v.valid, false);
        EXPECT_EQ(v.type->max_enum, 21);
        // Values run from 0 to 21 without gaps, which makes 22 entries and a highest value of 21.
        // A different count ends the test before the entries are compared.
        ASSERT_EQ(v.type->entries.size(), 22u) << level;
        for (std::size_t i = 0; i < v.type->entries.size(); ++i) {
            const auto& entry = v.type->entries[i];
            EXPECT_EQ(entry.value, static_cast<LONG>(i));
            // Entries 0 to 9 must contain a German text and entries 10 to 21 must not.
            EXPECT_EQ(entry.description->find(u"|de|") != std::u16string::npos, i < 10) << i;
            EXPECT_EQ(entry.help, u"");
        }
    }
}

// ---- Host calls -----------------------------------------------------------------

TEST_F(AmplifierAndService, AmplifierAttributesTestTheLevelForValidityThenForHandling) {
    host.set_value("HMISTATELOCKING", 2);
    Trace flags{"VariableItem.get_ClassFlags()"};
    for (int i = 0; i <= 12; ++i) flags.push_back("FlagSet.SetFlag(" + std::to_string(i) + ",false)");
    flags.push_back("FlagSet.SetFlag(2,true)");
    const Trace attributes =
        Trace{"VariableItem.put_Validity(true)"} + read("HMISTATELOCKING") + Trace{"VariableItem.put_Validity(false)"} +
        flags +
        Trace{"VariableItem.put_Label(\"|en|H1CLK\")", "VariableItem.SetHandling(0,false)",
              "VariableItem.SetHandling(1,false)"} +
        read("HMISTATELOCKING") +
        Trace{"VariableItem.SetHandling(1,true)", "VariableItem.SetHandling(0,true)",
              "VariableItem.put_ConstantUnit(\"|en|MHz\")", "VariableItem.putref_Type(VariableType)",
              "VariableType.put_TypeCode(0)", "VariableType.put_ScalingFactor(1)",
              "VariableType.put_DisplayFormat(\"%G\")", "VariableType.put_EditFormat(\"%G\")",
              "VariableType.put_ArithmeticFlags(0)", "VariableType.put_DisplayFormat(\"7.6f\")",
              "VariableType.put_EditFormat(\"7.6f\")", "VariableType.SetMinValue(0,0)",
              "VariableType.SetMaxValue(0,1e+21)"};
    EXPECT_EQ(attribute_trace(host, "AMPCORIOLISPARAH1CLK"), attributes);
    EXPECT_EQ(validity_trace(host, "AMPCORIOLISPARAH1CLK"),
              (Trace{"VariableItem.put_Validity(true)"} + read("HMISTATELOCKING") +
               Trace{"VariableItem.put_Validity(false)", "VariableItem.get_Validity()"}));
}

TEST_F(AmplifierAndService, ConditionsReadTheirVariablesInWritingOrderAndTheGasModeOnlyBehindTheLevel) {
    const std::string level = "HMISTATELOCKING", gas_mode = "SERVICECORIOLISGASMODE";
    const struct {
        const char* name;
        double level;
        std::vector<std::string> validity, attributes;
    } cases[] = {
        // Service or administrator access: both comparisons read the level.
        {"SERVICECORIOLISOSCFREQUENCY", 2, {level, level}, {level, level, level}},
        {"SERVICECORIOLISMONITORINGMODE", 0, {level, level}, {level, level, level}},
        // Gas measurement: the gas mode is read after the level, and only when the level opens it.
        {"SERVICECORIOLISGASTYPE", 1, {level, level}, {level, level, level}},
        {"SERVICECORIOLISGASTYPE", 2, {level, level, gas_mode}, {level, level, gas_mode, level}},
        {"SERVICECORIOLISPARAK2", 3, {level, level, gas_mode}, {level, level, gas_mode, level}},
        {"AMPCORIOLISPARABATCHQUANTITY", 0, {level}, {level, level}},
    };
    for (const auto& c : cases) {
        host.set_value(level, c.level);
        host.set_value(gas_mode, 2);
        EXPECT_EQ(reads_in(validity_trace(host, c.name)), c.validity) << c.name << " at " << c.level;
        EXPECT_EQ(reads_in(attribute_trace(host, c.name)), c.attributes) << c.name << " at " << c.level;
    }
}

}  // namespace
