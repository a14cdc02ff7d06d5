// The variable engine and the tables of the standard, display and
// measured-value, and module-internal blocks, seen through the reference host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "host/classes.h"
#include "kernel/host.h"
#include "tests/variable_traces.h"
#include "platform/bstr.h"
#include "platform/com_ptr.h"
#include "variables/blocks.h"
#include "variables/engine.h"
#include "variables/variables.h"

namespace {

using namespace qx::testing;

using qx::kernel::VariableSnapshot;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The bit-entry counterpart of values_of: an enumeration keeps its values in `entries` and a bit
// enumeration keeps its masks in `bit_entries`. The order added is kept, which the tests rely on.
// It dereferences the type and the value of each entry, so the variable must already have been
// computed with a type.
Values masks_of(const VariableSnapshot& v) {
    Values masks;
    for (const auto& entry : v.type->bit_entries) masks.push_back(*entry.value);
    return masks;
}

// A fixture is built anew for each test, so variable values set on `host` do not pass from one
// test to the next. Within one test they stay until overwritten, which matters wherever a test
// loops over cases.
class Variables : public ::testing::Test {
protected:
    void SetUp() override { host.register_all(); }

    // Applies the settings in order and then computes the variable. Nothing is undone afterwards:
    // a case that leaves a variable out sees what an earlier case gave it. In the display line
    // test, for instance, the second case sets only the access level to 2, so HMIASSIGNLINE is
    // still 1 from the first.
    VariableSnapshot with(const Settings& settings, const char* name) {
        for (const auto& [variable, value] : settings) host.set_value(variable, value);
        return host.variable(name);
    }

    // Computes the registered object of a variable, as a host does before
    // another variable copies entries from it.
    void compute_registered(const char* name) {
        auto text = qx::utf16(name);
        qx::Bstr ref_name(text), passed_name(text);
        qx::ComPtr<IItemRef> ref;
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // with the table variable not computed. The macro is usable here because the function
        // returns void.
        ASSERT_EQ(CoCreateInstance(qx::host::HostClass<IItemRef>::clsid, nullptr, CLSCTX_INPROC_SERVER,
                                   qx::iid_of<IItemRef>(), reinterpret_cast<void**>(ref.put())),
                  S_OK);
        ASSERT_EQ(ref->Init(ref_name.get(), 0), S_OK);
        // This is the object the kernel hands out for the name, not a new one as in
        // compute_attributes. Copying variables fetch the table variable through the same kernel
        // call, so the entries have to be computed onto this object.
        qx::ComPtr<IVariableItem> registered;
        ASSERT_EQ(host.kernel()->GetVariable(ref.get(), registered.put()), S_OK);
        // The procedure takes the address of a BSTR and of an interface pointer. Plain local
        // copies are passed, so the owners `passed_name` and `registered` keep their own pointers
        // and still release them. The returned `result` is not used; what counts is the effect on
        // `object`.
        BSTR passed = passed_name.get();
        IVariableItem* object = registered.get();
        qx::ComPtr<IVariableItem> result;
        ASSERT_EQ(host.data_model()->ComputeVarAttrs(host.kernel(), host.component_model(), &passed, &object,
                                                     result.put()),
                  S_OK);
    }

    // The validity ComputeVarAttrs leaves on a new object carrying `before`.
    std::optional<bool> attribute_validity(const char* name, VARIANT_BOOL before) {
        // The starting validity has to be stored before the computation, because the point is to
        // see whether the procedure overwrites it. The answer is read back from the object's
        // property, whereas validity_from takes it from the procedure's output argument.
        auto object = new_variable_object();
        EXPECT_EQ(object->put_Validity(before), S_OK);
        compute_attributes(host, name, object.get());
        VARIANT_BOOL valid = VARIANT_FALSE;
        EXPECT_EQ(object->get_Validity(&valid), S_OK);
        return valid != VARIANT_FALSE;
    }

    // What ComputeVarValidity gives for a new object carrying `before`.
    bool validity_from(const char* name, VARIANT_BOOL before) {
        // The attribute procedure does not run here, so the result depends on the validity
        // procedure and the starting value alone.
        auto object = new_variable_object();
        EXPECT_EQ(object->put_Validity(before), S_OK);
        return compute_validity(host, name, object.get());
    }

    // The host calls of one computation.
    std::vector<std::string> trace_of(const char* name) {
        // Computing a variable through the host runs the attribute procedure and then the validity
        // procedure, so the trace holds both in that order. attribute_trace and validity_trace
        // give one of the two alone. The snapshot itself is dropped.
        host.trace_start();
        host.variable(name);
        return host.trace_stop();
    }

