// Device sessions against a scripted device: which command reads and writes
// each kind of variable, and the exact order of what connect, read, upload
// and write send and run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "session/device_session.h"
#include "tests/other_access_codes.h"

namespace qx::session {
void PrintTo(const Route& route, std::ostream* out) {
    *out << route.command << "/" << (route.transaction ? std::to_string(*route.transaction) : "-");
    for (const auto& [index, value] : route.index_values) *out << " " << index << "=" << value;
}
}  // namespace qx::session

namespace {

using qx::session::DeviceError;
using qx::session::DeviceSession;
using qx::session::Route;
using qx::kernel::ScriptedDevice;
using Reply = ScriptedDevice::Reply;
using Lines = std::vector<std::string>;

// A device that never answers.
class SilentDevice final : public qx::kernel::DeviceLink {
public:
    qx::kernel::SendResult send(qx::kernel::DeviceExchange&, int, std::optional<int>) override {
        return {qx::kernel::kNoAnswer, std::nullopt, 0, false};
    }
};

class Session : public ::testing::Test {
protected:
    void SetUp() override { host.register_all(); }

    DeviceSession& session() {
        if (!session_) session_ = std::make_unique<DeviceSession>(host, device);
        return *session_;
    }
    // Each request as "command[/transaction] field field ...".
    Lines requests() const {
        Lines lines;
        for (const auto& request : device->requests()) {
            std::string line = std::to_string(request.command);
            if (request.transaction) {
                line += "/";
                line += std::to_string(*request.transaction);
            }
            for (const auto& field : request.fields) {
                line += " ";
                line += field;
            }
            lines.push_back(line);
        }
        return lines;
    }

