// The --device text, and the busy retries every opened device gets.
#include <gtest/gtest.h>

#include "hart/busy_retry.h"
#include "hart/device_locator.h"
#include "hart/frame.h"

namespace {

using namespace qx::hart;
using Kind = DeviceLocator::Kind;

TEST(DeviceLocator, ParsesEveryForm) {
    struct Case {
        const char* text;
        DeviceLocator locator;
    };
    const Case cases[] = {
        {"hart-ip://127.0.0.1", {Kind::HartIp, "127.0.0.1", 5094, false, ""}},
        {"hart-ip://meter.local:20004", {Kind::HartIp, "meter.local", 20004, false, ""}},
        {"hart-ip://10.0.0.7?udp", {Kind::HartIp, "10.0.0.7", 5094, true, ""}},
        {"hart-ip://10.0.0.7:5095?udp", {Kind::HartIp, "10.0.0.7", 5095, true, ""}},
        {"hart-ip://[::1]:5094", {Kind::HartIp, "::1", 5094, false, ""}},
        {"hart-ip://[fe80::1]", {Kind::HartIp, "fe80::1", 5094, false, ""}},
        {"serial:/dev/ttyUSB0", {Kind::Serial, "", 0, false, "/dev/ttyUSB0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_device_locator(c.text), c.locator) << c.text;
}

TEST(DeviceLocator, RefusesWhatItCannotReach) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"tcp://127.0.0.1", "unknown kind of device"},
        {"hart-ip://", "no host"},
        {"hart-ip://:5094", "no host"},
        {"hart-ip://host:", "'' is not a port number"},
        {"hart-ip://host:0", "'0' is not a port number"},
        {"hart-ip://host:65536", "'65536' is not a port number"},
        {"hart-ip://host:50x", "'50x' is not a port number"},
        {"hart-ip://host?tcp", "unexpected text after the host"},
        {"hart-ip://host/path", "unexpected text after the host"},
        {"hart-ip://[::1", "no closing ']'"},
        {"serial:", "no serial port"},
    };
    for (const Case& c : cases) {
        try {
            parse_device_locator(c.text);
            ADD_FAILURE() << c.text << " parsed";
        } catch (const DeviceLocatorError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("device '") + c.text + "': " + c.why +
                                                     " (expected hart-ip://HOST[:PORT][?udp] or serial:PATH)");
        }
    }
}

// Answers Busy a given number of times, then success.
struct BusyDevice {
    int busy_replies;
    int requests = 0;
    std::optional<std::vector<std::uint8_t>> operator()(std::span<const std::uint8_t>) {
        std::uint8_t code = requests++ < busy_replies ? kBusy : 0;
        return encode_frame({PollingAddress{0}, 0, ReplyStatus{code, 0}, {}});
    }
};

TEST(BusyRetry, AsksAgainWhileTheDeviceIsBusyUpToItsAttempts) {
    struct Case {
        int busy_replies, attempts;
        std::uint8_t code;
        int requests;
    };
    for (Case c : {Case{0, 3, 0, 1}, Case{2, 3, 0, 3}, Case{5, 3, kBusy, 3}}) {
        BusyDevice device{c.busy_replies};
        BusyRetry retry(std::make_unique<InProcess>(std::ref(device)), c.attempts, std::chrono::milliseconds(0));
        auto result = retry.exchange(encode_frame({PollingAddress{0}, 0, std::nullopt, {}}));
        EXPECT_EQ(decode_frame(result.reply).status->response_code, c.code) << c.busy_replies;
        EXPECT_EQ(device.requests, c.requests) << c.busy_replies;
    }
}

}  // namespace
