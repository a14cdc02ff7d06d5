// The edit rules of the session: every writable variable of the meter, at
// its defaults and service access, takes the values its attributes allow and
// refuses the others before anything is sent.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "device/parameter_store.h"
#include "host/variables.h"
#include "session/device_session.h"
#include "session/edit_checks.h"
#include "session/presentation.h"

namespace {

using qx::host::TypeCode;
using qx::kernel::ScriptedDevice;
using qx::kernel::VariableSnapshot;
using qx::session::DeviceSession;
using qx::session::EditRefused;
using qx::session::ParsedValue;

constexpr double kServiceAccess = 2;

class EditChecks : public ::testing::Test {
protected:
    void SetUp() override {
        host.register_all();
        session = std::make_unique<DeviceSession>(host, device);
        defaults();
    }

    // The meter's defaults in the host, at service access.
    void defaults() {
        qx::device::ParameterStore store;
        for (const auto* item : qx::device::ParameterStore::items())
            if (!qx::device::is_text(*item) && registered(item->name)) host.set_value(item->name, store.number(item->name));
        host.set_value(qx::session::kAccessLevelVariable, kServiceAccess);
    }
    bool registered(std::string_view name) const {
        static const auto names = host.names(qx::host::ItemKind::Variable);
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // The refusal's message, "" when the rules take the value.
    std::string refusal(const std::string& variable, const ParsedValue& value) {
        try {
            session->check_edit(variable, value);
            return "";
        } catch (const EditRefused& e) {
            return e.what();
        }
    }

    qx::kernel::Host host;
    std::shared_ptr<ScriptedDevice> device = std::make_shared<ScriptedDevice>();
    std::unique_ptr<DeviceSession> session;
};

TypeCode code_of(const VariableSnapshot& v) { return static_cast<TypeCode>(v.type->code.value_or(0)); }

// The nearest value beyond a limit that the type can still carry.
double beyond(const VariableSnapshot& v, double limit, int direction) {
    if (code_of(v) != TypeCode::Float) return limit + direction;
    return std::nextafter(static_cast<float>(limit), direction * INFINITY);
}

TEST_F(EditChecks, EveryWritableVariableTakesWhatItsAttributesAllowAndRefusesTheRestBeforeSending) {
    int refused = 0, written = 0;
    for (const std::string& name : host.names(qx::host::ItemKind::Variable)) {
        defaults();
        VariableSnapshot v = host.variable(name);
        bool writable = !v.handling || v.handling->write != false;
        if (!writable || v.valid == false || !v.type || session->kept_in_host(name) || !session->write_route(name))
            continue;
        TypeCode code = code_of(v);
        const auto& type = *v.type;

        // Refused: nothing sent, the value as it was.
        std::vector<ParsedValue> wrong;
        if (code == TypeCode::Float || code == TypeCode::Integer || code == TypeCode::Unsigned) {
            if (type.min) wrong.push_back({std::nullopt, beyond(v, *type.min, -1)});
            if (type.max) wrong.push_back({std::nullopt, beyond(v, *type.max, +1)});
        } else if (code == TypeCode::Enumerated) {
            double missing = 0;
            while (std::any_of(type.entries.begin(), type.entries.end(),
                               [&](const auto& e) { return e.value && *e.value == missing; }))
                ++missing;
            wrong.push_back({std::nullopt, missing});
        } else if (code == TypeCode::Ascii || code == TypeCode::PackedAscii) {
            wrong.push_back({std::string(static_cast<std::size_t>(type.size.value_or(0)) + 1, 'A'), 0});
            wrong.push_back({std::string(code == TypeCode::PackedAscii ? "a~" : "a\x01"), 0});
        } else if (code == TypeCode::Date) {
            wrong.push_back({std::nullopt, 30 * 65536 + 2 * 256 + 127});  // 2027-02-30
        }
        for (const ParsedValue& value : wrong) {
            double before = host.value(name);
            std::size_t sent = device->requests().size();
            EXPECT_NE(refusal(name, value), "") << name << " took " << value.number << " " << value.text.value_or("");
            if (!value.text) {
                EXPECT_THROW(session->write(name, value.number), EditRefused) << name;
            }
            EXPECT_EQ(device->requests().size(), sent) << name << ": sent after a refusal";
            EXPECT_EQ(host.value(name), before) << name;
            ++refused;
        }

        // Accepted: each limit, every offered entry; the write command goes out.
        std::vector<double> right;
        if (code == TypeCode::Float || code == TypeCode::Integer || code == TypeCode::Unsigned) {
            if (type.min) right.push_back(*type.min);
            if (type.max) right.push_back(*type.max);
        } else if (code == TypeCode::Enumerated) {
            for (const auto& entry : type.entries)
                if (entry.value) right.push_back(*entry.value);
        }
        auto route = session->write_route(name);
        for (double value : right) {
            defaults();
            EXPECT_EQ(refusal(name, {std::nullopt, value}), "") << name << " = " << value;
            std::size_t sent = device->requests().size();
            session->write(name, value);
            const auto& requests = device->requests();
            EXPECT_TRUE(std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(sent), requests.end(),
                                    [&](const auto& r) { return r.command == route->command; }))
                << name << " = " << value << " was not written";
            ++written;
        }
    }
    // The walk reached the meter's parameters, not a handful.
    EXPECT_GT(refused, 100);
    EXPECT_GT(written, 200);
}

TEST_F(EditChecks, EachRuleNamesItselfAndWhatIsAllowed) {
    const struct {
        double access;
        const char* variable;
        ParsedValue value;
        const char* message;  // "" when taken
    } cases[] = {
        {0, "SYSUNITMASS", {std::nullopt, 2},
         "SYSUNITMASS: handling: not writable now; the device is locked: enter the access code first "
         "(write HMIACCESSCODE=CODE)"},
        {0, "VERSIONINFODEVICESW", {std::string("HACK"), 0}, "VERSIONINFODEVICESW: handling: not writable now; "},
        {2, "MEASVARMASSFLOW", {std::nullopt, 5}, "MEASVARMASSFLOW: handling: not writable now"},
        {2, "SYSPARAFLOWDAMPING", {std::nullopt, 250}, "SYSPARAFLOWDAMPING: limits: 250 s is outside 0 to 100 s"},
        {2, "SYSPARAFLOWDAMPING", {std::nullopt, 100}, ""},
        {2, "HMIASSIGNLINE", {std::nullopt, 2},
         "HMIASSIGNLINE: enumeration: 2 is not offered now; offered: 1 MASS FLOW, 3 VOLUME FLOW"},
        {2, "tag", {std::string("FT-1011X9"), 0}, "tag: text: 'FT-1011X9' has 9 characters, at most 8"},
        {2, "tag", {std::string("ft-101"), 0}, ""},
        {2, "tag", {std::string("FT{101"), 0}, "tag: text: '{' is no packed-ASCII character"},
        {2, "date", {std::nullopt, 29 * 65536 + 2 * 256 + 124}, ""},  // 2024-02-29
        {2, "date", {std::nullopt, 29 * 65536 + 2 * 256 + 125}, "date: date: 2025-02-29 is no calendar date"},
        {2, "polling_address", {std::nullopt, 16}, "polling_address: limits: 16 is outside the range up to 15"},
    };
    for (const auto& c : cases) {
        host.set_value(qx::session::kAccessLevelVariable, c.access);
        std::string message = refusal(c.variable, c.value);
        if (std::string(c.message).empty()) {
            EXPECT_EQ(message, "") << c.variable;
        } else {
            EXPECT_TRUE(message.starts_with(c.message)) << c.variable << ": " << message;
        }
    }
    EXPECT_TRUE(device->requests().empty());
}

}  // namespace
