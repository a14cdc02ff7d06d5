// The commands as the host sees them through the module: layouts, resolution
// of the fields that reach a variable through an array, diagnostics, the order
// of host calls; and the wire widths of fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hart/field_width.h"
#include "common/context.h"
#include "host/classes.h"
#include "kernel/capture.h"
#include "kernel/host.h"
#include "platform/bstr.h"

namespace {

using qx::Bstr;
using qx::ComPtr;
using qx::host::ItemKind;
using qx::kernel::CommandSnapshot;
using qx::kernel::DataField;
using qx::kernel::Host;
using Strings = std::vector<std::string>;
using Values = std::map<std::string, double>;

// One field as a short text: "#254" for a constant, the variable's name (or
// "()" for an empty reference) for a reference, followed by whatever else was
// set: " &0xF8" for a mask, " INFO", " INDEX", and anything a field of its
// kind should not carry.
std::string describe(const DataField& f) {
    // The optional members of a field tell "not set" apart from "set to zero or false", and the
    // text keeps that difference. A comparison with a plain expected string such as "device_id"
    // therefore also fails when a field carries an extra setting.
    std::string text;
    if (f.kind == 0) {
        // The cast drops a fraction, so a constant of 254 reads "#254". A constant field whose
        // value was not set reads "#?" and matches none of the expected layouts.
        text = f.constant ? "#" + std::to_string(static_cast<long>(*f.constant)) : "#?";
        // A constant normally has neither reference nor mask. Printing them when present makes the
        // text differ from the bare "#254" form, so a stray setting shows up in the failed
        // comparison. A mask is printed here even when it is 0.
        if (f.ref) text += " ref=" + *f.ref;
        if (f.mask) text += " mask=" + std::to_string(*f.mask);
    } else if (f.kind == 1) {
        text = f.ref.value_or("()");
        if (f.constant) text += " constant";
        // A reference field gets its mask set even when it is 0, so 0 is the silent normal case
        // and a mask that was not set is the one spelled out. Without this branch a skipped mask
        // call would look the same as a mask of 0.
        if (!f.mask) {
            text += " no-mask";
        } else if (*f.mask != 0) {
            // The longest text is four characters of prefix, eight hex digits of a 32-bit value
            // and the terminator, 13 in total, so 16 bytes are enough. The two-digit minimum turns
            // 7 into " &0x07", the form the layouts use.
            char hex[16];
            std::snprintf(hex, sizeof hex, " &0x%02X", static_cast<unsigned>(*f.mask));
            text += hex;
        }
    } else {
        text = "kind?";
    }
    // Each qualifier has three states: unset adds nothing, true adds the capital word, and false
    // is written out because it means the setter was called with false.
    if (f.info) text += *f.info ? " INFO" : " info=false";
    if (f.index) text += *f.index ? " INDEX" : " index=false";
    return text;
}

// Keeps the order of the fields, so comparing two of these lists checks the wire order as well as
// the content.
Strings describe(const std::vector<DataField>& fields) {
    Strings texts;
    for (const auto& f : fields) texts.push_back(describe(f));
    return texts;
}

// A reply without its two status fields.
Strings after_status(const std::vector<DataField>& reply) {
    Strings texts = describe(reply);
    // The count is capped at the list's size because erasing past the end is undefined. A reply of
    // one field gives an empty list here, which then fails against a non-empty expectation instead
    // of crashing.
    texts.erase(texts.begin(), texts.begin() + std::min<std::size_t>(2, texts.size()));
    return texts;
}

// Makes a label for failure messages. The map is sorted by name, so the order follows the names
// and not the way a row was written, and numbers carry six decimals: "CURROUTPASSIGN=2.000000 ".
std::string values_text(const Values& values) {
    std::string text;
    for (const auto& [name, value] : values) text += name + "=" + std::to_string(value) + " ";
    return text;
}

// The command as a newly registered host holding these values computes it.
CommandSnapshot computed(const std::string& name, const Values& values) {
    // A host of its own for each call keeps the values of one table row from reaching the next.
    // Variables not named in the row keep their initial values, and several rows depend on that,
    // for example on an assignment of 0 that selects the off collection.
    Host host;
    host.register_all();
    for (const auto& [variable, value] : values) host.set_value(variable, value);
    return host.command(name);
}

// GoogleTest builds a new fixture object for each test, so every test that uses it starts with a
// freshly registered host and may change values or collections freely.
class Commands : public ::testing::Test {
protected:
    void SetUp() override { host.register_all(); }
    Host host;
};

// The catalog, in registration order, with each command's number, operation,
// transaction numbers and response codes (value, type, English text).
TEST_F(Commands, EveryCommandHasItsNumberOperationAndResponseCodes) {
    // These lists use the form "value:type text" that the loop below builds from a snapshot.
    // Commands with the same set of codes share one list, so a change here affects each row that
    // refers to it.
    const Strings standard = {"0:0 No specific error", "6:6 Field device specific error", "16:4 Access restricted"};
    const Strings short_data = {"0:0 No specific error", "5:6 Too few data bytes received",
                                "6:6 Field device specific error", "16:4 Access restricted"};
    const Strings write_protected = {"0:0 No specific error", "6:6 Field device specific error",
                                     "7:4 In write protect mode", "16:4 Access restricted"};
    const Strings short_data_write_protected = {"0:0 No specific error", "5:6 Too few data bytes received",
                                                "6:6 Field device specific error", "7:4 In write protect mode",
                                                "16:4 Access restricted"};
    const Strings selection = {"0:0 No specific error",           "2:3 Invalid selection",
                               "5:6 Too few data bytes received", "6:6 Field device specific error",
                               "7:4 In write protect mode",       "16:4 Access restricted"};
    const Strings update_fail = {"0:0 No specific error", "6:6 Field device specific error", "8:2 Update fail",
                                 "16:4 Access restricted"};
    // Differs from the list before it only in the text of code 8, which has the same value and
    // type. The two must stay separate because the texts are compared.
    const Strings update_in_progress = {"0:0 No specific error", "6:6 Field device specific error",
                                        "8:2 Update In progress", "16:4 Access restricted"};
    // In the parameter-access commands code 6 has type 3 and its own text, whereas the lists above
    // give it type 6. That is why these commands cannot reuse the earlier lists.
    const Strings parameter_read = {"0:0 No specific error", "2:3 Invalid selection",
                                    "5:6 Too few data bytes received", "6:3 INVALID VALUE SELECTION"};
    const Strings parameter_write = {"0:0 No specific error",           "2:3 Invalid selection",
                                     "3:3 Value was too high",          "4:3 Value was too low",
                                     "5:6 Too few data bytes received", "6:3 INVALID VALUE SELECTION",
                                     "7:4 In write protect mode"};
    // The codes member is a reference to one of the lists above, which live until the end of the
    // test. The transaction numbers are those the module assigns: 0 for a command with a single
    // plain transaction, counting from 1 for the parameter-access commands.
    const struct {
        const char* name;
        LONG number;
        LONG operation;
        std::vector<LONG> transactions;
        const Strings& codes;
    } cases[] = {
        {"read_pv", 1, 0, {0}, update_fail},
        {"read_dynamic_variables_and_pv_current", 3, 0, {0}, update_fail},
        {"read_pv_sensor_info", 14, 0, {0}, standard},
        {"read_transmitter_variable_assignments", 50, 0, {0}, standard},
        {"write_transmitter_variable_assignments", 51, 1, {0}, selection},
        {"read_unique_identifier", 0, 0, {0}, standard},
        {"read_pv_current_and_percent_range", 2, 0, {0}, update_fail},
        {"write_polling_address", 6, 1, {0}, selection},
        {"read_unique_identifier_with_tag", 11, 2, {0}, short_data},
        {"read_message", 12, 0, {0}, standard},
        {"read_tag_descriptor_date", 13, 0, {0}, standard},
        {"read_pv_output_info", 15, 0, {0}, standard},
        {"read_final_assembly_number", 16, 0, {0}, standard},
        {"write_message", 17, 1, {0}, short_data_write_protected},
        {"write_tag_descriptor_date", 18, 1, {0}, short_data_write_protected},
        {"write_final_assembly_number", 19, 1, {0}, short_data_write_protected},
        {"reset_configuration_change_flag", 38, 2, {0}, write_protected},
        {"read_additional_transmitter_status", 48, 0, {0}, update_in_progress},
        {"write_member_of_array", 175, 1, {1}, parameter_write},
        {"read_member_of_array_2", 176, 0, {1}, parameter_read},
        {"write_member_of_array_2", 177, 1, {1}, parameter_write},
        {"read_member_of_array", 174, 0, {1, 2, 3, 4, 5, 6}, parameter_read},
    };
    Strings catalog;
    for (const auto& c : cases) catalog.push_back(c.name);
    // This compares the whole sequence, so a command that is missing, added or registered in
    // another place fails. A new command needs its row at the position where it is registered, not
    // at the end or in numeric order.
    EXPECT_EQ(host.names(ItemKind::Command), catalog);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The values are left as registered, so some references of the parameter-access commands
        // do not resolve here. That does not matter to this test, which looks at the two status
        // fields and leaves the other fields and the diagnostics to the layout tests.
        auto snapshot = host.command(c.name);
        EXPECT_EQ(snapshot.number, c.number);
        EXPECT_EQ(snapshot.operation, c.operation);
        std::vector<LONG> numbers;
        for (const auto& t : snapshot.transactions) {
            // A number that was not set becomes -1, which no row expects, so it shows as a
            // mismatch in the comparison and does not throw.
            numbers.push_back(t.number.value_or(-1));
            // The next two lines index the reply, so a shorter one has to end the test here.
            ASSERT_GE(t.reply.size(), 2u);
            EXPECT_EQ(describe(t.reply[0]), "response_code");
            EXPECT_EQ(describe(t.reply[1]), "device_status");
        }
        EXPECT_EQ(numbers, c.transactions);
        Strings codes;
        for (const auto& code : snapshot.response_codes) {
            std::string description = qx::utf8(code.description.value_or(u"?"));
            // Descriptions hold the English text first, then language codes and translations
            // separated by bars, as in "Invalid selection|fr|...". Cutting at the first bar leaves
            // the English. A text without a bar, such as "INVALID VALUE SELECTION", stays whole
            // because the search then returns npos.
            codes.push_back(std::to_string(code.value.value_or(-1)) + ":" + std::to_string(code.type.value_or(-1)) +
                            " " + description.substr(0, description.find('|')));
            EXPECT_EQ(code.help, u"") << codes.back();
        }
        EXPECT_EQ(codes, c.codes);
    }
}