    qx::kernel::Host host;
};

// ---- Dispatch ---------------------------------------------------------------

TEST(VariableTables, DescribeEachVariableOfTheirPositionsOnceAndNoOther) {
    // Counts how many records carry each name across the blocks, then walks the name list. Looking
    // up a name without a record creates a count of 0, so a missing record and a doubled one both
    // fail the comparison with 1.
    const auto& names = qx::kVariableNames;
    std::map<std::u16string_view, int> records;
    for (const auto& block : qx::variables::blocks())
        for (const auto& record : block) ++records[record.name];
    // Positions run from 1 for the failure messages, while the name list and record_at count from
    // 0, hence the subtraction in each use.
    for (std::size_t position = 1; position <= names.size(); ++position) {
        EXPECT_EQ(records[names[position - 1]], 1) << qx::utf8(names[position - 1]) << " at " << position;
        const auto* record = qx::variables::record_at(position - 1);
        ASSERT_NE(record, nullptr) << position;
        EXPECT_EQ(record->name, names[position - 1]);
    }
}

// Totals over the complete tables, taken without setting a variable first. One changed row in a
// block shifts one or more of these numbers, so they need updating together with the tables.
TEST_F(Variables, TheTablesHoldEveryLabelHelpLocalDiagnosticAndUntouchedValidityOfTheDevice) {
    int without_label = 0, with_help = 0, untouched = 0;
    std::map<LONG, int> classes;
    for (const auto& block : qx::variables::blocks()) {
        for (const auto& record : block) {
            auto v = host.variable(qx::utf8(record.name));
            without_label += v.label ? 0 : 1;
            with_help += v.help ? 1 : 0;
            // `valid` is optional. A variable counts as untouched when its computation leaves no
            // validity at all; one computed as invalid holds false and is not counted.
            untouched += v.valid ? 0 : 1;
            // A variable can carry several classes and then adds to several counts. device_status
            // has 7, 9 and 10, so it raises three of them, and the class totals do not add up to
            // the number of variables.
            for (LONG index : *v.class_flags) ++classes[index];
        }
    }
    // All such variables of the device are in these blocks.
    EXPECT_EQ(without_label, 16);
    EXPECT_EQ(with_help, 47);
    EXPECT_EQ(untouched, 93);
    EXPECT_EQ(classes[2], 316);
    EXPECT_EQ(classes[4], 1);
    EXPECT_EQ(classes[7], 14);
    EXPECT_EQ(classes[8], 43);
    EXPECT_EQ(classes[9], 59);
    EXPECT_EQ(classes[10], 28);
    EXPECT_EQ(classes[12], 44);
    EXPECT_TRUE(host.audit().empty()) << "the module keeps no host object after a computation";
}

// Every variable computes under access levels, fitted and missing optional
// hardware and each main quantity: class flags and a type code always set,
// the handling of 376 variables touched, the device's count of each type
// code, and no diagnostic.
TEST_F(Variables, EveryVariableComputesInEveryConfiguration) {
    // How many variables have each type code. The counts add up to 418, one for each variable in
    // the name list, and stay the same in all configurations: access, hardware and quantity may
    // change entries, limits or validity, but not the kind of type.
    const std::map<LONG, int> kTypeCodes = {{0, 193}, {2, 7},  {3, 15}, {4, 141}, {5, 28},
                                            {6, 8},   {7, 22}, {8, 3},  {11, 1}};
    for (double access : {0, 1, 2, 3})
        for (bool fitted : {true, false})
            for (double quantity : {1, 3, 35, 39}) {
                // The loops give 4 access levels × 2 hardware states × 4 quantities = 32
                // configurations. All five variables are written every time, so no configuration
                // inherits a value from the one before.
                host.set_value("HMISTATELOCKING", access);
                host.set_value("HWBLOCKTABLEENTRY2", fitted ? 68 : 0);
                host.set_value("HWBLOCKTABLEENTRY3", fitted ? 72 : 0);
                host.set_value("HWBLOCKTABLEENTRY4", fitted ? 76 : 0);
                host.set_value("HMIASSIGNLINE", quantity);
                const std::string configuration = "access " + std::to_string(int(access)) +
                                                  (fitted ? ", hardware fitted" : ", no optional hardware") +
                                                  ", main quantity " + std::to_string(int(quantity));
                std::map<LONG, int> type_codes;
                int with_handling = 0;
                for (auto name : qx::kVariableNames) {
                    const auto text = qx::utf8(name);
                    // Declared outside the macro because ASSERT_NO_THROW puts its statement in a
                    // block of its own; a snapshot declared there would be gone before the checks
                    // below.
                    qx::kernel::VariableSnapshot v;
                    ASSERT_NO_THROW(v = host.variable(text)) << text << ", " << configuration;
                    EXPECT_TRUE(v.class_flags && !v.class_flags->empty()) << text << ", " << configuration;
                    // This check must stop the test on failure, since the next line dereferences
                    // both the type and its code.
                    ASSERT_TRUE(v.type && v.type->code) << text << ", " << configuration;
                    ++type_codes[*v.type->code];
                    with_handling += v.handling ? 1 : 0;
                    EXPECT_TRUE(v.diagnostics.empty()) << text << ", " << configuration;
                }
                // Comparing the complete maps also catches a type code missing from the expected
                // list. A variable that changes its type disturbs two counts at once, one going up
                // and one going down.
                EXPECT_EQ(type_codes, kTypeCodes) << configuration;
                EXPECT_EQ(with_handling, 376) << configuration;
            }
}

TEST_F(Variables, WithoutARecordTheHostObjectStaysUntouched) {
    // Starting with an unknown name keeps the loop below from being empty when every position has
    // a record. Positions without one are added to the same list, since both situations must leave
    // the object alone.
    std::vector<std::string> names{"no_such_variable"};
    for (std::size_t position = 0; position < qx::kVariableNames.size(); ++position)
        if (!qx::variables::record_at(position)) names.push_back(qx::utf8(qx::kVariableNames[position]));
    for (const auto& name : names) {
        auto v = host.variable(name);
        EXPECT_FALSE(v.valid) << name;
        EXPECT_FALSE(v.class_flags) << name;
        EXPECT_FALSE(v.label) << name;
        EXPECT_FALSE(v.handling) << name;
        // The type object itself may be present, since a host object can bring one along. What
        // must be missing is a type code, which a computation would have set.
        EXPECT_FALSE(v.type && v.type->code) << name;
    }
}

// ---- Standard variables -----------------------------------------------------

TEST_F(Variables, UnitsCodeIsTheTableOfHartUnitCodes) {
    auto v = host.variable("units_code");
    EXPECT_FALSE(v.label);
    EXPECT_FALSE(v.help);
    EXPECT_FALSE(v.handling);
    // Not false but absent: the variable has no validity rule, so neither procedure writes the
    // property.
    EXPECT_FALSE(v.valid);
    EXPECT_THAT(*v.class_flags, ElementsAre(12));
    EXPECT_EQ(v.type->code, 4);
    EXPECT_EQ(v.type->size, 1);
    EXPECT_EQ(v.type->max_enum, 253);
    ASSERT_EQ(v.type->entries.size(), 175u);
    // Entries stand in the table's own order, not by number: 240 comes first, then 32, and 253 is
    // last. A host would list them in this order, so sorting the table would change the result.
    EXPECT_EQ(v.type->entries.front().value, 240);
    EXPECT_EQ(v.type->entries.front().description, u"");
    EXPECT_EQ(v.type->entries.front().help, u"");
    EXPECT_EQ(v.type->entries[1].value, 32);
    EXPECT_EQ(v.type->entries[1].description, u"degC|fr|°C|de|°C|kt|.b.degC.e.");
    EXPECT_EQ(v.type->entries[1].help, u"Degrees Celsius|fr|Degrés Celsius|de|Grad Celsius|kt|.b.Deg .e.serusiusu");
    EXPECT_EQ(description_of(v, 17), "L/min|fr|l/min|de|l/min|kt|.b.L/min.e.");
    EXPECT_EQ(v.type->entries.back().value, 253);
    // adjacent_find sees only equal neighbours, so the values are sorted first to bring duplicates
    // together. values_of returns a copy, which leaves the order in the snapshot as it was.
    auto values = values_of(v);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end()) << "a unit code twice";
}

TEST_F(Variables, DeviceStatusBitsCarryTheirStatusAndOutputClasses) {
    auto v = host.variable("device_status");
    EXPECT_THAT(*v.class_flags, ElementsAre(7, 9, 10));
    EXPECT_EQ(v.label, u"Device status|de|Gerätestatus");
    EXPECT_EQ(v.handling->read, true);
    EXPECT_EQ(v.handling->write, false);
    EXPECT_EQ(v.type->code, 5);
    EXPECT_EQ(v.type->max_bit, 128);
    EXPECT_THAT(v.actions.post_read, ::testing::Optional(ElementsAre("header_status_update")));
    // One row for each bit. Status classes and output classes are separate lists, and a bit may
    // have an empty one. Row 8 reads {2, 1, 0}: output kind 2, flag 0 set, flag 1 clear. Row 4 has
    // the same kind with the two flags the other way round.
    const struct {
        LONG mask;
        Values status;
        std::vector<std::array<LONG, 3>> outputs;  // kind, flag 0, flag 1
        const char16_t* english;
    } expected[] = {
        {1, {}, {{0, 0, 1}}, u"Process applied to the primary variable is outside the operating limits of the field device|fr|"},
        {2, {}, {{0, 0, 1}}, u"Process applied to the non-primary variable is outside the operating limits of the field device|fr|"},
        {4, {}, {{2, 0, 1}}, u"Analog output 1 and its digital representation are outside the operating range limits, and not responding to input|fr|"},
        {8, {}, {{2, 1, 0}}, u"Analog output 1 and its digital representation are in fixed mode, and not responsive to input changes|fr|"},
        {16, {13}, {}, u"Field device has more status available|fr|"},
        {32, {5}, {}, u"A reset or self test of the field device has occurred, or power has been removed and reapplied|fr|"},
        {64, {5, 15}, {}, u"A modification has been made to the configuration of the field device|fr|"},
        {128, {13}, {}, u"Field device has malfunctioned due to a hardware error or failure|fr|"},
    };
    // The size is checked with ASSERT because the loop indexes the entries by the expected row.
    ASSERT_EQ(v.type->bit_entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& entry = v.type->bit_entries[i];
        const auto& e = expected[i];
        EXPECT_EQ(entry.value, e.mask);
        // Only the English part is compared. The closing |fr| in the expected text pins where the
        // English ends, so text added behind it would also fail.
        EXPECT_TRUE(entry.description->starts_with(e.english)) << e.mask;
        EXPECT_EQ(entry.help, u"");
        // Dereferencing requires the set to exist even when the expected list is empty, as for bit
        // 1. That differs from device_flags, whose bits have no status set at all.
        EXPECT_THAT(*entry.status_classes, ElementsAreArray(e.status)) << e.mask;
        ASSERT_EQ(entry.output_classes->size(), e.outputs.size()) << e.mask;
        for (std::size_t k = 0; k < e.outputs.size(); ++k) {
            const auto& output = (*entry.output_classes)[k];
            EXPECT_EQ(output.kind, e.outputs[k][0]);
            EXPECT_EQ(output.flags[0], e.outputs[k][1] != 0);
            EXPECT_EQ(output.flags[1], e.outputs[k][2] != 0);
        }
    }
}