    qx::kernel::Host host;
    std::shared_ptr<ScriptedDevice> device = std::make_shared<ScriptedDevice>();

private:
    std::unique_ptr<DeviceSession> session_;
};

// ---------------------------------------------------------------------------
// Routes

TEST_F(Session, RoutesFollowTheLayoutsTheIndexArraysAndTheOperations) {
    const struct {
        const char* variable;
        std::optional<Route> read, write;
    } cases[] = {
        // Parameters by index, even where a standard command carries them too.
        {"CURROUTPASSIGN", Route{174, 1, {{"varIdx11", 2916}}}, Route{175, std::nullopt, {{"varIdx11", 2916}}}},
        {"HMIACCESSCODE", Route{174, 1, {{"varIdx11", 1646}}}, Route{175, std::nullopt, {{"varIdx11", 1646}}}},
        {"HWBLOCKTABLEENTRY2", Route{174, 2, {{"varIdx12", 2}}}, std::nullopt},
        {"HWBLOCKTABLEENTRY4", Route{174, 4, {{"varIdx14", 2}}}, std::nullopt},
        {"AMPCORIOLISPARACALFACTOR", Route{176, std::nullopt, {{"varIdx21", 11111}}},
         Route{177, std::nullopt, {{"varIdx21", 11111}}}},
        // Fixed transactions and standard commands.
        {"HMISTATELOCKING_Backup", Route{174, 5, {}}, std::nullopt},
        {"HMIPRIVATECODE_Backup", Route{174, 6, {}}, std::nullopt},
        {"manufacturer_id", Route{0, std::nullopt, {}}, std::nullopt},
        {"device_status", Route{0, std::nullopt, {}}, std::nullopt},
        {"tag", Route{13, std::nullopt, {}}, Route{18, std::nullopt, {}}},
        {"message", Route{12, std::nullopt, {}}, Route{17, std::nullopt, {}}},
        {"secondary_variable_code", Route{50, std::nullopt, {}}, Route{51, std::nullopt, {}}},
        {"write_protect", Route{15, std::nullopt, {}}, std::nullopt},
        {"polling_address", std::nullopt, Route{6, std::nullopt, {}}},
        // Echoes and host-only values travel with no command of their own.
        {"varIdx11", std::nullopt, std::nullopt},
        {"varSubIdx", std::nullopt, std::nullopt},
        {"online_status", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(session().read_route(c.variable), c.read) << c.variable;
        EXPECT_EQ(session().write_route(c.variable), c.write) << c.variable;
    }
    EXPECT_THROW(session().read_route("NOSUCHVARIABLE"), std::invalid_argument);
    EXPECT_THROW(session().write_route("curroutpassign"), std::invalid_argument);
}

TEST_F(Session, RoutesThroughTheDynamicVariablesFollowTheAssignmentsNow) {
    EXPECT_EQ(session().read_route("units_code"), std::nullopt);  // the primary variable is off
    host.set_value("CURROUTPASSIGN", 2);
    EXPECT_EQ(session().read_route("units_code"), (Route{1, std::nullopt, {}}));
    EXPECT_EQ(session().read_route("flow_percent_range"), (Route{2, std::nullopt, {}}));
}

// ---------------------------------------------------------------------------
// Connect and read

TEST_F(Session, ConnectReadsTheIdentityThenRunsThePostReadActionsInWireOrder) {
    device->push(Reply{0, {{"manufacturer_id", 55}, {"device_status", 0}}});
    auto exchanged = session().connect();
    ASSERT_EQ(exchanged.sent.size(), 1u);
    EXPECT_EQ(exchanged.sent[0].command, 0);
    EXPECT_EQ(exchanged.sent[0].result.response_code, 0);
    EXPECT_EQ(exchanged.methods_run, (Lines{"header_status_update", "update_online_status"}));
    EXPECT_EQ(host.value("manufacturer_id"), 55);
    EXPECT_EQ(host.value("online_status"), 1);
}

TEST_F(Session, ConnectFailsWhenTheDeviceDoesNotAnswerOrAnswersWithAnError) {
    DeviceSession silent(host, std::make_shared<SilentDevice>());
    EXPECT_THROW(silent.connect(), DeviceError);
    EXPECT_EQ(host.value("online_status"), 0);

    device->push(Reply{16, {}});  // access restricted
    EXPECT_THROW(session().connect(), DeviceError);
    EXPECT_EQ(host.value("online_status"), 0);
}

// Every reply holds device_status, whose post-read action keeps the header
// status in step.
TEST_F(Session, ReadSetsTheIndexThenStoresTheReplyAndRunsPostReadActions) {
    device->push(Reply{0, {{"HMIHUNDREDPERCENTMASSFLOW", 1234.5}}});
    auto exchanged = session().read("HMIHUNDREDPERCENTMASSFLOW");
    EXPECT_EQ(requests(), (Lines{"174/1 varIdx11=1693 1"}));
    EXPECT_EQ(host.value("HMIHUNDREDPERCENTMASSFLOW"), 1234.5);
    EXPECT_EQ(exchanged.methods_run, (Lines{"header_status_update", "post_read_HMIHUNDREDPERCENTMASSFLOW"}));
    EXPECT_EQ(host.value("HMIHUNDREDPERCENTMASSFLOW_LOCAL"), 1234.5);
}

TEST_F(Session, ReadFailsClearlyAndChangesNothing) {
    host.set_value("CURROUTPASSIGN", 5);
    device->push(Reply{2, {}});  // invalid selection
    try {
        session().read("CURROUTPASSIGN");
        FAIL() << "an error code was taken for a value";
    } catch (const DeviceError& e) {
        EXPECT_NE(std::string(e.what()).find("CURROUTPASSIGN"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("response code 2 (Invalid selection)"), std::string::npos) << e.what();
    }
    EXPECT_EQ(host.value("CURROUTPASSIGN"), 5);
    EXPECT_THROW(session().read("online_status"), DeviceError);  // no command reads it
    EXPECT_THROW(session().read("NOSUCHVARIABLE"), std::invalid_argument);
    DeviceSession silent(host, std::make_shared<SilentDevice>());
    EXPECT_THROW(silent.read("CURROUTPASSIGN"), DeviceError);
    EXPECT_EQ(host.value("CURROUTPASSIGN"), 5);
}

}  // namespace

// ---------------------------------------------------------------------------
// Upload and write

// The current-output parameters are valid only while the output is
// assigned: in the current-output menu that lists the assignment (the
// offline twin) the first walk finds the assignment alone, and its value
// read from the device opens the rest of the menu to the second walk.
TEST_F(Session, UploadWalksTheMenuAgainUntilNothingNewTurnsValid) {
    device->push(Reply{0, {{"CURROUTPASSIGN", 2}}});
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    auto exchanged = session().upload("currOutpBlock7_Menu_OFFLINE", [&](std::size_t done, std::size_t total) {
        progress.emplace_back(done, total);
    });
    Lines sent = requests();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "174/1 varIdx11=2916 1");
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "174/1 varIdx11=2916 1"), 1) << "each variable once";
    EXPECT_GT(sent.size(), 1u);
    ASSERT_EQ(progress.size(), sent.size());
    EXPECT_EQ(progress.front(), (std::pair<std::size_t, std::size_t>{1, 1}));
    EXPECT_EQ(progress.back(), (std::pair<std::size_t, std::size_t>{sent.size(), sent.size()}));
    EXPECT_EQ(exchanged.sent.size(), sent.size());
    EXPECT_THROW(session().upload("currOutpBlock7_menu"), std::invalid_argument);
}

