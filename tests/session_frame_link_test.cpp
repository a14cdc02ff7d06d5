// The device link between the reference host and the simulated meter: every
// command's request and reply pass as real frames through the layouts the
// module computes, values at the limits of their types arrive unchanged, and
// a reply that does not fit changes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <string>

#include "device/access_codes.h"
#include "device/write_rules.h"
#include "hart/frame.h"
#include "hart/transport.h"
#include "device/meter.h"
#include "session/frame_link.h"
#include "kernel/host.h"

namespace {

using namespace qx::device;
using namespace qx::hart;
using qx::kernel::Host;
using qx::kernel::SendResult;
using ::testing::AnyOf;
using qx::session::FrameLink;
using qx::session::Values;
using qx::session::WireTypes;

// The host side of one send: the layout of a named command, computed now.
class HostExchange final : public qx::kernel::DeviceExchange {
public:
    HostExchange(Host& host, std::string command) : host_(host), command_(std::move(command)) {}
    std::optional<qx::kernel::CommandSnapshot> command() override {
        if (command_.empty()) return std::nullopt;
        return host_.command(command_);
    }
    double current_value(std::string_view variable) const override { return host_.current_value(variable); }
    void receive_value(std::string_view variable, double value) override { host_.receive_value(variable, value); }

private:
    Host& host_;
    std::string command_;
};

// The meter in this process, as the link reaches it.
InProcess in_process(const std::shared_ptr<Meter>& meter) {
    return InProcess([meter](std::span<const std::uint8_t> request) { return meter->answer(request); });
}

class Link : public ::testing::Test {
protected:
    void SetUp() override {
        host.register_all();
        types.emplace(host);
        link.emplace(transport, *types, values);
        link->address(meter->address());
    }

    SendResult send(const std::string& name, int number, std::optional<int> transaction = std::nullopt) {
        HostExchange exchange(host, name);
        SendResult result = link->send(exchange, number, transaction);
        EXPECT_EQ(link->last_error(), "");
        return result;
    }
    // Sends and expects the meter's answer with response code 0.
    void ok(const std::string& name, int number, std::optional<int> transaction = std::nullopt) {
        SendResult result = send(name, number, transaction);
        EXPECT_EQ(result.status, 0) << name;
        EXPECT_EQ(result.response_code, 0) << name << ": " << link->last_error();
    }
    void unlock() { meter->store().set("HMISTATELOCKING", 1.0); }