TEST_F(Variables, StatusBytesListTheirBitsFromTheHighestDown) {
    // These bytes list bit 128 first, while device_status starts at bit 1. Gaps are kept: byte 12
    // has no 8 or 4. The maximum bit is the highest one listed, so byte 24, which starts at 16,
    // has 16 rather than 128.
    const struct {
        const char* name;
        LONG max_bit;
        Values masks;
        bool help;
    } cases[] = {
        {"xmtr_specific_status_0", 128, {128, 64, 32, 16, 8, 4, 2, 1}, true},
        {"xmtr_specific_status_6", 128, {128, 64, 32, 16, 8, 4, 2, 1}, false},
        {"xmtr_specific_status_12", 128, {128, 64, 32, 16, 2, 1}, false},
        {"xmtr_specific_status_14", 128, {128, 64, 32, 16, 8, 4, 2, 1}, true},
        {"xmtr_specific_status_24", 16, {16, 8, 4, 2, 1}, true},
    };
    for (const auto& c : cases) {
        auto v = host.variable(c.name);
        EXPECT_EQ(v.type->max_bit, c.max_bit) << c.name;
        EXPECT_EQ(masks_of(v), c.masks) << c.name;
        EXPECT_EQ(v.help.has_value(), c.help) << c.name;
        EXPECT_THAT(*v.class_flags, ElementsAre(8, 9, 10)) << c.name;
    }
    auto byte0 = host.variable("xmtr_specific_status_0");
    // The number in the variable name counts from 0 and the one in the help text from 1: status 0
    // is described as byte 1 and status 15 as byte 16. The label uses the number from the name.
    EXPECT_TRUE(byte0.help->starts_with(u"Field Device Specific Status Byte 1- Data that has Field Device status "
                                        "information relating to: failures / warnings / status of process's.|fr|"));
    EXPECT_EQ(byte0.label, u"|en|STATUS 0");
    auto byte9 = host.variable("xmtr_specific_status_9");
    // Index 2 is bit 32 when the bits run down from 128. The snapshot gives its classes in
    // ascending order, 2, 7, 9, although the computation sets them as 7, 2, 9; the trace test
    // further down checks that call order.
    EXPECT_THAT(*byte9.type->bit_entries[2].status_classes, ElementsAre(2, 7, 9));
    EXPECT_TRUE(host.variable("xmtr_specific_status_15").help->starts_with(u"Field Device Specific Status Byte 16-"));
}

TEST_F(Variables, ArithmeticTypesKeepTheDefaultsTheirRowDoesNotChange) {
    // A limit that the row does not give stays absent instead of becoming 0: this type has a
    // maximum of 15 and no minimum. The handling is write without read.
    auto polling = host.variable("polling_address");
    EXPECT_EQ(polling.handling->read, false);
    EXPECT_EQ(polling.handling->write, true);
    EXPECT_EQ(polling.type->code, 3);
    EXPECT_EQ(polling.type->max, 15);
    EXPECT_FALSE(polling.type->min);

    auto assembly = host.variable("final_assembly_number");
    EXPECT_FALSE(assembly.handling);
    // The row replaces the edit format alone, so the display format keeps its default %G. The
    // counter below is the mirror case. The maximum 16777215 is 2^24 - 1, the largest value that
    // fits the size of 3 bytes.
    EXPECT_EQ(assembly.type->display_format, u"%G");
    EXPECT_EQ(assembly.type->edit_format, u"8u");
    EXPECT_EQ(assembly.type->max, 16777215);
    EXPECT_EQ(assembly.type->size, 3);

    auto counter = host.variable("HMIACCESSCODECOUNTER");
    EXPECT_EQ(counter.type->display_format, u"7.0f");
    EXPECT_EQ(counter.type->edit_format, u"%G");
    EXPECT_FALSE(counter.type->min);
    EXPECT_FALSE(counter.type->max);
    // Scaling 1 and flags 0 are defaults written to every floating type before the row's own
    // values, as the trace of HMIDAMPING shows.
    EXPECT_EQ(counter.type->scaling, 1);
    EXPECT_EQ(counter.type->arithmetic_flags, 0);

    auto preambles = host.variable("request_preambles");
    EXPECT_EQ(preambles.type->min, 2);
    EXPECT_EQ(preambles.type->max, 20);
}

TEST_F(Variables, CopiedEntriesTakeTheTableVariablesDescriptions) {
    // The copying variables read each description from the type of the table variable's registered
    // object, so both tables must be computed onto their registered objects before the copies are.
    compute_registered("physical_signaling_codes");
    compute_registered("flag_assignment");
    auto table = host.variable("physical_signaling_codes");
    auto code = host.variable("physical_signaling_code");
    EXPECT_EQ(code.type->max_enum, 2);
    // This also guards the loop below, which uses the value as the position in the entry list.
    // That holds only while the values are exactly 0, 1, 2 in this order.
    ASSERT_THAT(values_of(code), ElementsAre(0, 1, 2));
    for (LONG value : {0, 1, 2}) {
        EXPECT_EQ(description_of(code, value), description_of(table, value));
        EXPECT_EQ(code.type->entries[static_cast<std::size_t>(value)].help, u"");
    }

    auto flags = host.variable("flag_assignment");
    auto device = host.variable("device_flags");
    EXPECT_EQ(device.type->max_bit, 4);
    ASSERT_THAT(masks_of(device), ElementsAre(1, 2, 4));
    for (const auto& entry : device.type->bit_entries) {
        // The source is an ordinary enumeration and the target a bit enumeration, matched by
        // number: mask 4 takes the description of the entry with value 4. description_of returns
        // UTF-8, so the text is converted back before the comparison.
        EXPECT_EQ(entry.description, std::u16string(qx::utf16(description_of(flags, *entry.value))));
        EXPECT_EQ(entry.help, u"");
        EXPECT_FALSE(entry.status_classes) << "no status-class set";
    }
}

TEST_F(Variables, IndexVariablesOfferTheElementIndexesTheirArrayHasNow) {
    for (double level : {0.0, 3.0}) {
        host.set_value("HMISTATELOCKING", level);
        auto array = host.array("transmitter_variables");
        // The expected indexes are taken from the array computed under the same access level
        // instead of being written out. The test thereby ties the variable to the array's current
        // elements, whatever they are at that level.
        std::vector<double> indexes;
        for (const auto& element : array.elements) indexes.push_back(*element.index);
        auto v = host.variable("secondary_variable_code");
        EXPECT_EQ(v.type->indexed_array, "transmitter_variables");
        EXPECT_EQ(v.type->index_values, indexes) << "access level " << level;
    }
    auto v = host.variable("varIdx12");
    EXPECT_EQ(v.type->size, 2);
    EXPECT_THAT(*v.type->index_values, ElementsAre(2));
}

