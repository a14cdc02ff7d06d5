// The reference host and the simulated meter end to end: every flow goes
// through the layouts the module computes, real HART frames and the meter's
// own parameter store, and the tests look at what the device holds after.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "device/access_codes.h"
#include "hart/transport.h"
#include "device/meter.h"
#include "session/frame_link.h"
#include "session/device_session.h"

namespace {

using namespace qx::device;
using namespace qx::hart;
using namespace qx::session;
using qx::kernel::ScriptedUserInterface;
using Lines = std::vector<std::string>;

constexpr LONG kDynamicClass = 9;

// A value as a single-precision float field carries it.
double on_the_wire(double value) { return static_cast<float>(value); }

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        host.register_all();
        host.set_user_interface(user);
        types.emplace(host);
        link = std::make_shared<FrameLink>(transport, *types, values);
        session = std::make_unique<DeviceSession>(host, link);
        session->connect([&] { link->address(meter->address()); });
        // The edit rules judge from the device's values, not the host's defaults.
        session->read_on_demand();
    }

    // Opens the device with the customer code it is delivered with.
    void unlock() {
        auto outcome = session->write("HMIACCESSCODE", kDefaultCustomerCode);
        ASSERT_EQ(outcome.response_code, 0);
        ASSERT_EQ(meter->store().number("HMISTATELOCKING"), 1);
    }
    double device(std::string_view name) const { return meter->store().number(name); }
    bool dynamic(const std::string& variable) {
        const auto& flags = host.variable(variable).class_flags;
        return flags && std::find(flags->begin(), flags->end(), kDynamicClass) != flags->end();
    }
    // The parameters whose value in the device differs from `before`, but for
    // the measured values and totals, which move on by themselves.
    Lines changed_parameters(const ParameterStore& before) {
        Lines changed;
        for (const ParameterDef& parameter : parameters()) {
            std::string name(parameter.item.name);
            if (meter->store().get(name) != before.get(name) && !dynamic(name)) changed.push_back(name);
        }
        return changed;
    }

    qx::kernel::Host host;
    std::shared_ptr<Meter> meter = std::make_shared<Meter>(ParameterStore{}, [] { return 0.0; });
    Values values{host};
    InProcess transport{[meter = meter](std::span<const std::uint8_t> request) { return meter->answer(request); }};
    std::optional<WireTypes> types;
    std::shared_ptr<FrameLink> link;
    std::shared_ptr<ScriptedUserInterface> user = std::make_shared<ScriptedUserInterface>();
    std::unique_ptr<DeviceSession> session;
};

TEST_F(EndToEnd, ConnectTakesTheDevicesIdentity) {
    EXPECT_EQ(host.value("manufacturer_id"), device("manufacturer_id"));
    EXPECT_EQ(host.value("device_id"), device("device_id"));
    EXPECT_EQ(host.value("online_status"), 1);
}

// After an upload of the complete upload list at service access, every
// valid item of it that the device stores holds the device's value in the
// host; the measured values and totals move on between two requests and are
// left out.
TEST_F(EndToEnd, AnUploadEqualsTheDevicesStoreForEveryParameter) {
    ASSERT_EQ(session->write("HMIACCESSCODE", kServiceAccessCode).response_code, 0);
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    session->upload("UploadMenuDTM", [&](std::size_t done, std::size_t total) { progress.emplace_back(done, total); });
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().first, progress.back().second);

    std::size_t compared = 0;
    for (const auto& entry : host.menu("UploadMenuDTM").entries) {
        const std::string& name = entry.ref->name;
        const ItemDef* item = ParameterStore::item(name);
        if (!item || host.variable(name).valid == false || dynamic(name)) continue;
        ++compared;
        const FieldValue& stored = meter->store().get(name);
        if (const auto* text = std::get_if<std::string>(&stored))
            EXPECT_EQ(values.text(name), *text) << name;
        else if (item->shape.type_code == kFloat)
            EXPECT_EQ(host.value(name), on_the_wire(std::get<double>(stored))) << name;
        else
            EXPECT_EQ(host.value(name), std::get<double>(stored)) << name;
    }
    EXPECT_GT(compared, 50u);  // a good part of the list, not a few stragglers
}