// The phases of a write in order: edit actions, the write command, write
// actions, then the re-reads; each command's request carries its values.
TEST_F(Session, WriteRunsItsPhasesInOrder) {
    const struct {
        const char* variable;
        double value;
        Lines requests, methods, reread;
    } cases[] = {
        {"HMIACCESSCODE", 2501,
         {"175 varIdx11=1646 1 dummy_unit=0 HMIACCESSCODE=2501", "174/1 varIdx11=1648 1", "174/1 varIdx11=1716 1",
          "174/1 varIdx11=1646 1"},
         {"update_access_offline", "rd_HMISTATELOCKING", "rd_HMIACCESSCODECOUNTER", "rd_HMIACCESSCODE"},
         {}},
        {"SUPERVISIONASSIGNSYSERROR", 20,
         {"175 varIdx11=9830 1 dummy_unit=0 SUPERVISIONASSIGNSYSERROR=20", "174/1 varIdx11=9831 1"},
         {"IsPulseFreqAssign", "header_status_update"},
         {"SUPERVISIONCATEGORYSYSERROR"}},
        {"HMIDAMPING", 10, {"175 varIdx11=1638 1 dummy_unit=0 HMIDAMPING=10"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        device = std::make_shared<ScriptedDevice>();
        DeviceSession session(host, device);
        std::vector<int> observed;
        session.on_send([&](const qx::session::Sent& sent) { observed.push_back(sent.command); });
        auto outcome = session.write(c.variable, c.value);
        EXPECT_EQ(outcome.response_code, 0);
        EXPECT_EQ(outcome.response_text.substr(0, 20), "No specific error|fr");
        EXPECT_EQ(requests(), c.requests);
        EXPECT_EQ(outcome.exchanged.methods_run, c.methods);
        EXPECT_EQ(outcome.reread, c.reread);
        EXPECT_EQ(host.value(c.variable), c.value);
        ASSERT_EQ(observed.size(), outcome.exchanged.sent.size());
        for (std::size_t i = 0; i < observed.size(); ++i) EXPECT_EQ(observed[i], outcome.exchanged.sent[i].command);
    }
}

// The edit rules take these values only while the access is open.
constexpr double kCustomerAccess = 1;

TEST_F(Session, ARejectedWriteReadsTheDevicesValueBack) {
    host.set_value("HMISTATELOCKING", kCustomerAccess);
    host.set_value("HMIDAMPING", 3);
    device->push(Reply{7, {}});
    device->push(Reply{0, {{"HMIDAMPING", 4}}});
    auto outcome = session().write("HMIDAMPING", 10);
    EXPECT_EQ(outcome.response_code, 7);
    EXPECT_EQ(outcome.response_text.substr(0, 22), "In write protect mode|");
    EXPECT_EQ(requests(), (Lines{"175 varIdx11=1638 1 dummy_unit=0 HMIDAMPING=10", "174/1 varIdx11=1638 1"}));
    EXPECT_EQ(host.value("HMIDAMPING"), 4);
    EXPECT_TRUE(outcome.reread.empty());
}

TEST_F(Session, AWriteTheDeviceDoesNotAnswerKeepsTheOldValue) {
    host.set_value("HMISTATELOCKING", kCustomerAccess);
    host.set_value("HMIDAMPING", 3);
    DeviceSession silent(host, std::make_shared<SilentDevice>());
    auto outcome = silent.write("HMIDAMPING", 10);
    EXPECT_EQ(outcome.response_code, std::nullopt);
    ASSERT_EQ(outcome.exchanged.sent.size(), 1u);
    EXPECT_EQ(outcome.exchanged.sent[0].result.status, qx::kernel::kNoAnswer);
    EXPECT_EQ(host.value("HMIDAMPING"), 3);
}

// SetOpMode, the post-edit action of the first display line, aborted at its
// first read: nothing is written and the host shows the device's value.
TEST_F(Session, AnAbortedEditActionStopsTheWrite) {
    host.set_value("HMISTATELOCKING", kCustomerAccess);
    host.set_value("HMIASSIGNLINE", 1);
    host.inject_aborts(1);
    device->push(Reply{0, {}});
    device->push(Reply{0, {{"HMIASSIGNLINE", 35}}});
    auto outcome = session().write("HMIASSIGNLINE", 3);
    EXPECT_EQ(outcome.response_code, std::nullopt);
    EXPECT_EQ(outcome.exchanged.methods_run, (Lines{"SetOpMode", "header_status_update"}));
    EXPECT_EQ(requests(), (Lines{"174/1 varIdx11=1667 1", "174/1 varIdx11=1666 1"}));
    EXPECT_EQ(host.value("HMIASSIGNLINE"), 35);
}

// The offline access check takes the customer code: the host's access level
// opens, the entered code is cleared, the device sees nothing.
TEST_F(Session, AVariableLocalToTheHostIsOnlyEdited) {
    const int private_code = qx::test::other_access_code(0);
    host.set_value("HMIPRIVATECODE", private_code);
    auto outcome = session().write("HMIACCESSCODE_LOCAL", private_code);
    EXPECT_EQ(outcome.response_code, std::nullopt);
    EXPECT_EQ(outcome.exchanged.methods_run, (Lines{"update_access_offline"}));
    EXPECT_EQ(requests(), Lines{});
    EXPECT_EQ(host.value("HMISTATELOCKING"), 1);
    EXPECT_EQ(host.value("HMIACCESSCODE_LOCAL"), 0);
    // Read only: refused before anything is sent.
    EXPECT_THROW(session().write("manufacturer_id", 1), qx::session::EditRefused);
    EXPECT_EQ(requests(), Lines{});
    EXPECT_THROW(session().write("NOSUCHVARIABLE", 1), std::invalid_argument);
    EXPECT_THROW(session().run("NoSuchMethod"), std::invalid_argument);
}