TEST_F(Variables, UntouchedValidityIsWhatTheHostObjectCarried) {
    // Both starting values are needed. With false alone, a procedure that sets false could not be
    // told from one that leaves the property alone.
    for (const char* name : {"units_code", "device_status", "online_status"}) {
        EXPECT_FALSE(validity_from(name, VARIANT_FALSE)) << name;
        EXPECT_TRUE(validity_from(name, VARIANT_TRUE)) << name;
        EXPECT_EQ(attribute_validity(name, VARIANT_FALSE), false) << name;
    }
}

TEST_F(Variables, AttributeAndValidityProceduresAgree) {
    // The host runs the two procedures separately, and both work out the validity. If they
    // disagreed, a variable's validity would depend on which one ran last.
    const char* names[] = {"service1", "HMIFORMAT", "HMIPRIVATECODE", "MEASVARVOLFLOW", "MEASVARSTDDENSITY",
                           "HMIHUNDREDPERCENTMASSFLOW", "TOTOVERFLOW2_LOCAL", "HMIACCESSCODE"};
    // The situations build on each other because earlier values stay set. The second does not name
    // HWBLOCKTABLEENTRY2, so 68 still applies, and with operation mode 1 service1 becomes invalid.
    // The third keeps HMIASSIGNLINE2 at 11 from the second.
    const Settings situations[] = {
        {{"HWBLOCKTABLEENTRY2", 68}, {"HMISTATELOCKING", 0}, {"HMIASSIGNLINE", 0}, {"HMIASSIGNLINE2", 0}},
        {{"PULSEFREQOUTPOPERATIONMODE", 1}, {"HMISTATELOCKING", 2}, {"HMIASSIGNLINE2", 11}, {"TOTASSIGN2", 2}},
        {{"HWBLOCKTABLEENTRY2", 0}, {"HMIASSIGNLINE", 35}, {"HMISTATELOCKING", 1}},
    };
    for (const auto& situation : situations) {
        for (const auto& [variable, value] : situation) host.set_value(variable, value);
        // Each name is tried from both starting validities, with a new object for each procedure,
        // so neither can see what the other wrote. That makes 3 × 8 × 2 = 48 comparisons.
        for (const char* name : names)
            for (VARIANT_BOOL before : {VARIANT_FALSE, VARIANT_TRUE})
                EXPECT_EQ(attribute_validity(name, before), validity_from(name, before)) << name;
    }
}

// Two conditions must hold together: hardware entry 68 and operation mode 0. Mode 1 fails with the
// right hardware, and 72 or 0 fails even with mode 0.
TEST_F(Variables, ServiceOneIsValidForAPulseOutputOnly) {
    const struct {
        double hardware, mode;
        bool valid;
    } cases[] = {{68, 0, true}, {68, 1, false}, {72, 0, false}, {0, 0, false}};
    for (const auto& c : cases) {
        auto v = with({{"HWBLOCKTABLEENTRY2", c.hardware}, {"PULSEFREQOUTPOPERATIONMODE", c.mode}}, "service1");
        EXPECT_EQ(v.valid, c.valid) << c.hardware << ", " << c.mode;
    }
}

// ---- Display and measured values ----------------------------------------------

TEST_F(Variables, LanguagesFollowTheAmplifiersLanguageGroup) {
    // The lists are compared in the order added. For group 2, display type 4 puts 13 and 14
    // between 15 and 7 rather than at the end, so a condition applies at its place within the
    // list.
    const struct {
        double group, display_type;
        Values languages;
    } cases[] = {
        {0, 0, {0}},
        {1, 4, {0, 1, 2, 3, 4, 5, 12}},
        {2, 0, {0, 15, 7, 8, 9}},
        {2, 4, {0, 15, 13, 14, 7, 8, 9}},
        {3, 4, {0, 10, 11}},
    };
    for (const auto& c : cases) {
        auto v = with({{"VERSIONINFOAMPLANGUAGEGROUP", c.group}, {"HMIDISPLAYTYPE", c.display_type}}, "HMILANGUAGE");
        EXPECT_EQ(values_of(v), c.languages) << c.group << ", " << c.display_type;
        // The maximum is a fixed property of the type. It stays 46 even for group 0, which offers
        // the single value 0.
        EXPECT_EQ(v.type->max_enum, 46);
    }
    // The last case of the loop left group 3 behind, so group 2 has to be set again before its
    // descriptions can be looked up.
    auto v = with({{"VERSIONINFOAMPLANGUAGEGROUP", 2}, {"HMIDISPLAYTYPE", 0}}, "HMILANGUAGE");
    EXPECT_EQ(description_of(v, 15), "|en|CZECH");
    EXPECT_EQ(description_of(v, 9), "|en|SUOMI");
}

TEST_F(Variables, DisplayLineAssignmentsFollowAccessAndMainQuantity) {
    const struct {
        Settings settings;
        const char* name;
        Values values;
    } cases[] = {
        {{{"HMISTATELOCKING", 1}, {"HMIASSIGNLINE", 1}}, "HMIASSIGNLINE", {1, 3, 35}},
        {{{"HMISTATELOCKING", 2}}, "HMIASSIGNLINE", {1, 3, 35, 39, 40}},
        {{{"HMISTATELOCKING", 1}, {"HMIASSIGNLINE", 1}, {"TOTASSIGN1", 0}}, "HMIASSIGNLINE2", {0, 2, 8, 9, 10, 11}},
        {{{"HMISTATELOCKING", 1}, {"HMIASSIGNLINE", 3}, {"TOTASSIGN1", 1}}, "HMIASSIGNLINE2", {0, 4, 7, 8, 9, 10, 12}},
        {{{"HMISTATELOCKING", 3}, {"HMIASSIGNLINE", 35}, {"TOTASSIGN1", 0}}, "HMIASSIGNLINE2", {0, 8, 9, 10, 14, 38, 36, 37}},
        {{{"HMISTATELOCKING", 2}, {"HMIASSIGNLINE", 0}, {"TOTASSIGN1", 0}}, "HMIASSIGNLINE2", {0, 2, 4, 8, 9, 10, 11, 12, 39, 40}},
    };
    for (const auto& c : cases) EXPECT_EQ(values_of(with(c.settings, c.name)), c.values) << c.name;
}

