// The serial modem transport and the meter on the two ends of a
// pseudo-terminal pair made by socat, as a modem and a device on a loop
// would be; the frame boundaries a serial receiver finds; the 1200-baud
// line time the link model charges.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "device/meter.h"
#include "hart/frame.h"
#include "hart/link_model.h"
#include "hart/serial_framing.h"
#include "hart/serial_modem.h"
#include "hart/serial_server.h"
#include "hart/transport_error.h"
#include "tests/transport_processes.h"

namespace {

using namespace qx::hart;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;
using qx::test::PtyPair;

struct SerialModemTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(pty.ready()) << "socat made no pseudo-terminal pair"; }

    PtyPair pty;
    qx::device::Meter meter;
    std::atomic<int> requests{0};
    std::mutex mutex;
    qx::hart::ip::Responder device = [this](std::span<const std::uint8_t> request) {
        std::lock_guard lock(mutex);
        ++requests;
        return meter.answer(request);
    };
};

TEST_F(SerialModemTest, TheMeterAnswersAcrossTheLine) {
    SerialServer server(pty.device().string(), device);
    SerialModem modem({pty.host().string()});
    auto identity = modem.exchange(encode_frame({PollingAddress{0}, 0, std::nullopt, {}}));
    ASSERT_EQ(identity.outcome, Exchanged::Outcome::Reply) << identity.error;
    EXPECT_EQ(decode_frame(identity.reply).command, 0);
    auto primary = modem.exchange(encode_frame({meter.address(), 1, std::nullopt, {}}));
    ASSERT_EQ(primary.outcome, Exchanged::Outcome::Reply) << primary.error;
    EXPECT_EQ(decode_frame(primary.reply).address, Address(meter.address()));
}

TEST_F(SerialModemTest, ASilentDeviceIsAskedAgainThenTimesOut) {
    SerialServer server(pty.device().string(), device);
    ModemOptions options{pty.host().string()};
    options.attempts = 3;
    SerialModem modem(options);
    // Command 1 in a short frame: the meter stays silent.
    EXPECT_EQ(modem.exchange(encode_frame({PollingAddress{0}, 1, std::nullopt, {}})).outcome,
              Exchanged::Outcome::Timeout);
    EXPECT_EQ(requests.load(), 3);
}

TEST_F(SerialModemTest, APacedLineStillAnswersWithinTheDataLinkTimes) {
    SerialServer server(pty.device().string(), device, true);
    SerialModem modem({pty.host().string()});
    // The longest reply the meter gives to a read of its device variables.
    auto reply = modem.exchange(encode_frame({meter.address(), 3, std::nullopt, {}}));
    ASSERT_EQ(reply.outcome, Exchanged::Outcome::Reply) << reply.error;
    EXPECT_EQ(decode_frame(reply.reply).command, 3);
    EXPECT_EQ(requests.load(), 1);  // no retry was needed
}

TEST(SerialModem, AMissingPortIsOneClearLine) {
    try {
        SerialModem modem({"/dev/qx-no-such-port"});
        ADD_FAILURE() << "opened a missing port";
    } catch (const TransportError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot open serial port /dev/qx-no-such-port: No such file or directory");
    }
}

TEST(SerialFraming, TheByteCountSaysWhereTheFrameEnds) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::optional<std::size_t> length;
    };
    const Case cases[] = {
        {"preambles only", {0xFF, 0xFF, 0xFF}, std::nullopt},
        {"a short frame's header cut short", {0xFF, 0xFF, 0x02, 0x80, 0x00}, std::nullopt},
        {"a short request without data", {0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00}, 7},
        {"a long reply with 4 bytes", {0xFF, 0x86, 1, 2, 3, 4, 5, 0x01, 0x04}, 14},
        {"a long request with two expansion bytes", {0xFF, 0xC2, 1, 2, 3, 4, 5, 9, 9, 0x01, 0x00}, 12},
    };
    for (const Case& c : cases) EXPECT_EQ(frame_length(c.bytes), c.length) << c.what;
    Bytes whole = encode_frame({qx::hart::LongAddress{1, 2, 3}, 174, ReplyStatus{0, 0}, Bytes(9, 7)});
    EXPECT_EQ(frame_length(whole), whole.size());
}

TEST(SerialLinkModel, ChargesTheLineTimeOfEveryCharacterAndOfSilence) {
    qx::device::Meter meter;
    InProcess in_process([&](std::span<const std::uint8_t> request) { return meter.answer(request); });
    LinkModel link(in_process, LinkModel::Mode::Charge);
    Bytes request = encode_frame({PollingAddress{0}, 0, std::nullopt, {}});
    auto reply = link.exchange(request);
    ASSERT_EQ(reply.outcome, Exchanged::Outcome::Reply);
    // 11 bits a character at 1200 baud: request, turnaround, reply.
    auto characters = request.size() + 2 + reply.reply.size();
    EXPECT_EQ(link.line_time(), std::chrono::microseconds(characters * 11 * 1'000'000 / 1200));
    auto before = link.line_time();
    link.exchange(encode_frame({PollingAddress{0}, 1, std::nullopt, {}}));  // silence
    EXPECT_EQ(link.line_time() - before, std::chrono::microseconds((request.size() + 33) * 11 * 1'000'000 / 1200));
}

}  // namespace