// The trim is offered at service access only.
TEST_F(EndToEnd, CurrentOutputTrimWithSelectionOneLeavesTheEnteredValueInTheDevice) {
    ASSERT_EQ(session->write("HMIACCESSCODE", kServiceAccessCode).response_code, 0);
    user->push(ScriptedUserInterface::accept());     // loop out of automatic control
    user->push(ScriptedUserInterface::accept());     // connect the reference meter
    user->push(ScriptedUserInterface::enter(4.02));  // the meter's value
    auto outcome = session->write("CURROUTPADJSEL", 1);
    EXPECT_EQ(outcome.response_code, 0);
    // The edit's actions, then the post-read actions of what they read.
    const Lines& run = outcome.exchanged.methods_run;
    ASSERT_GE(run.size(), 2u);
    EXPECT_EQ(Lines(run.begin(), run.begin() + 2), (Lines{"send_CURROUTPADJSEL", "TrimmCurrOutp1"}));
    EXPECT_EQ(device("CURROUTPADJSEL"), 1);
    EXPECT_EQ(device("CURROUTPADJVAL"), on_the_wire(4.02));
}

TEST_F(EndToEnd, OperatingModeLineThreeAssignsBothTotalizersToVolume) {
    unlock();
    auto outcome = session->write("HMIASSIGNLINE", 3);
    EXPECT_EQ(outcome.response_code, 0);
    EXPECT_EQ(device("HMIASSIGNLINE"), 3);
    EXPECT_EQ(device("TOTASSIGN1"), 2);
    EXPECT_EQ(device("TOTASSIGN2"), 2);
    EXPECT_EQ(device("CURROUTPASSIGN"), 5);
}

// The post-edit actions of a system unit read the unit from the device
// before the host sends the edit; the user's new unit must still be what is
// written and what the totalizers take over.
TEST_F(EndToEnd, ASystemUnitEditSurvivesTheDeviceReadsOfItsActions) {
    unlock();
    auto outcome = session->write("SYSUNITMASS", 2);
    EXPECT_EQ(outcome.response_code, 0);
    EXPECT_EQ(device("SYSUNITMASS"), 2);
    EXPECT_EQ(host.value("SYSUNITMASS"), 2);
    EXPECT_EQ(device("TOTUNITMASS1"), 2);
    EXPECT_EQ(device("TOTUNITMASS2"), 2);
}

TEST_F(EndToEnd, TheDownloadMethodsRestoreTheDevicesLockState) {
    for (double state : {0.0, 1.0, 2.0}) {
        meter->store().set("HMISTATELOCKING", state);
        for (const char* method : {"__QKR__init_download", "__QKR__pre_download"}) session->run(method);
        EXPECT_EQ(device("HMISTATELOCKING"), 1) << "open for the download after state " << state;
        EXPECT_EQ(host.value("is_download_active"), 1);
        EXPECT_EQ(session->write("TOTASSIGN2", 3).response_code, 0);
        session->run("__QKR__post_download");
        EXPECT_EQ(device("HMISTATELOCKING"), state);
        EXPECT_EQ(host.value("HMISTATELOCKING"), state);
        EXPECT_EQ(host.value("is_download_active"), 0);
    }
}

// Every value of the relation is valid with these assignments (density on
// the outputs, mass flow for the low-flow cut-off and the simulation).
TEST_F(EndToEnd, WritingASystemUnitReadsItsRefreshRelationAgain) {
    for (const char* assignment : {"CURROUTPASSIGN", "FREQOUTPASSIGN", "STATERELOUTPASSIGN"})
        meter->store().set(assignment, 7.0);
    for (const char* assignment : {"PROCPARAASSIGNLOWFLOW", "SUPERVISIONSIMMEASVAR"}) meter->store().set(assignment, 1.0);
    session->upload("UploadMenuDTM");
    unlock();
    auto relation = host.refresh_relation("SYSUNITMASSFLOW_Refresh");
    auto outcome = session->write("SYSUNITMASSFLOW", 5);
    EXPECT_EQ(outcome.response_code, 0);
    EXPECT_EQ(device("SYSUNITMASSFLOW"), 5);
    EXPECT_EQ(outcome.reread, relation.refresh);
    // The re-reads are the last sends, in the relation's order.
    const auto& sent = outcome.exchanged.sent;
    ASSERT_GE(sent.size(), relation.refresh.size());
    for (std::size_t i = 0; i < relation.refresh.size(); ++i)
        EXPECT_EQ(sent[sent.size() - relation.refresh.size() + i].command, 174) << relation.refresh[i];
    for (const auto& name : relation.refresh) EXPECT_EQ(host.value(name), on_the_wire(device(name))) << name;
}

TEST_F(EndToEnd, AWriteWhileLockedIsRefusedAndChangesNothing) {
    ParameterStore before = meter->store();
    EXPECT_THROW(session->write("SYSUNITMASSFLOW", 5), qx::session::EditRefused);
    EXPECT_EQ(changed_parameters(before), Lines{});
}

}  // namespace