TEST_F(Variables, QuantityUnitsFollowTheUnitVariablesAndTheirGates) {
    const struct {
        Settings settings;
        const char* name;
        const char16_t* unit;
        std::optional<bool> valid;
    } cases[] = {
        {{{"HMISTATELOCKING", 3}, {"HMIASSIGNLINE", 1}, {"SYSUNITMASSFLOW", 13}}, "MEASVARMASSFLOW", u"|en|oz/m (US)", true},
        {{{"HMISTATELOCKING", 3}, {"HMIASSIGNLINE", 1}}, "MEASVARVOLFLOW", u" ", false},
        {{{"HMISTATELOCKING", 3}, {"HMIASSIGNLINE", 1}}, "MEASVARSTDVOLFLOW", u" ", false},
        {{{"HMISTATELOCKING", 2}, {"HMIASSIGNLINE", 35}, {"SYSUNITVOLFLOW", 83}}, "MEASVARVOLFLOW", u"|en|imp.bbl/d PETR.", true},
        {{{"HMISTATELOCKING", 2}, {"HMIASSIGNLINE", 35}, {"SYSUNITVOLFLOW", 84}}, "MEASVARVOLFLOW", u"", true},
        {{{"HMISTATELOCKING", 2}, {"HMIASSIGNLINE", 35}, {"SYSUNITSTDVOLFLOW", 15}}, "MEASVARSTDVOLFLOW", u"|en|Scf/d", true},
        {{{"HMISTATELOCKING", 2}, {"HMIASSIGNLINE", 35}, {"SYSUNITSTDDENSITY", 4}}, "MEASVARSTDDENSITY", u"|en|lb/Scf", true},
        {{{"HMIASSIGNLINE", 1}}, "MEASVARSTDDENSITY", u" ", false},
        {{{"HMIASSIGNLINE", 1}, {"SYSUNITDENSITY", 5}}, "MEASVARDENSITY", u"|en|SD4°C", true},
        {{{"SYSUNITDENSITY", 20}}, "MEASVARDENSITY", u"", true},
        {{{"SYSUNITTEMPERATURE", 2}}, "MEASVARTEMPERATURE", u"|en|°F", true},
        {{{"HMIASSIGNLINE2", 11}, {"SYSUNITMASSFLOW", 23}}, "HMIHUNDREDPERCENTMASSFLOW", u"|en|ton/d", true},
        {{{"HMIASSIGNLINE2", 36}, {"HMIASSIGNLINE", 1}}, "HMIHUNDREDPERCVALSTDVOLFL", u" ", true},
        {{{"HMIASSIGNLINE", 1}, {"HMISTATELOCKING", 3}}, "HMIHUNDREDPERCENTVOLFLOW_LOCAL", u" ", false},
        {{{"HMIASSIGNLINE", 3}, {"HMIASSIGNLINE2", 12}, {"SYSUNITVOLFLOW", 24}}, "HMIHUNDREDPERCENTVOLFLOW_LOCAL", u"|en|Ml/s MEGA", true},
        {{{"HMIASSIGNLINE2", 2}, {"SYSUNITMASSFLOW", 0}}, "HMIHUNDREDPERCENTMASSFLOW_LOCAL", u"|en|g/s", true},
        {{}, "HMIDAMPING", u"|en|s", true},
        {{}, "HMIACCESSCODE", u"|en|", true},
    };
    for (const auto& c : cases) {
        auto v = with(c.settings, c.name);
        EXPECT_EQ(v.unit, c.unit) << c.name;
        EXPECT_EQ(v.valid, c.valid) << c.name;
        // Puts the variables of this case back to 0, because `with` leaves them set. Without this,
        // a display line or access level from one row could open a gate in a later row that does
        // not mention it.
        for (const auto& [variable, value] : c.settings) host.set_value(variable, 0);
    }
    auto testpoint = host.variable("MEASVARDISPTESTPOINT");
    // No unit is set at all here, which is different from the single space a closed gate gives.
    EXPECT_FALSE(testpoint.unit);
}

// At level 0 reading stays allowed and writing is refused, except for HMIACCESSCODE. Its
// post-write list starts with rd_HMISTATELOCKING, so writing the code is followed by reading the
// access level again.
TEST_F(Variables, LockedAccessLeavesOnlyTheAccessCodeWritable) {
    host.set_value("HMISTATELOCKING", 0);
    for (const auto& record : qx::variables::display_block()) {
        const auto name = qx::utf8(record.name);
        auto v = host.variable(name);
        EXPECT_EQ(v.handling->read, true) << name;
        EXPECT_EQ(v.handling->write, name == "HMIACCESSCODE") << name;
    }
    // Validity and handling are separate results. HMIPRIVATECODE is invalid at level 0, and one
    // level up it is both valid and writable.
    EXPECT_EQ(host.variable("HMIPRIVATECODE").valid, false);
    host.set_value("HMISTATELOCKING", 1);
    EXPECT_EQ(host.variable("HMIPRIVATECODE").valid, true);
    EXPECT_EQ(host.variable("HMIPRIVATECODE").handling->write, true);
}

TEST_F(Variables, AdministratorParametersAreValidAtTheTopLevelOnly) {
    for (const char* name : {"HMIDISPLAYTYPE", "MEASVARDISPFLOWDIRECTION", "MEASVARDISPTESTPOINT",
                             "MEASVARDYNVISCOSITYCYCASSIGNESS"}) {
        for (double level : {0, 1, 2, 3}) {
            host.set_value("HMISTATELOCKING", level);
            // An optional without a value is not equal to false, so the lower levels pass only if
            // the rule really writes false; leaving the validity untouched would fail.
            EXPECT_EQ(host.variable(name).valid, level == 3) << name << " at " << level;
        }
    }
}