TEST(CommandLayouts, ListTheFieldsInWireOrder) {
    // Commands 0 and 11 answer with the same identity block. The two masked entries next to each
    // other split one byte, 0xF8 for the upper five bits and 0x07 for the lower three, so these 11
    // fields take 12 bytes with the three-byte device_id.
    const Strings identity = {"#254",
                              "manufacturer_id",
                              "device_type",
                              "request_preambles",
                              "universal_revision",
                              "transmitter_revision",
                              "software_revision",
                              "hardware_revision &0xF8",
                              "physical_signaling_code &0x07",
                              "device_flags",
                              "device_id"};
    // Fifteen filler bytes and two named fields make 17 fields, which agrees with the 17 bytes
    // after the status bytes in the frame test.
    Strings output_info(15, "dummybyte");
    output_info.insert(output_info.end(), {"write_protect", "private_label_distributor"});
    Strings additional_status;
    // The upper bound is inclusive: numbers 0 to 24 give 25 fields, the 25 bytes that the frame
    // test expects.
    for (int i = 0; i <= 24; ++i) additional_status.push_back("xmtr_specific_status_" + std::to_string(i));
    const Strings assignments = {"CURROUTPASSIGN", "secondary_variable_code", "tertiary_variable_code",
                                 "fourth_variable_code"};
    const Strings tag_descriptor_date = {"tag", "descriptor", "date"};

    struct Transaction {
        Strings request, reply;  // the reply after its status fields
    };
    // The parameter-access rows set their index variables because the value field is looked up
    // through them. Transactions 5 and 6 of read_member_of_array have constant indexes (6, 112, 1
    // and 6, 111, 1) and need no value, so only four index variables are set for six transactions.
    const struct {
        const char* name;
        Values values;
        std::vector<Transaction> transactions;
    } cases[] = {
        {"read_unique_identifier", {}, {{{}, identity}}},
        {"read_unique_identifier_with_tag", {}, {{{"tag"}, identity}}},
        {"read_pv_sensor_info",
         {},
         {{{}, {"flow_sensor_serial_number", "#250", "UPPERRANGEVALDUMMY", "LOWERRANGEVALDUMMY", "MINIMUMSPANDUMMY"}}}},
        {"read_pv_output_info", {}, {{{}, output_info}}},
        {"read_additional_transmitter_status", {}, {{{}, additional_status}}},
        {"read_tag_descriptor_date", {}, {{{}, tag_descriptor_date}}},
        {"write_tag_descriptor_date", {}, {{tag_descriptor_date, tag_descriptor_date}}},
        {"write_transmitter_variable_assignments", {}, {{assignments, assignments}}},
        {"write_polling_address", {}, {{{"polling_address"}, {"polling_address"}}}},
        {"reset_configuration_change_flag", {}, {{{}, {}}}},
        {"read_member_of_array",
         {{"varIdx11", 1646}, {"varIdx12", 2}, {"varIdx13", 2}, {"varIdx14", 2}},
         {
             {{"varIdx11 INFO INDEX", "#1"},
              {"varIdx11 INFO INDEX", "varSubIdx INFO", "dummy_unit INFO", "HMIACCESSCODE"}},
             {{"varIdx12 INFO INDEX", "#2"},
              {"varIdx12 INFO INDEX", "varSubIdx INFO", "dummy_unit INFO", "HWBLOCKTABLEENTRY2"}},
             {{"varIdx13 INFO INDEX", "#3"},
              {"varIdx13 INFO INDEX", "varSubIdx INFO", "dummy_unit INFO", "HWBLOCKTABLEENTRY3"}},
             {{"varIdx14 INFO INDEX", "#4"},
              {"varIdx14 INFO INDEX", "varSubIdx INFO", "dummy_unit INFO", "HWBLOCKTABLEENTRY4"}},
             {{"#6", "#112", "#1"}, {"#6", "#112", "varSubIdx INFO", "dummy_unit INFO", "HMISTATELOCKING_Backup"}},
             {{"#6", "#111", "#1"}, {"#6", "#111", "varSubIdx INFO", "dummy_unit INFO", "HMIPRIVATECODE_Backup"}},
         }},
        {"write_member_of_array",
         {{"varIdx11", 2927}},
         {{{"varIdx11 INFO INDEX", "#1", "dummy_unit INFO", "CURROUTPADJVAL"},
           {"varIdx11 INFO INDEX", "varSubIdx INFO", "dummy_unit INFO", "CURROUTPADJVAL"}}}},
        {"read_member_of_array_2",
         {{"varIdx21", 11111}},
         {{{"varIdx21 INFO INDEX", "#1"},
           {"varIdx21 INFO INDEX", "varSubIdx INFO", "dummy_unit INFO", "AMPCORIOLISPARACALFACTOR"}}}},
        {"write_member_of_array_2",
         {{"varIdx21", 11111}},
         {{{"varIdx21 INFO INDEX", "#1", "dummy_unit INFO", "AMPCORIOLISPARACALFACTOR"},
           {"varIdx21 INFO INDEX", "varSubIdx INFO", "dummy_unit INFO", "AMPCORIOLISPARACALFACTOR"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto snapshot = computed(c.name, c.values);
        // The loop indexes both lists with the same counter, so their sizes have to agree before
        // it starts.
        ASSERT_EQ(snapshot.transactions.size(), c.transactions.size());
        for (std::size_t i = 0; i < c.transactions.size(); ++i) {
            // This is the position counted from 1, not the transaction's own number: the single
            // transaction of read_unique_identifier has number 0 and is labelled 1.
            SCOPED_TRACE("transaction " + std::to_string(i + 1));
            EXPECT_EQ(describe(snapshot.transactions[i].request), c.transactions[i].request);
            EXPECT_EQ(after_status(snapshot.transactions[i].reply), c.transactions[i].reply);
        }
        // A layout can match and still have reported something on the way. Requiring no
        // diagnostics shows that the row's values were enough to resolve all references of the
        // command.
        EXPECT_TRUE(snapshot.diagnostics.empty());
    }
}

// Commands 1, 2 and 3 reach their variables through the dynamic variables,
// which follow the assignments and the access level.
TEST(CommandLayouts, DynamicVariableFieldsFollowTheAssignmentsAndTheAccessLevel) {
    const std::string nothing = ": reference evaluates to Nothing";
    // The codes select which variable a dynamic variable stands for, and HMISTATELOCKING decides
    // whether some codes exist. Code 84 resolves with level 2 and gives two empty fields without
    // it; code 11 resolves with level 3. In the last row code 11 empties seven fields, the
    // current, the primary pair, the third pair and the fourth pair, and each reports twice, which
    // gives the 14 lines.
    const struct {
        const char* name;
        Values values;
        Strings reply;        // after the status fields
        Strings diagnostics;  // in the order written: last field first
    } cases[] = {
        {"read_pv", {{"CURROUTPASSIGN", 2}}, {"units_code", "MEASVARMASSFLOW"}, {}},
        {"read_pv", {{"CURROUTPASSIGN", 0}}, {"dummy_unit", "OFFVALUE"}, {}},
        {"read_pv", {{"CURROUTPASSIGN", 250}}, {"units_code", "TOTSUM1"}, {}},
        {"read_pv",
         {{"CURROUTPASSIGN", 84}, {"HMISTATELOCKING", 2}},
         {"units_code", "SERVICECORIOLISOSCFREQUENCY"},
         {}},
        // No element 84 below service access: each field reports twice.
        {"read_pv",
         {{"CURROUTPASSIGN", 84}},
         {"()", "()"},
         {"UNIV5: 668,132" + nothing, "UNIV5: 668,132" + nothing, "UNIV5: 668, 94" + nothing,
          "UNIV5: 668, 94" + nothing}},
        {"read_pv_current_and_percent_range",
         {{"CURROUTPASSIGN", 5}},
         {"CURROUTPNOMINALCURR", "flow_percent_range"},
         {}},
        // The totalizer has no analog value and no percent of range: once each.
        {"read_pv_current_and_percent_range",
         {{"CURROUTPASSIGN", 250}},
         {"()", "()"},
         {"UNIV5: 694,131" + nothing, "UNIV5: 694, 94" + nothing}},
        {"read_dynamic_variables_and_pv_current",
         {{"CURROUTPASSIGN", 2}, {"secondary_variable_code", 5}, {"tertiary_variable_code", 6},
          {"fourth_variable_code", 250}},
         {"CURROUTPNOMINALCURR", "units_code", "MEASVARMASSFLOW", "units_code", "MEASVARVOLFLOW", "units_code",
          "MEASVARSTDVOLFLOW", "units_code", "TOTSUM1"},
         {}},
        {"read_dynamic_variables_and_pv_current",
         {{"secondary_variable_code", 11}, {"HMISTATELOCKING", 3}},
         {"CURROUTPNOMINALCURR", "dummy_unit", "OFFVALUE", "units_code", "MEASVARDISPTESTPOINT", "dummy_unit",
          "OFFVALUE", "dummy_unit", "OFFVALUE"},
         {}},
        // The test points only at administrator access: no element 2.
        {"read_dynamic_variables_and_pv_current",
         {{"secondary_variable_code", 11}},
         {"CURROUTPNOMINALCURR", "dummy_unit", "OFFVALUE", "()", "()", "dummy_unit", "OFFVALUE", "dummy_unit",
          "OFFVALUE"},
         {"UNIV5: 723,102" + nothing, "UNIV5: 723,102" + nothing, "UNIV5: 723, 64" + nothing,
          "UNIV5: 723, 64" + nothing}},
        {"read_dynamic_variables_and_pv_current",
         {{"CURROUTPASSIGN", 11}, {"tertiary_variable_code", 11}, {"fourth_variable_code", 11}},
         {"()", "()", "()", "dummy_unit", "OFFVALUE", "()", "()", "()", "()"},
         {"UNIV5: 725,104" + nothing, "UNIV5: 725,104" + nothing, "UNIV5: 725, 65" + nothing,
          "UNIV5: 725, 65" + nothing, "UNIV5: 724,102" + nothing, "UNIV5: 724,102" + nothing,
          "UNIV5: 724, 64" + nothing, "UNIV5: 724, 64" + nothing, "UNIV5: 722,102" + nothing,
          "UNIV5: 722,102" + nothing, "UNIV5: 722, 64" + nothing, "UNIV5: 722, 64" + nothing,
          "UNIV5: 721, 64" + nothing, "UNIV5: 721, 64" + nothing}},
    };
    for (const auto& c : cases) {
        // The snapshot comes first because its result is independent of the label; the label then
        // covers the checks below it.
        auto snapshot = computed(c.name, c.values);
        // Several rows have the same command name, so the values are added to tell them apart in a
        // failure message.
        SCOPED_TRACE(std::string(c.name) + " with " + values_text(c.values));
        ASSERT_EQ(snapshot.transactions.size(), 1u);
        EXPECT_EQ(after_status(snapshot.transactions[0].reply), c.reply);
        // Order and repetition both count here. An unresolved member of a missing element reports
        // twice, while a missing member of an existing element reports once, so the number of
        // lines shows at which stage the lookup ended.
        EXPECT_EQ(snapshot.diagnostics, c.diagnostics);
    }
}

// The value fields of the parameter-access commands are the element of the
// family's index array that the index variable selects.
TEST(CommandLayouts, ParameterValueFieldsFollowTheIndexVariable) {
    const std::string nothing = ": reference evaluates to Nothing";
    // Valid indexes for the sub-index 2 to 4 transactions of command 174.
    const Values others = {{"varIdx12", 2}, {"varIdx13", 2}, {"varIdx14", 2}};
    // In the write rows the same variable supplies the value field of request and reply, so an
    // index without an element is reported once for each. The request is built before the reply,
    // which puts 712 ahead of 721 in the expected diagnostics.
    const struct {
        const char* name;
        Values values;
        std::optional<std::string> written;  // the request's value field, for writes
        std::string read;                    // the reply's value field of transaction 1
        Strings diagnostics;
    } cases[] = {
        {"read_member_of_array", {{"varIdx11", 1646}}, std::nullopt, "HMIACCESSCODE", {}},
        // Index 2 exists only for sub-indexes 2 to 4.
        {"read_member_of_array", {{"varIdx11", 2}}, std::nullopt, "()", {"velquist: 198, 27" + nothing}},
        {"read_member_of_array_2", {{"varIdx21", 11111}}, std::nullopt, "AMPCORIOLISPARACALFACTOR", {}},
        // Family 2 has none of the family-1 indexes.
        {"read_member_of_array_2", {{"varIdx21", 617}}, std::nullopt, "()", {"velmira: 755, 27" + nothing}},
        {"write_member_of_array", {{"varIdx11", 617}}, "MEASVARMASSFLOW", "MEASVARMASSFLOW", {}},
        {"write_member_of_array",
         {{"varIdx11", 11111}},
         "()",
         "()",
         {"velmira: 712, 27" + nothing, "velmira: 721, 27" + nothing}},
        {"write_member_of_array_2",
         {{"varIdx21", 2}},
         "()",
         "()",
         {"velmira: 779, 27" + nothing, "velmira: 788, 27" + nothing}},
    };
    for (const auto& c : cases) {
        Values values = c.values;
        // Inserting keeps keys that are already there, so a row's own value wins. Without these
        // three indexes, transactions 2 to 4 of read_member_of_array would add their own
        // diagnostics to the one a row tests. For the other commands the additional values change
        // nothing in the expected results.
        values.insert(others.begin(), others.end());
        auto snapshot = computed(c.name, values);
        SCOPED_TRACE(std::string(c.name) + " with " + values_text(c.values));
        ASSERT_FALSE(snapshot.transactions.empty());
        const auto& transaction = snapshot.transactions[0];
        if (c.written) {
            // The value is the last field in the request of a write command, so the back of the
            // list is the field under test. In a read request the last field is the constant
            // sub-index, which is why those rows give nothing to compare.
            EXPECT_EQ(describe(transaction.request.back()), *c.written);
        }
        EXPECT_EQ(describe(transaction.reply.back()), c.read);
        EXPECT_EQ(snapshot.diagnostics, c.diagnostics);
    }
}

TEST_F(Commands, EachParameterReadTransactionReportsItsOwnSite) {
    auto snapshot = host.command("read_member_of_array");  // every index variable 0: no such parameter
    // Four reports come from six transactions, in transaction order. The last two look up no index
    // variable, so they stay out of the list even when the index variables are all 0.
    EXPECT_EQ(snapshot.diagnostics, (Strings{"velquist: 198, 27: reference evaluates to Nothing",
                                             "velquist: 216, 27: reference evaluates to Nothing",
                                             "velquist: 234, 27: reference evaluates to Nothing",
                                             "velquist: 252, 27: reference evaluates to Nothing"}));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(describe(snapshot.transactions[i].reply.back()), "()");
}

// A member that is no variable is reported and left out, unlike a menu entry,
// which keeps such a reference.
TEST_F(Commands, AMemberThatIsNoVariableLeavesTheFieldEmpty) {
    // Element 1 of dynamic_variables is off_collection while CURROUTPASSIGN
    // is 0; its unit member is made to name a command.
    auto collection_ref = qx::make_ref(u"off_collection", ItemKind::Collection);
    // This is the collection that the host's kernel hands out for the reference, so installing new
    // members below changes what a later command computation finds.
    ComPtr<ICollectionItem> collection;
    qx::check(host.kernel()->GetCollection(collection_ref.get(), collection.put()));
    auto members = qx::create<ICollectionMemberList>();
    // The new list replaces the whole old one, so the value member has to be repeated with its
    // usual variable. If it were left out, its field would be unresolved too and the test could
    // not show that one bad member leaves its neighbour alone.
    const struct {
        std::u16string_view name, item;
        ItemKind kind;
    } rows[] = {{u"DIGITAL_UNITS", u"read_pv", ItemKind::Command}, {u"DIGITAL_VALUE", u"OFFVALUE", ItemKind::Variable}};
    for (const auto& row : rows) {
        auto member = qx::create<ICollectionMember>();
        Bstr name(row.name);
        qx::check(member->put_Name(name.get()));
        // The temporary reference lives until the end of the full expression, so it is still valid
        // while the call runs.
        qx::check(member->putref_Ref(qx::make_ref(row.item, row.kind).get()));
        qx::check(members->Add(member.get()));
    }
    qx::check(collection->putref_Members(members.get()));

    auto snapshot = host.command("read_pv");
    ASSERT_EQ(snapshot.transactions.size(), 1u);
    // The field keeps its place in the reply and only its reference is empty. Dropping the field
    // would shift OFFVALUE to the first position.
    EXPECT_EQ(after_status(snapshot.transactions[0].reply), (Strings{"()", "OFFVALUE"}));
    // The member exists but has the wrong kind, so it gets a message of its own, and only once,
    // unlike a missing element, which reports twice.
    EXPECT_EQ(snapshot.diagnostics, Strings{"UNIV5: 668, 94: reference must evaluate to variable"});
}

TEST_F(Commands, TwoComputationsWithUnchangedValuesAgree) {
    // Code 11 is set without the administrator level it needs, so
    // read_dynamic_variables_and_pv_current runs with unresolved fields here. The comparison
    // therefore covers a computation with failed lookups as well as complete ones.
    for (const auto& [variable, value] :
         Values{{"CURROUTPASSIGN", 2}, {"secondary_variable_code", 11}, {"varIdx11", 1646}, {"varIdx21", 11111}})
        host.set_value(variable, value);
    for (const auto& name : host.names(ItemKind::Command)) {
        auto first = host.command(name);
        auto second = host.command(name);
        EXPECT_TRUE(first == second) << name;
        // Two empty snapshots would also be equal. This check makes sure that the agreement above
        // is between real results.
        EXPECT_FALSE(first.transactions.empty()) << name;
    }
}

// The module appends its transactions to the list the object holds and
// installs a new response-code list.
TEST_F(Commands, AppendToTheTransactionsTheObjectHolds) {
    auto object = qx::create<ICommandItem>();
    qx::check(object->putref_Ref(qx::make_ref(u"write_polling_address", ItemKind::Command).get()));
    // Both runs get the same object, so whatever the first run left in it is still there when the
    // second one starts.
    for (int run = 0; run < 2; ++run) {
        Bstr name(u"write_polling_address");
        BSTR passed = name.get();
        // The call takes the addresses of the name and of the object pointer, so both need a local
        // variable that can be pointed to. The result goes into a separate pointer to be compared
        // with what was passed in.
        ICommandItem* slot = object.get();
        ComPtr<ICommandItem> result;
        qx::check(host.data_model()->ComputeCmdAttrs(host.kernel(), host.component_model(), &passed, &slot,
                                                     result.put()));
        // The module fills the object it is given and returns that one. If it returned a new
        // object, the counts below would be taken from the wrong place.
        EXPECT_EQ(result.get(), object.get());
    }
    auto* item = qx::kernel::host_object<qx::kernel::CommandItem>(object.get());
    ASSERT_NE(item, nullptr);
    CommandSnapshot snapshot;
    qx::kernel::capture(qx::kernel::Ptr<qx::kernel::CommandItem>::share(item), snapshot);
    // One transaction per run: the second run adds to the first one's list. The equality below
    // shows that the added copy has the same content and the earlier one was left as it was.
    ASSERT_EQ(snapshot.transactions.size(), 2u);
    EXPECT_TRUE(snapshot.transactions[0] == snapshot.transactions[1]);
    // Six is the number of codes of a single run (0, 2, 5, 6, 7 and 16). Appending as with the
    // transactions would give 12.
    EXPECT_EQ(snapshot.response_codes.size(), 6u);
}

// The host calls of one command, in order: number and operation; per
// transaction its number, a new request list filled last field first, a new
// reply list filled the same way, then the transaction appended; then a new
// response-code list.
TEST_F(Commands, MakeTheHostCallsInTheirOrder) {
    using Trace = Strings;
    auto add = [](Trace& trace, const Trace& more) { trace.insert(trace.end(), more.begin(), more.end()); };
    // Expected calls for a field that names a variable directly: kind, reference, mask, then the
    // qualifiers, then the append. A plain field takes five calls, and one with both qualifiers
    // takes seven.
    auto reference = [](const std::string& name, const Trace& qualifiers = {}) {
        Trace t = {"DataItem.put_Kind(1)", "ItemRef.Init(\"" + name + "\",0)",
                   "DataItem.putref_Ref(ItemRef(\"" + name + "\",0))", "DataItem.put_Mask(0)"};
        t.insert(t.end(), qualifiers.begin(), qualifiers.end());
        t.push_back("DataItemList.Add(DataItem,1,0)");
        return t;
    };
    // Each response code costs five calls, and its four properties are set before it is added to
    // the list.
    auto code = [](const std::string& value, const std::string& type, const std::string& description) {
        return Trace{"ResponseCode.put_Value(" + value + ")", "ResponseCode.put_CodeType(" + type + ")",
                     "ResponseCode.put_Description(\"" + description + "\")", "ResponseCode.put_Help(\"\")",
                     "ResponseCodeList.Add(ResponseCode)"};
    };
    const Trace info = {"DataItem.put_InfoQualifier(true)"};
    const Trace info_index = {"DataItem.put_InfoQualifier(true)", "DataItem.put_IndexQualifier(true)"};

    // The constant 1 appears before varIdx21 although it follows it on the wire, because the list
    // is filled from the back. The empty list is attached to the transaction first, then fetched
    // again and filled.
    Trace expected = {"CommandItem.put_Number(176)", "CommandItem.put_Operation(0)", "Transaction.put_Number(1)",
                      "Transaction.putref_Request(DataItemList)", "Transaction.get_Request()",
                      "DataItem.put_Kind(0)", "DataItem.put_Constant(1)", "DataItemList.Add(DataItem,1,0)"};
    add(expected, reference("varIdx21", info_index));
    // The value field is looked up through an array: the index variable is read at this moment and
    // its value, 11111, selects the element. The element's reference goes directly into the field,
    // with no collection step and no kind check, unlike the member fields of the dynamic
    // variables.
    add(expected, {"Transaction.putref_Reply(DataItemList)", "Transaction.get_Reply()", "DataItem.put_Kind(1)",
                   "ItemRef.Init(\"arrVarParams2SubIdx1\",8)", "Kernel.GetArray(ItemRef(\"arrVarParams2SubIdx1\",8))",
                   "ArrayItem.get_AsItem()", "ItemRef.Init(\"varIdx21\",0)",
                   "Kernel.GetVariable(ItemRef(\"varIdx21\",0))", "VariableItem.get_Value()", "DDItem.AsArray()",
                   "Kernel.GetArrayElement(ArrayItem,11111)", "DDItem.get_Ref()",
                   "DataItem.putref_Ref(ItemRef(\"AMPCORIOLISPARACALFACTOR\",0))", "DataItem.put_Mask(0)",
                   "DataItemList.Add(DataItem,1,0)"});
    // Read upwards, these five fields and the value field above give the wire order:
    // response_code, device_status, varIdx21, varSubIdx, dummy_unit, value.
    add(expected, reference("dummy_unit", info));
    add(expected, reference("varSubIdx", info));
    add(expected, reference("varIdx21", info_index));
    add(expected, reference("device_status"));
    add(expected, reference("response_code"));
    // The transaction joins the command only after both its lists are filled. The response codes
    // go the other way round: the empty list is installed first and the codes are added to it
    // afterwards.
    add(expected, {"CommandItem.get_Transactions()", "TransactionList.Add(Transaction)",
                   "CommandItem.putref_ResponseCodes(ResponseCodeList)", "CommandItem.get_ResponseCodes()"});
    add(expected, code("0", "0",
                       "No specific error|fr|Pas d'erreur spécifique|de|Kein spez.Fehler"
                       "|kt|tokuteino era-ha arimasenn"));
    add(expected,
        code("2", "3", "Invalid selection|fr|Mauvaise sélection|de|Ungültige Wahl|kt|mukouna senntakudesu"));
    add(expected, code("5", "6",
                       "Too few data bytes received|fr|Trop peu d'octets reçus|de|Zu wenig Datenbytes empfang"
                       "|kt|tadasiku tuusinnsaremasenndesita"));
    add(expected, code("6", "3", "INVALID VALUE SELECTION"));

    // Set before recording starts, so that the expected trace holds only the calls made by the
    // command itself.
    host.set_value("varIdx21", 11111);
    host.trace_start();
    host.command("read_member_of_array_2");
    // The whole trace is compared, so an additional, repeated or reordered host call fails just as
    // a missing one does.
    EXPECT_EQ(host.trace_stop(), expected);
}

// A member field resolves the array, its element, the element's collection
// and the member, and checks that the member is a variable.
TEST_F(Commands, ResolveAMemberFieldStepByStep) {
    host.set_value("CURROUTPASSIGN", 2);
    host.trace_start();
    host.command("read_pv");
    auto trace = host.trace_stop();
    // The value field is the last one of the reply and so the first to be filled, right after the
    // reply list is fetched. The array index is the constant 1, so no variable is read between
    // GetArray and GetArrayElement. The closing put_Kind belongs to the next field and shows that
    // nothing else happens after the append.
    const Strings last_field = {"Transaction.get_Reply()",
                                "DataItem.put_Kind(1)",
                                "ItemRef.Init(\"dynamic_variables\",8)",
                                "Kernel.GetArray(ItemRef(\"dynamic_variables\",8))",
                                "ArrayItem.get_AsItem()",
                                "DDItem.AsArray()",
                                "Kernel.GetArrayElement(ArrayItem,1)",
                                "DDItem.AsCollection()",
                                "Kernel.GetCollectionMember(CollectionItem,\"DIGITAL_VALUE\")",
                                "DDItem.get_Ref()",
                                "ItemRef.get_Kind()",
                                "DataItem.putref_Ref(ItemRef(\"MEASVARMASSFLOW\",0))",
                                "DataItem.put_Mask(0)",
                                "DataItemList.Add(DataItem,1,0)",
                                "DataItem.put_Kind(1)"};
    auto start = std::find(trace.begin(), trace.end(), last_field.front());
    // If the opening call is not found, the remaining length is 0 and the test ends here, before
    // the next line would form a range past the end of the trace.
    ASSERT_LE(last_field.size(), static_cast<std::size_t>(trace.end() - start));
    EXPECT_EQ(Strings(start, start + static_cast<std::ptrdiff_t>(last_field.size())), last_field);
}

TEST_F(Commands, NamesMatchExactly) {
    // The variants differ from registered names by capital letters, by a trailing space, or by a
    // suffix that no command has. Folding case or trimming the name would make one of the first
    // three match.
    for (const char* name : {"READ_PV", "Read_pv", "read_pv ", "read_member_of_array_3"}) {
        auto snapshot = host.command(name);
        // An unknown name gives a snapshot with nothing filled in and does not throw, so the
        // absence of a number is what a caller can test for.
        EXPECT_FALSE(snapshot.number) << name;
        EXPECT_TRUE(snapshot.transactions.empty()) << name;
        EXPECT_TRUE(snapshot.response_codes.empty()) << name;
    }
}

// ---------------------------------------------------------------- widths

using qx::hart::FieldShape;
using qx::hart::VariableShape;
using Code = qx::host::TypeCode;

TEST(FieldWidth, FollowsTheVariablesTypeAndSize) {
    const struct {
        const char* type;
        FieldShape field;
        std::size_t bytes;
    } cases[] = {
        {"constant", {}, 1},
        {"float", {VariableShape{Code::Float, 0}}, 4},
        {"integer(1)", {VariableShape{Code::Integer, 1}}, 1},
        {"unsigned(3)", {VariableShape{Code::Unsigned, 3}}, 3},
        {"enumerated(2)", {VariableShape{Code::Enumerated, 2}}, 2},
        {"bit-enumerated(1)", {VariableShape{Code::BitEnumerated, 1}}, 1},
        {"index(2)", {VariableShape{Code::Index, 2}}, 2},
        {"ASCII(17)", {VariableShape{Code::Ascii, 17}}, 17},
        {"packed ASCII(8)", {VariableShape{Code::PackedAscii, 8}}, 6},
        {"packed ASCII(16)", {VariableShape{Code::PackedAscii, 16}}, 12},
        {"packed ASCII(32)", {VariableShape{Code::PackedAscii, 32}}, 24},
        {"date", {VariableShape{Code::Date, 3}}, 3},
        {"masked unsigned(1)", {VariableShape{Code::Unsigned, 1}, 0xF8}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(qx::hart::field_width(c.field, nullptr), c.bytes) << c.type;
}

TEST(FieldWidth, RejectsTypeCodesNoVariableHas) {
    for (LONG code : {1, 9, 10, 12, -1})
        EXPECT_THROW(qx::hart::field_width({VariableShape{static_cast<Code>(code), 1}}, nullptr), std::invalid_argument) << code;
}

// The widths of whole frames, from the types of the variables the fields
// name: the field tables and the variable types together give the byte
// counts of the command layouts.
TEST_F(Commands, FramesTakeTheirDocumentedBytes) {
    auto shapes = [&](const std::vector<DataField>& fields) {
        std::vector<FieldShape> result;
        for (const auto& f : fields) {
            if (f.kind == 0) {
                result.push_back({});
                continue;
            }
            auto type = host.variable(f.ref.value()).type.value();
            result.push_back({VariableShape{static_cast<Code>(type.code.value()), type.size.value_or(0)}, f.mask.value_or(0)});
        }
        return result;
    };
    for (const auto& [variable, value] :
         Values{{"CURROUTPASSIGN", 2}, {"varIdx11", 1646}, {"varIdx12", 2}, {"varIdx21", 10141}})
        host.set_value(variable, value);
    const struct {
        const char* name;
        std::size_t transaction;
        std::size_t request, reply;  // bytes, the reply with its two status bytes
    } cases[] = {
        {"read_unique_identifier", 0, 0, 14},
        {"read_unique_identifier_with_tag", 0, 6, 14},
        {"read_pv", 0, 0, 2 + 1 + 4},  // units_code, MEASVARMASSFLOW
        {"read_pv_current_and_percent_range", 0, 0, 2 + 4 + 4},  // CURROUTPNOMINALCURR, flow_percent_range
        // CURROUTPNOMINALCURR, units_code and MEASVARMASSFLOW, then three times dummy_unit and OFFVALUE.
        {"read_dynamic_variables_and_pv_current", 0, 0, 2 + 4 + (1 + 4) + 3 * (1 + 4)},
        // CURROUTPASSIGN: enumerated(1); the other three variable codes: index(1).
        {"read_transmitter_variable_assignments", 0, 0, 2 + 1 + 1 + 1 + 1},
        {"write_transmitter_variable_assignments", 0, 1 + 1 + 1 + 1, 2 + 1 + 1 + 1 + 1},
        {"write_polling_address", 0, 1, 2 + 1},
        {"read_message", 0, 0, 2 + 24},
        {"write_message", 0, 24, 2 + 24},
        {"read_tag_descriptor_date", 0, 0, 2 + 21},
        {"write_tag_descriptor_date", 0, 21, 2 + 21},
        {"read_pv_sensor_info", 0, 0, 2 + 3 + 1 + 4 + 4 + 4},
        {"read_pv_output_info", 0, 0, 2 + 17},
        {"read_final_assembly_number", 0, 0, 2 + 3},
        {"write_final_assembly_number", 0, 3, 2 + 3},
        {"reset_configuration_change_flag", 0, 0, 2},
        {"read_additional_transmitter_status", 0, 0, 2 + 25},
        // HMIACCESSCODE: float; HWBLOCKTABLEENTRY2: integer(1); VERSIONINFODEVICESW: ASCII(16).
        {"read_member_of_array", 0, 2 + 1, 2 + 2 + 1 + 1 + 4},
        {"read_member_of_array", 1, 2 + 1, 2 + 2 + 1 + 1 + 1},
        {"read_member_of_array", 4, 3, 2 + 1 + 1 + 1 + 1 + 1},
        {"read_member_of_array", 5, 3, 2 + 1 + 1 + 1 + 1 + 4},
        {"write_member_of_array", 0, 2 + 1 + 1 + 4, 2 + 2 + 1 + 1 + 4},
        {"read_member_of_array_2", 0, 2 + 1, 2 + 2 + 1 + 1 + 16},
        {"write_member_of_array_2", 0, 2 + 1 + 1 + 16, 2 + 2 + 1 + 1 + 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " transaction " + std::to_string(c.transaction));
        auto snapshot = host.command(c.name);
        ASSERT_LT(c.transaction, snapshot.transactions.size());
        const auto& t = snapshot.transactions[c.transaction];
        EXPECT_EQ(qx::hart::frame_width(shapes(t.request)), c.request);
        EXPECT_EQ(qx::hart::frame_width(shapes(t.reply)), c.reply);
    }
}

TEST(FieldWidth, ConsecutiveMaskedFieldsShareOneByte) {
    const FieldShape byte{VariableShape{Code::Unsigned, 1}};
    const FieldShape high{VariableShape{Code::Unsigned, 1}, 0xF8};
    const FieldShape low{VariableShape{Code::Enumerated, 1}, 0x07};
    const FieldShape three{VariableShape{Code::Unsigned, 3}};
    const struct {
        const char* layout;
        std::vector<FieldShape> fields;
        std::size_t bytes;
    } cases[] = {
        {"identity reply of command 0",
         {byte, byte, {}, byte, byte, byte, byte, byte, byte, high, low, byte, three},
         14},
        {"masked pair alone", {high, low}, 1},
        {"masked fields apart", {high, byte, low}, 3},
        {"tag, descriptor, date", {{VariableShape{Code::PackedAscii, 8}}, {VariableShape{Code::PackedAscii, 16}}, {VariableShape{Code::Date, 3}}}, 21},
        {"nothing", {}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(qx::hart::frame_width(c.fields), c.bytes) << c.layout;
}

}  // namespace
