// The frames a task needs, and no more: a connection reads each value from
// the device once, when it is first needed, and one reply serves every
// variable it carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "device/meter.h"
#include "hart/transport.h"
#include "host/variables.h"
#include "session/connection.h"
#include "session/menu_tree.h"

namespace {

using qx::device::Meter;
using qx::device::ParameterStore;
using qx::session::Connection;
using qx::session::ValueStatus;
using Bytes = std::vector<std::uint8_t>;

// The meter in this process, keeping every request it was sent.
class CountingTransport final : public qx::hart::Transport {
public:
    explicit CountingTransport(Meter& meter) : meter_(meter) {}
    qx::hart::Exchanged exchange(std::span<const std::uint8_t> request) override {
        requests.emplace_back(request.begin(), request.end());
        auto reply = meter_.answer(request);
        return reply ? qx::hart::Exchanged::replied(std::move(*reply)) : qx::hart::Exchanged::timed_out();
    }
    std::vector<Bytes> requests;

private:
    Meter& meter_;
};

class Frames : public ::testing::Test {
protected:
    void SetUp() override {
        meter.store().set("HMISTATELOCKING", 1.0);  // customer access: plain parameters can be written
        connection.open(transport, {});
        connected = transport.requests.size();
    }
    // The requests since the connection was made.
    std::size_t sent() const { return transport.requests.size() - connected; }

    Meter meter{ParameterStore{}, [] { return 0.0; }};
    CountingTransport transport{meter};
    Connection connection;
    std::size_t connected = 0;
};

// The goals of a fresh connection, command 0 included.
TEST_F(Frames, ConnectingIsCommandZeroAlone) { EXPECT_EQ(connected, 1u); }

TEST_F(Frames, AReadSendsWhatTheValueAndItsPresentationNeed) {
    const char* parameters[] = {"HMIDAMPING", "HMIHUNDREDPERCENTMASSFLOW", "SYSUNITMASSFLOW", "CURROUTPSPAN",
                                "TOTSUM1"};
    for (const char* name : parameters) {
        SCOPED_TRACE(name);
        Connection fresh;
        CountingTransport counted(meter);
        fresh.open(counted, {});
        fresh.session().read(name);
        fresh.present(name, "en");
        EXPECT_LE(counted.requests.size(), 7u);
        EXPECT_EQ(fresh.values().status(name), ValueStatus::Read);
    }
}

TEST_F(Frames, AValueIsReadOnceAndAReplyServesEveryVariableItCarries) {
    connection.session().read("HMIDAMPING");
    std::size_t first = sent();
    connection.session().read("HMIDAMPING");
    EXPECT_EQ(sent(), first) << "a name read twice";
    // Command 13 carries the tag, the descriptor and the date.
    connection.session().read("tag");
    std::size_t tag = sent();
    connection.session().read("descriptor");
    connection.session().read("date");
    EXPECT_EQ(sent(), tag);
    // A measured value is read whenever it is asked for.
    connection.session().read("MEASVARMASSFLOW");
    std::size_t measured = sent();
    connection.session().read("MEASVARMASSFLOW");
    EXPECT_EQ(sent(), measured + 1);
}

TEST_F(Frames, AnAcceptedWriteMakesTheDeviceAskedAgain) {
    connection.session().read("HMILCDCONTRAST");
    auto outcome = connection.session().write("HMIDAMPING", 7);
    ASSERT_EQ(outcome.response_code, 0);
    EXPECT_LE(outcome.exchanged.sent.size(), 3u);
    std::size_t written = sent();
    connection.session().read("HMILCDCONTRAST");
    EXPECT_EQ(sent(), written + 1) << "the device may have changed it";
}

TEST_F(Frames, TheMenuTreeStaysWithinItsGoalAndRepeatsNoRequest) {
    connection.upload_standard_list();
    connection.upload("root_menu");
    EXPECT_LE(transport.requests.size(), 100u);
    std::map<Bytes, int> seen;
    for (const Bytes& request : transport.requests) EXPECT_EQ(++seen[request], 1) << "a request repeated";
}

TEST_F(Frames, AMethodRunSendsItsOwnCommandsAndTheReadsItsValuesNeed) {
    auto result = connection.session().run("rd_HMISTATELOCKING");
    ASSERT_FALSE(FAILED(result.result));
    EXPECT_LE(sent(), 2u);
}

// What a fresh connection reads on demand shows every parameter as a
// connection that uploaded first and read the whole menu shows it: the
// values its presentation follows were read, none was left at a default.
TEST_F(Frames, ReadingOnDemandShowsWhatAnUploadShows) {
    connection.upload_standard_list();
    connection.upload("root_menu");
    qx::session::MenuNode tree = qx::session::menu_tree(connection.host(), connection.values(), "root_menu", "en");
    std::vector<const qx::session::MenuNode*> shown;
    auto collect = [&](const qx::session::MenuNode& node, auto&& again) -> void {
        if (node.variable && node.variable->valid && node.variable->status == ValueStatus::Read)
            shown.push_back(&node);
        for (const auto& entry : node.entries) again(entry, again);
    };
    collect(tree, collect);
    ASSERT_GT(shown.size(), 50u);
    for (const qx::session::MenuNode* node : shown) {
        const auto& flags = connection.host().variable(node->name).class_flags;
        if (flags && std::find(flags->begin(), flags->end(), qx::host::kDynamicClass) != flags->end()) continue;
        SCOPED_TRACE(node->name);
        Connection fresh;
        CountingTransport counted(meter);
        fresh.open(counted, {});
        fresh.session().read(node->name);
        qx::session::Presented alone = fresh.present(node->name, "en");
        EXPECT_EQ(alone.value_with_unit(), node->variable->value_with_unit());
        EXPECT_EQ(alone.valid, node->variable->valid);
    }
}

// The operating-mode action of a unit change asks which output hardware is
// fitted: that value comes from the device, though nothing else of the task
// needed it.
TEST_F(Frames, AValueAnActionReadsComesFromTheDevice) {
    ASSERT_EQ(connection.values().status("HWBLOCKTABLEENTRY2"), ValueStatus::NotRead);
    auto outcome = connection.session().write("SYSUNITMASS", meter.store().number("SYSUNITMASS"));
    ASSERT_TRUE(outcome.response_code);
    EXPECT_EQ(connection.values().status("HWBLOCKTABLEENTRY2"), ValueStatus::Read);
    EXPECT_EQ(connection.host().value("HWBLOCKTABLEENTRY2"), meter.store().number("HWBLOCKTABLEENTRY2"));
}

}  // namespace