// One line showing a number is enough. In the valid cases one of the two lines is 0, so each line
// is shown to satisfy the rule by itself. In the invalid cases neither line qualifies, as with 41
// and 8.
TEST_F(Variables, DisplayFormatIsValidWhileALineShowsANumber) {
    const struct {
        double line, line2;
        bool valid;
    } cases[] = {
        {0, 0, false}, {6, 6, false}, {41, 8, false}, {0, 33, false}, {0, 41, false},
        {1, 0, true},  {5, 0, true},  {7, 0, true},   {40, 0, true},  {0, 38, true},
        {0, 7, true},  {0, 34, true}, {0, 3, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(with({{"HMIASSIGNLINE", c.line}, {"HMIASSIGNLINE2", c.line2}}, "HMIFORMAT").valid, c.valid)
            << c.line << ", " << c.line2;
}

// Either display line can make a value valid, but only with a code meant for it: mass flow accepts
// 2 on the first line or 11 on the second. The plain flow codes 1, 3 and 35 on the first line do
// not qualify.
TEST_F(Variables, HundredPercentValuesAreValidForTheirDisplayCodes) {
    const struct {
        const char* name;
        double line, line2;
        bool valid;
    } cases[] = {
        {"HMIHUNDREDPERCENTMASSFLOW", 2, 0, true},   {"HMIHUNDREDPERCENTMASSFLOW", 0, 11, true},
        {"HMIHUNDREDPERCENTMASSFLOW", 1, 4, false},  {"HMIHUNDREDPERCENTVOLFLOW", 0, 12, true},
        {"HMIHUNDREDPERCENTVOLFLOW", 3, 0, false},   {"HMIHUNDREDPERCVALSTDVOLFL", 0, 36, true},
        {"HMIHUNDREDPERCVALSTDVOLFL", 35, 0, false}, {"HMIHUNDREDPERCVALSTDVOLFL_LOCAL", 36, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(with({{"HMIASSIGNLINE", c.line}, {"HMIASSIGNLINE2", c.line2}}, c.name).valid, c.valid)
            << c.name << " " << c.line << ", " << c.line2;
}

TEST_F(Variables, HmiAccessCodeRunsItsActionListsInOrder) {
    // Optional(ElementsAre(...)) demands that the list exists and has exactly this order. The
    // three remaining lists must be absent, not merely empty.
    auto v = host.variable("HMIACCESSCODE");
    EXPECT_THAT(v.actions.post_edit, ::testing::Optional(ElementsAre("update_access_offline")));
    EXPECT_THAT(v.actions.post_write,
                ::testing::Optional(ElementsAre("rd_HMISTATELOCKING", "rd_HMIACCESSCODECOUNTER", "rd_HMIACCESSCODE")));
    EXPECT_FALSE(v.actions.pre_edit);
    EXPECT_FALSE(v.actions.post_read);
    EXPECT_FALSE(v.actions.pre_write);
}

// ---- Module-internal variables ----------------------------------------------

TEST_F(Variables, SystemResetOffersItsEntriesByAccessLevel) {
    const struct {
        double level;
        Values entries;
    } cases[] = {{0, {0, 1}}, {1, {0, 1}}, {2, {0, 1, 3, 10}}, {3, {0, 1, 2, 3, 10}}};
    for (const auto& c : cases) {
        auto v = with({{"HMISTATELOCKING", c.level}}, "SUPERVISIONRST_LOCAL");
        EXPECT_EQ(values_of(v), c.entries) << c.level;
        EXPECT_EQ(v.type->max_enum, 15);
        EXPECT_EQ(v.valid, true);
    }
}

// Both totalizers get the same assignment, so one expected row serves both names. Assignments 0
// and 4 leave the list empty, yet the type is still set up with its maximum of 20.
TEST_F(Variables, OverflowUnitsFollowTheTotalizersAssignment) {
    const struct {
        double assignment;
        std::size_t entries;
        const char16_t* last;
    } cases[] = {{0, 0, u""}, {1, 6, u"|en|E7 ton"}, {2, 21, u"|en|E7 imp.bbl PETROCH."}, {3, 4, u"|en|E7 Scf"}, {4, 0, u""}};
    for (const auto& c : cases) {
        for (const char* name : {"TOTOVERFLOW1_UNIT", "TOTOVERFLOW2_UNIT"}) {
            auto v = with({{"TOTASSIGN1", c.assignment}, {"TOTASSIGN2", c.assignment}}, name);
            EXPECT_EQ(v.type->max_enum, 20) << name;
            ASSERT_EQ(v.type->entries.size(), c.entries) << name << " " << c.assignment;
            // Calling back() on an empty vector is undefined, so the last entry is looked at only
            // when some are expected.
            if (c.entries) {
                EXPECT_EQ(v.type->entries.back().description, c.last);
            }
        }
    }
}

// The header state matters only while the communication status is 0: state 0 then gives write
// without read, and state 1 the reverse. With a status of 1 or 5 both are allowed, whichever state
// is set.
TEST_F(Variables, HeaderStatusHandlingFollowsTheCommunicationState) {
    const struct {
        double communication, state;
        bool read, write;
    } cases[] = {{0, 0, false, true}, {0, 1, true, false}, {1, 0, true, true}, {5, 1, true, true}};
    for (const auto& c : cases) {
        auto v = with({{"__QKR__LASTCOMMUNICATIONSTATUS", c.communication}, {"header_state", c.state}}, "header_status");
        EXPECT_EQ(v.handling->read, c.read) << c.communication << ", " << c.state;
        EXPECT_EQ(v.handling->write, c.write) << c.communication << ", " << c.state;
    }
}

TEST_F(Variables, HostSettingsListTheirEntriesInTheirOwnOrder) {
    // Entry order comes from the table: 1 before 0 here, and 252 before 0 and 1 below.
    EXPECT_THAT(values_of(host.variable("__QKR__RefreshOnConnect")), ElementsAre(1, 0));
    EXPECT_THAT(values_of(host.variable("__QKR__InterfaceVersion")), ElementsAre(252, 0, 1));
    auto refresh = host.variable("__QKR__StaticAvailTime");
    // The maximum of 3600 needs the two bytes, since one byte ends at 255.
    EXPECT_EQ(refresh.type->size, 2);
    EXPECT_EQ(refresh.type->max_enum, 3600);
    EXPECT_FALSE(refresh.handling);
    EXPECT_FALSE(refresh.valid);
}

// ---- Host-call order --------------------------------------------------------


// ResetClassFlags, then the variable's own indexes.
Trace class_flags(std::initializer_list<int> indexes) {
    // All 13 flags, 0 to 12, are cleared before the variable's own are set, so classes left on the
    // object by the host do not survive. With one index this gives 1 + 13 + 1 = 15 lines.
    Trace lines{"VariableItem.get_ClassFlags()"};
    for (int i = 0; i <= 12; ++i) lines.push_back("FlagSet.SetFlag(" + std::to_string(i) + ",false)");
    for (int i : indexes) lines.push_back("FlagSet.SetFlag(" + std::to_string(i) + ",true)");
    return lines;
}

// The lines from the first occurrence of `first` on, `count` of them.
Trace slice(const Trace& trace, const std::string& first, std::size_t count) {
    // If the line is missing, or fewer than `count` lines follow from it, the result is empty. A
    // comparison with the expected lines then fails instead of reading past the end of the trace.
    // The count is cast because iterator differences are signed.
    auto start = std::find(trace.begin(), trace.end(), first);
    if (trace.end() - start < static_cast<std::ptrdiff_t>(count)) return {};
    return Trace(start, start + static_cast<std::ptrdiff_t>(count));
}

TEST_F(Variables, FloatInstallsANewTypeThenDefaultsThenItsOwnFormatsAndLimits) {
    // Level 2 makes the write permission appear in the trace. The formats are written twice: first
    // the default %G, then 4.0f. The defaults must come first, or they would overwrite the row's
    // own formats. putref_Type shows that a new type is installed, where enumerations fetch the
    // existing one with get_Type.
    host.set_value("HMISTATELOCKING", 2);
    const Trace attributes =
        Trace{"VariableItem.put_Validity(true)"} + class_flags({2}) +
        Trace{"VariableItem.put_Label(\"|en|DISPLAY DAMPING|de|ANZEIGEDÄMPFUNG|fr|AMORT. AFFICHAGE|it|SMORZ. DISPLAY\")",
              "VariableItem.SetHandling(0,false)", "VariableItem.SetHandling(1,false)"} +
        read("HMISTATELOCKING") +
        Trace{"VariableItem.SetHandling(1,true)", "VariableItem.SetHandling(0,true)",
              "VariableItem.put_ConstantUnit(\"|en|s\")", "VariableItem.putref_Type(VariableType)",
              "VariableType.put_TypeCode(0)", "VariableType.put_ScalingFactor(1)",
              "VariableType.put_DisplayFormat(\"%G\")", "VariableType.put_EditFormat(\"%G\")",
              "VariableType.put_ArithmeticFlags(0)", "VariableType.put_DisplayFormat(\"4.0f\")",
              "VariableType.put_EditFormat(\"4.0f\")", "VariableType.SetMinValue(0,0)",
              "VariableType.SetMaxValue(0,100)"};
    // The second procedure sets the validity by itself and reads it back, without relying on what
    // the attribute procedure stored.
    const Trace validity{"VariableItem.put_Validity(true)", "VariableItem.get_Validity()"};
    EXPECT_EQ(trace_of("HMIDAMPING"), attributes + validity);
}

TEST_F(Variables, EnumerationModifiesTheHostsTypeAndTestsEachConditionWhereItsEntriesStand) {
    // The part shared by both access levels. Handling 1 is the read permission and 0 the write
    // permission: both are cleared first, reading is then granted, and writing follows only when
    // the level just read allows it.
    const Trace head = Trace{"VariableItem.put_Validity(true)"} + class_flags({2}) +
                       Trace{"VariableItem.put_Label(\"|en|MASS/VOLUME/COR.VOL.|de|MASSE/VOL./NORMVOL.|fr|MASSE/VOL./"
                             "VOL.STD|it|MASSA/VOL./VOL.STD\")",
                             "VariableItem.SetHandling(0,false)", "VariableItem.SetHandling(1,false)"} +
                       read("HMISTATELOCKING") + Trace{"VariableItem.SetHandling(1,true)"};
    // An entry is filled in completely before it is added to the type, giving four calls for each
    // entry.
    auto entry = [](int value, const std::string& description) {
        return Trace{"EnumEntry.put_Value(" + std::to_string(value) + ")",
                     "EnumEntry.put_Description(\"" + description + "\")", "EnumEntry.put_Help(\"\")",
                     "VariableType.AddEnumEntry(" + std::to_string(value) + ",EnumEntry)"};
    };
    // Ends with a read of the access level because that is the test in front of entry 39. The
    // three entries before it have no condition.
    const Trace type = Trace{"VariableItem.get_Type()", "VariableType.put_TypeCode(4)", "VariableType.put_Size(1)",
                             "VariableType.put_MaxEnumValue(40)"} +
                       entry(1, "|en|MASS FLOW|de|MASSEFLUSS|fr|DEBIT MASSIQUE|it|PORTATA MASSICA") +
                       entry(3, "|en|VOLUME FLOW|de|VOLUMENFLUSS|fr|DEBIT VOLUMIQUE|it|PORTATA VOLUMETR") +
                       entry(35, "|en|COR. VOLUME FLOW|de|NORMVOLUMENFLUSS|fr|DEBIT VOLUME STD|it|PORTATA VOL.STD.") +
                       read("HMISTATELOCKING");
    // Entry 40 has its own test, so the level is read again between 39 and 40 even though the same
    // condition has just held.
    const Trace service_entries =
        entry(39, "|en|OSCILL. FREQ.|de|SCHWINGFREQUENZ|fr|OSCILL. FREQ.|it|FREQ. OSCILLAZ.") +
        read("HMISTATELOCKING") + entry(40, "|en|EXCITER CURR.|de|ERREGERSTROM|fr|EXCITER CURR.|it|CORR. ECCITAZ.");
    const Trace tail{"ItemRef.Init(\"SetOpMode\",4)", "ItemRefList.Add(ItemRef(\"SetOpMode\",4),1,0)",
                     "VariableItem.putref_PostEditActions(ItemRefList)", "VariableItem.put_Validity(true)",
                     "VariableItem.get_Validity()"};
    host.set_value("HMISTATELOCKING", 2);
    EXPECT_EQ(trace_of("HMIASSIGNLINE"),
              head + Trace{"VariableItem.SetHandling(0,true)"} + type + service_entries + tail);
    // At level 0 writing is not granted and both service entries are missing, but their tests
    // still run. The level is therefore read three times, as at level 2: once for the handling and
    // once for each of the two entries.
    host.set_value("HMISTATELOCKING", 0);
    EXPECT_EQ(trace_of("HMIASSIGNLINE"), head + type + read("HMISTATELOCKING") + tail);
}

TEST_F(Variables, BitEntriesGetAnEmptyStatusSetBeforeItsClassesAndOutputClasses) {
    const Trace trace = trace_of("device_status");
    EXPECT_EQ(slice(trace, "VariableItem.get_Type()", 4),
              (Trace{"VariableItem.get_Type()", "VariableType.put_TypeCode(5)", "VariableType.put_Size(1)",
                     "VariableType.put_MaxBitValue(128)"}));
    // Shows the order of assembly: the output list is attached to the status set, and the set to
    // the bit entry, while both are still empty. The output class is filled in and added
    // afterwards, and the finished bit entry goes to the type last.
    EXPECT_EQ(slice(trace, "BitEnumEntry.put_Value(8)", 12),
              (Trace{"BitEnumEntry.put_Value(8)",
                     "BitEnumEntry.put_Description(\"Analog output 1 and its digital representation are in fixed mode, "
                     "and not responsive to input changes|fr|La sortie analogique 1 et sa représentation numérique "
                     "sont en mode fixe et ne suivent pas les variations de l'entrée|de|Analogausgang 1 und sein "
                     "Digitalwert sind im Festwertmodus und folgen Eingangsänderungen nicht|kt|anarogu syuturyoku 1 to "
                     "sono dezitarutiga koteimo-dode, nyuuryoku hennkani outousimasenn\")",
                     "BitEnumEntry.put_Help(\"\")", "BitEnumEntry.putref_Action(null)",
                     "BitEnumEntry.putref_EntryClasses(null)", "StatusClassSet.putref_OutputClasses(OutputClassList)",
                     "BitEnumEntry.putref_StatusClasses(StatusClassSet)", "OutputClass.put_Kind(2)",
                     "OutputClass.SetFlag(0,true)", "OutputClass.SetFlag(1,false)", "OutputClassList.Add(OutputClass)",
                     "VariableType.AddBitEnumEntry(8,BitEnumEntry)"}));
    EXPECT_EQ(slice(trace, "BitEnumEntry.putref_StatusClasses(StatusClassSet)", 1).size(), 1u);
    const Trace bit64 = slice(trace, "BitEnumEntry.put_Value(64)", 10);
    // Skips the first six calls, from put_Value to the attaching of the output list, which are the
    // same kind of calls as for bit 8. What remains is the set being attached, classes 5 and 15,
    // and the final add.
    EXPECT_EQ(Trace(bit64.begin() + 6, bit64.end()),
              (Trace{"BitEnumEntry.putref_StatusClasses(StatusClassSet)", "StatusClassSet.SetClass(5,true)",
                     "StatusClassSet.SetClass(15,true)", "VariableType.AddBitEnumEntry(64,BitEnumEntry)"}));
    const Trace status9 = trace_of("xmtr_specific_status_9");
    EXPECT_EQ(slice(status9, "StatusClassSet.SetClass(7,true)", 4),
              (Trace{"StatusClassSet.SetClass(7,true)", "StatusClassSet.SetClass(2,true)",
                     "StatusClassSet.SetClass(9,true)", "VariableType.AddBitEnumEntry(32,BitEnumEntry)"}))
        << "status classes in the order the entry lists them";
}

TEST_F(Variables, IndexTypeWalksTheElementsOfTheArrayItInstalled) {
    // The array is installed first and then read back from the type, so the indexes come from what
    // the type really holds. The value list is likewise attached before it is filled. Items are
    // counted from 1, so item 1 is the element whose own index is 2. The trace has no
    // put_Validity, since this variable has no validity rule.
    const Trace type{"VariableItem.get_Type()",
                     "VariableType.put_TypeCode(6)",
                     "VariableType.put_Size(2)",
                     "ItemRef.Init(\"arrVarParams1SubIdx2\",8)",
                     "Kernel.GetArray(ItemRef(\"arrVarParams1SubIdx2\",8))",
                     "ArrayItem.get_AsItem()",
                     "DDItem.AsArray()",
                     "VariableType.putref_IndexedArray(ArrayItem)",
                     "VariableType.putref_IndexValues(ValueList)",
                     "VariableType.get_IndexedArray()",
                     "ArrayItem.get_Elements()",
                     "ArrayElementList.get_Count()",
                     "ArrayElementList.get_Item(1)",
                     "ArrayElement.get_Index()",
                     "ValueList.Add(2)",
                     "VariableItem.get_Validity()"};
    EXPECT_EQ(trace_of("varIdx12"),
              class_flags({12}) + Trace{"VariableItem.put_Label(\"|en|Index 12\")"} + type);
}

TEST_F(Variables, CopiedEntryReadsTheTableVariableForEachValue) {
    // Runs before the trace starts, so the table's own entries do not appear in it and the first
    // put_Value(1) found belongs to the copying variable.
    compute_registered("physical_signaling_codes");
    const Trace trace = trace_of("physical_signaling_code");
    const Trace expected{"EnumEntry.put_Value(1)",
                         "ItemRef.Init(\"physical_signaling_codes\",0)",
                         "Kernel.GetVariable(ItemRef(\"physical_signaling_codes\",0))",
                         "VariableItem.get_AsItem()",
                         "DDItem.AsVariable()",
                         "VariableItem.get_Type()",
                         "VariableType.get_EnumEntry(1)",
                         "EnumEntry.get_Description()",
                         "EnumEntry.put_Description(\"Bell 202 voltage|fr|Tension Bell 202|de|Bell 202 "
                         "Spannung|kt|.b.Bell 202 .e.dennatu\")",
                         "EnumEntry.put_Help(\"\")",
                         "VariableType.AddEnumEntry(1,EnumEntry)"};
    EXPECT_EQ(slice(trace, "EnumEntry.put_Value(1)", expected.size()), expected);
    // One lookup for each of the three values: the table variable is fetched again for every
    // copied entry instead of being kept.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "DDItem.AsVariable()"), 3);

    compute_registered("flag_assignment");
    // The mask is used as the value to look up, get_EnumEntry(4) for bit 4. The status classes are
    // set to null here, while device_status attaches a set even for bits without status classes.
    const Trace bit{"BitEnumEntry.put_Value(4)",
                    "ItemRef.Init(\"flag_assignment\",0)",
                    "Kernel.GetVariable(ItemRef(\"flag_assignment\",0))",
                    "VariableItem.get_AsItem()",
                    "DDItem.AsVariable()",
                    "VariableItem.get_Type()",
                    "VariableType.get_EnumEntry(4)",
                    "EnumEntry.get_Description()",
                    "BitEnumEntry.put_Description(\"Protocol bridge dev|fr|Conv protocole|de|Ger.z.Protokollums.|kt|"
                    "purotokoru buriltuzi debaisu\")",
                    "BitEnumEntry.put_Help(\"\")",
                    "BitEnumEntry.putref_Action(null)",
                    "BitEnumEntry.putref_EntryClasses(null)",
                    "BitEnumEntry.putref_StatusClasses(null)",
                    "VariableType.AddBitEnumEntry(4,BitEnumEntry)"};
    EXPECT_EQ(slice(trace_of("device_flags"), "BitEnumEntry.put_Value(4)", bit.size()), bit);
}

// The rule names the access level twice and the trace shows two complete reads, so values are not
// cached within a rule. The validity is first set to true and then corrected to false; the last
// write is the one that counts.
TEST_F(Variables, EveryNamingOfAVariableReadsItAgain) {
    host.set_value("HMISTATELOCKING", 0);
    EXPECT_EQ(validity_trace(host, "SERVICECORIOLISMONITORINTERVAL"),
              (Trace{"VariableItem.put_Validity(true)"} + read("HMISTATELOCKING") + read("HMISTATELOCKING") +
               Trace{"VariableItem.put_Validity(false)", "VariableItem.get_Validity()"}));
}

// With hardware entry 0 the outer test settles the result and the operation mode is not read. With
// 68 the mode is read as well. The first put_Validity(true) is the starting value and the second
// comes from the rule, so both are expected even when they agree.
TEST_F(Variables, NestedRuleReadsTheInnerVariableOnlyWhenTheOuterTestHolds) {
    host.set_value("HWBLOCKTABLEENTRY2", 0);
    EXPECT_EQ(validity_trace(host, "service1"),
              (Trace{"VariableItem.put_Validity(true)"} + read("HWBLOCKTABLEENTRY2") +
               Trace{"VariableItem.put_Validity(false)", "VariableItem.get_Validity()"}));
    host.set_value("HWBLOCKTABLEENTRY2", 68);
    EXPECT_EQ(validity_trace(host, "service1"),
              (Trace{"VariableItem.put_Validity(true)"} + read("HWBLOCKTABLEENTRY2") +
               read("PULSEFREQOUTPOPERATIONMODE") +
               Trace{"VariableItem.put_Validity(true)", "VariableItem.get_Validity()"}));
}

TEST_F(Variables, FloatGetsANewTypeOnEveryRunAndAnEnumerationKeepsTheHosts) {
    // Run 0 records the type a new object arrives with, before a computation. Runs 1 and 2 each
    // compute once more on that same object. Comparing the pointers then shows whether a
    // computation replaced the type.
    auto type_after_runs = [&](const char* name) {
        auto object = new_variable_object();
        std::vector<IVariableType*> types;
        for (int run = 0; run < 3; ++run) {
            if (run > 0) compute_attributes(host, name, object.get());
            qx::ComPtr<IVariableType> type;
            EXPECT_EQ(object->get_Type(type.put()), S_OK);
            types.push_back(type.get());
        }
        return types;
    };
    auto floating = type_after_runs("HMIDAMPING");
    // Each result is compared with the one before it, because every run must install another type.
    // For the enumeration both are compared with run 0, since the original type has to stay.
    EXPECT_NE(floating[1], floating[0]);
    EXPECT_NE(floating[2], floating[1]);
    auto enumerated = type_after_runs("HMITST");
    EXPECT_EQ(enumerated[1], enumerated[0]);
    EXPECT_EQ(enumerated[2], enumerated[0]);
}

// ---- What the record can say beyond these blocks ------------------------------

TEST_F(Variables, ComputedLimitsReadTheirVariablesEachTimeAndAScalingFactorComesLast) {
    using namespace qx::variables;
    // A record made for this test, with limits given as expressions over another variable. They
    // are worked out during the computation: with a density of 1000 they become 1000 × 0.9 = 900
    // and 1000 × 1.1 = 1100.
    static constexpr Variable kCounter{
        .name = u"counter",
        .type = floating()
                    .format(u"7.2f")
                    .range(computed_limit<qx::value(u"MEASVARDENSITY") * 0.9>,
                           computed_limit<qx::value(u"MEASVARDENSITY") * 1.1>)
                    .scaled(0.00027778)};
    host.set_value("MEASVARDENSITY", 1000);
    auto object = new_variable_object();
    host.trace_start();
    // The engine is called directly with the record, because this one belongs to none of the
    // blocks and could not be found by name through the host.
    run_attributes({host.kernel(), host.component_model()}, kCounter, object.get());
    const Trace trace = host.trace_stop();
    // Each limit reads the density for itself just before it is set, so there are two reads. The
    // scaling factor follows the limits and replaces the default of 1 written at the start.
    const Trace limits = read("MEASVARDENSITY") + Trace{"VariableType.SetMinValue(0,900)"} + read("MEASVARDENSITY") +
                         Trace{"VariableType.SetMaxValue(0,1100)", "VariableType.put_ScalingFactor(0.00027778)"};
    // Only the end of the trace is compared; the calls before it set up the type and its defaults,
    // which other tests cover.
    EXPECT_EQ(Trace(trace.end() - static_cast<std::ptrdiff_t>(limits.size()), trace.end()), limits);
    // Other variables start with put_Validity(true). A record without a validity rule leaves that
    // call out, so resetting the class flags is the first thing that happens.
    EXPECT_EQ(trace.front(), "VariableItem.get_ClassFlags()") << "no validity group";
}

}  // namespace