    Host host;
    Values values{host};
    std::shared_ptr<Meter> meter = std::make_shared<Meter>();
    InProcess transport = in_process(meter);
    std::optional<WireTypes> types;
    std::optional<FrameLink> link;
};

TEST_F(Link, StandardWritesCarryValuesAtTheirLimits) {
    unlock();
    host.set_value("polling_address", 15);
    host.set_value("final_assembly_number", 16777215);
    host.set_value("date", date_value(31, 12, 2155));
    values.edit_text("message", std::string(32, '@'));
    values.edit_text("tag", "ZZZZZZZZ");
    values.edit_text("descriptor", "0123456789 ?_!.,");
    const std::map<std::string, double> assignments = {
        {"CURROUTPASSIGN", 6}, {"secondary_variable_code", 250}, {"tertiary_variable_code", 2}, {"fourth_variable_code", 0}};
    for (const auto& [variable, value] : assignments) host.set_value(variable, value);

    const struct {
        const char* name;
        int number;
    } writes[] = {{"write_polling_address", 6},        {"write_message", 17},
                  {"write_tag_descriptor_date", 18},   {"write_final_assembly_number", 19},
                  {"write_transmitter_variable_assignments", 51}};
    for (const auto& w : writes) ok(w.name, w.number);

    const ParameterStore& store = meter->store();
    EXPECT_EQ(store.number("polling_address"), 15);
    EXPECT_EQ(store.number("final_assembly_number"), 16777215);
    EXPECT_EQ(store.number("date"), date_value(31, 12, 2155));
    EXPECT_EQ(store.get("message"), FieldValue(std::string(32, '@')));
    EXPECT_EQ(store.get("tag"), FieldValue(std::string("ZZZZZZZZ")));
    EXPECT_EQ(store.get("descriptor"), FieldValue(std::string("0123456789 ?_!.,")));
    for (const auto& [variable, value] : assignments) EXPECT_EQ(store.number(variable), value) << variable;
}

TEST_F(Link, StandardReadsFillTheHostsValues) {
    ParameterStore& store = meter->store();
    store.set("final_assembly_number", 16777215.0);
    store.set("hardware_revision", 31.0);
    store.set("physical_signaling_code", 7.0);
    store.set("message", std::string("THE QUICK BROWN FOX"));
    host.set_value("CURROUTPASSIGN", 2);  // the layouts of commands 1 to 3 follow the host's assignments
    host.set_value("secondary_variable_code", 5);
    host.set_value("tertiary_variable_code", 250);
    host.set_value("fourth_variable_code", 0);
    values.edit_text("tag", "FT-101");

    const struct {
        const char* name;
        int number;
    } reads[] = {{"read_unique_identifier", 0},
                 {"read_unique_identifier_with_tag", 11},
                 {"read_pv", 1},
                 {"read_pv_current_and_percent_range", 2},
                 {"read_dynamic_variables_and_pv_current", 3},
                 {"read_message", 12},
                 {"read_tag_descriptor_date", 13},
                 {"read_pv_sensor_info", 14},
                 {"read_pv_output_info", 15},
                 {"read_final_assembly_number", 16},
                 {"read_additional_transmitter_status", 48},
                 {"read_transmitter_variable_assignments", 50},
                 {"read_pv", 1}};
    for (const auto& r : reads) ok(r.name, r.number);

    // The device's own values, and the codes of the assignments the host chose.
    for (const char* variable :
         {"manufacturer_id", "device_type", "hardware_revision", "physical_signaling_code", "device_id",
          "final_assembly_number", "flow_sensor_serial_number", "private_label_distributor",
          "xmtr_specific_status_24", "date", "write_protect"})
        EXPECT_EQ(host.value(variable), store.number(variable)) << variable;
    const std::map<std::string, double> assigned = {
        {"CURROUTPASSIGN", 2}, {"secondary_variable_code", 5}, {"tertiary_variable_code", 250},
        {"units_code", 75},  // kg/h, the unit of the mass flow
        {"UPPERRANGEVALDUMMY", 36000}, {"MINIMUMSPANDUMMY", 360},  // the sensor's, which the meter does not keep
        {"response_code", 0}};
    for (const auto& [variable, value] : assigned) EXPECT_EQ(host.value(variable), value) << variable;
    EXPECT_EQ(host.value("MEASVARMASSFLOW"), static_cast<float>(store.number("MEASVARMASSFLOW")));
    EXPECT_NEAR(host.value("CURROUTPNOMINALCURR"), store.number("CURROUTPNOMINALCURR"), 0.1);  // read before the last request
    EXPECT_EQ(values.text("message"), "THE QUICK BROWN FOX");
    EXPECT_EQ(values.text("descriptor"), std::get<std::string>(store.get("descriptor")));
}

// Every parameter whose variable the module types comes back from the meter
// with the meter's value, and every one a host may write goes to the meter
// at the limits of its range (an enumeration: its lowest and highest defined
// value); the meter's wire type for it is the module's.
TEST_F(Link, ParametersRoundTripAtTheirLimits) {
    meter->store().set("HMISTATELOCKING", 3.0);  // administrator access: every writable parameter
    // Values the meter sets itself: measured, or the effect of the write.
    const std::vector<std::string_view> own = {"MEASVARMASSFLOW", "MEASVARVOLFLOW",      "MEASVARSTDVOLFLOW",
                                               "MEASVARDENSITY",  "MEASVARTEMPERATURE",  "TOTSUM1",
                                               "CURROUTPNOMINALCURR", "HMIACCESSCODE",   "TOTRST1",
                                               "TOTRST2",         "TOTALLRST",           "HMISTATELOCKING",
                                               "HMIACCESSCODECOUNTER", "PROCPARADENSITYADJ", "PROCPARARESTOREORIG",
                                               "PROCPARASTOREORIG", "SUPERVISIONRST"};
    int checked = 0;
    for (const ParameterDef& p : parameters()) {
        std::string name(p.item.name);
        SCOPED_TRACE(name);
        auto shape = types->of(name);
        if (!shape) continue;  // the module does not describe this variable yet
        EXPECT_EQ(shape->type_code, p.item.shape.type_code);
        EXPECT_EQ(field_width({*shape}, nullptr), field_width({p.item.shape}, nullptr));
        if (std::find(own.begin(), own.end(), name) != own.end()) continue;

        std::string index_variable = p.family == 2 ? "varIdx21" : "varIdx1" + std::to_string(p.sub_index);
        host.set_value(index_variable, p.index);
        bool text = p.item.shape.type_code == kAscii;
        auto type = p.item.shape.type_code;
        std::span<const int> defined = defined_values(name);
        for (bool upper : {false, true}) {
            double limit = type == kFloat     ? (upper ? std::min<double>(p.item.max, FLT_MAX) : std::max<double>(p.item.min, -FLT_MAX))
                           : type == kInteger ? (upper ? 127 : -128)
                           : !defined.empty() ? (upper ? defined.back() : defined.front())
                                              : (upper ? std::min(p.item.max, 255.0) : std::max(p.item.min, 0.0));
            std::string limit_text(upper ? static_cast<std::size_t>(p.item.shape.size) : 0, 'Z');
            SCOPED_TRACE(upper ? "upper limit" : "lower limit");
            if (p.sub_index == 1 && write_access(name) != WriteAccess::Never) {
                if (text) {
                    values.edit_text(name, limit_text);
                } else {
                    host.set_value(name, limit);
                }
                // The meter may hold the parameter to narrower limits of its own.
                SendResult written =
                    send(p.family == 2 ? "write_member_of_array_2" : "write_member_of_array", p.family == 2 ? 177 : 175);
                ASSERT_EQ(written.status, 0);
                EXPECT_THAT(*written.response_code, AnyOf(0, response::kTooHigh, response::kTooLow));
                if (written.response_code == 0) {
                    EXPECT_EQ(meter->store().get(name), text ? FieldValue(limit_text)
                                                             : FieldValue(static_cast<double>(static_cast<float>(limit))));
                }
            }
            if (text) {
                values.edit_text(name, "?");
            } else {
                host.set_value(name, 1);
            }
            ok(p.family == 2 ? "read_member_of_array_2" : "read_member_of_array", p.family == 2 ? 176 : 174,
               p.family == 2 ? 1 : p.sub_index);
            if (text) {
                EXPECT_EQ(values.text(name), std::get<std::string>(meter->store().get(name)));
            } else {
                EXPECT_EQ(host.value(name), static_cast<float>(meter->store().number(name)));  // as the wire carries it
            }
            EXPECT_EQ(host.value(index_variable), p.index);
            EXPECT_EQ(host.value("varSubIdx"), p.sub_index);
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
    RecordProperty("parameters_round_trip", checked);
}

TEST_F(Link, FixedTransactionsReadTheLockingStateAndCustomerCode) {
    ok("read_member_of_array", 174, 5);
    ok("read_member_of_array", 174, 6);
    EXPECT_EQ(host.value("HMISTATELOCKING_Backup"), 0);
    EXPECT_EQ(host.value("HMIPRIVATECODE_Backup"), kDefaultCustomerCode);
}

TEST_F(Link, AWriteWhileLockedGetsSevenAndChangesNothing) {
    host.set_value("varIdx11", 1638);
    host.set_value("HMIDAMPING", 50);
    host.set_value("varSubIdx", 99);
    double before = meter->store().number("HMIDAMPING");
    SendResult result = send("write_member_of_array", 175);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.response_code, response::kWriteProtected);
    EXPECT_EQ(host.value("response_code"), response::kWriteProtected);
    EXPECT_EQ(meter->store().number("HMIDAMPING"), before);
    EXPECT_EQ(host.value("HMIDAMPING"), 50) << "the host keeps its value";
    EXPECT_EQ(host.value("varSubIdx"), 99) << "an error reply fills only the status";

    // The customer code opens the lock.
    host.set_value("varIdx11", 1646);
    host.set_value("HMIACCESSCODE", kDefaultCustomerCode);
    ok("write_member_of_array", 175);
    host.set_value("varIdx11", 1648);
    ok("read_member_of_array", 174, 1);
    EXPECT_EQ(host.value("HMISTATELOCKING"), 1);
}

TEST_F(Link, RepliesThatDoNotFitTheLayoutChangeNothing) {
    // A device whose replies carry one data byte too few.
    InProcess short_replies([this](std::span<const std::uint8_t> request) -> std::optional<Bytes> {
        Frame reply = decode_frame(*meter->answer(request));
        reply.data.pop_back();
        return encode_frame(reply);
    });
    FrameLink misled(short_replies, *types, values);
    misled.address(meter->address());
    host.set_value("varIdx11", 1636);
    host.set_value("response_code", 99);
    host.set_value("varSubIdx", 99);
    HostExchange exchange(host, "read_member_of_array");
    SendResult result = misled.send(exchange, 174, 1);
    EXPECT_EQ(result.status, qx::kernel::kNoAnswer);
    EXPECT_NE(misled.last_error().find("data bytes"), std::string::npos) << misled.last_error();
    EXPECT_EQ(host.value("response_code"), 99);
    EXPECT_EQ(host.value("varSubIdx"), 99);

    HostExchange none(host, "");
    EXPECT_EQ(link->send(none, 9, std::nullopt).status, qx::kernel::kNoAnswer);
    EXPECT_NE(link->last_error().find("no registered command"), std::string::npos);

    // An index that selects no parameter leaves the value field unresolved.
    host.set_value("varIdx11", 2);
    HostExchange unresolved(host, "write_member_of_array");
    EXPECT_EQ(link->send(unresolved, 175, std::nullopt).status, qx::kernel::kNoAnswer);
    EXPECT_NE(link->last_error().find("references no variable"), std::string::npos) << link->last_error();
}

}  // namespace
