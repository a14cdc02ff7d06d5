// The server's side of a HART-IP session, without sockets: each request's
// status, the session limit across peers, and what reaches the device.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "hart/hart_ip_session.h"

namespace {

using namespace qx::hart::ip;
using Bytes = std::vector<std::uint8_t>;

// Sessions made in a test share slots, limits and device, as the peers of one server would. The
// device records each request it gets, so a test can also show that nothing reached it.
struct HartIpSessionTest : ::testing::Test {
    // Two sessions, with inactivity times from 100 ms to 60 s.
    SessionLimits limits{2, std::chrono::milliseconds(100), std::chrono::milliseconds(60000)};
    SessionSlots slots{limits.sessions};
    std::vector<Bytes> requests;  // as the device got them
    // Starts with three preambles, so that a test can see them removed on the way back to the
    // host.
    std::optional<Bytes> device_reply = Bytes{0xFF, 0xFF, 0xFF, 0x86, 0x01};
    // Reads device_reply at each call, so a test can change the answer, or reset it for a silent
    // device, after the session is made.
    Responder device = [this](std::span<const std::uint8_t> request) {
        requests.emplace_back(request.begin(), request.end());
        return device_reply;
    };

    static Message request(std::uint8_t id, Bytes body = {}, std::uint8_t version = kVersion,
                           std::uint8_t type = message_type::kRequest) {
        // 77 is the sequence number that every reply has to repeat.
        return Message{{version, type, id, 0, 77, 0}, std::move(body)};
    }
    // Takes the host type as a plain number so that a test can pass one that does not exist.
    static Message initiate(std::uint8_t host, std::uint32_t ms) {
        return request(message_id::kSessionInitiate, encode(SessionRequest{host, std::chrono::milliseconds(ms)}));
    }
};

TEST_F(HartIpSessionTest, EachRequestGetsItsStatus) {
    struct Case {
        const char* what;
        bool opened_first;
        Message message;
        std::uint8_t type, status;
        // Whether the outcome asks the caller to drop the peer once the reply is sent.
        bool close;
    };
    // A NAK answers a message that cannot be acted on. An initiate that could be read gets a
    // response even when its content is refused or adjusted: host type 7 gives a response with
    // invalid selection, while a body of three bytes gives a NAK. An inactivity time out of range
    // is moved to the nearest limit and the session opens all the same.
    const Case cases[] = {
        {"a PDU outside a session", false, request(message_id::kTokenPassingPdu, {0x82}), message_type::kNak,
         status::kAccessRestricted, false},
        {"a keep-alive outside a session", false, request(message_id::kKeepAlive), message_type::kNak,
         status::kAccessRestricted, false},
        {"a close outside a session", false, request(message_id::kSessionClose), message_type::kNak,
         status::kAccessRestricted, false},
        {"a bad version", true, request(message_id::kKeepAlive, {}, 2), message_type::kNak,
         status::kVersionNotSupported, false},
        {"an unknown message id", true, request(9), message_type::kNak, status::kNotImplemented, false},
        {"a response sent to the server", true,
         request(message_id::kKeepAlive, {}, kVersion, message_type::kResponse), message_type::kNak,
         status::kNotImplemented, false},
        {"an initiate cut short", false, request(message_id::kSessionInitiate, {1, 0, 0}), message_type::kNak,
         status::kTooFewDataBytes, false},
        {"an unknown host type", false, initiate(7, 1000), message_type::kResponse, status::kInvalidSelection, false},
        {"an inactivity time below the shortest", false, initiate(host_type::kPrimary, 0), message_type::kResponse,
         status::kSetToNearestValue, false},
        {"an inactivity time above the longest", false, initiate(host_type::kPrimary, 0xFFFFFFFF),
         message_type::kResponse, status::kSetToNearestValue, false},
        {"a session initiate", false, initiate(host_type::kSecondary, 5000), message_type::kResponse,
         status::kSuccess, false},
        {"a keep-alive", true, request(message_id::kKeepAlive), message_type::kResponse, status::kSuccess, false},
        {"an empty PDU", true, request(message_id::kTokenPassingPdu), message_type::kNak, status::kTooFewDataBytes,
         false},
        {"a session close", true, request(message_id::kSessionClose), message_type::kResponse, status::kSuccess,
         true},
    };
    // Each case has its own session, whose slot is freed when it is destroyed at the end of the
    // round. With only two slots, sessions that kept theirs would soon make the later cases fail.
    for (const Case& c : cases) {
        ServerSession session(slots, limits, device);
        if (c.opened_first) {
            // 1000 ms lies within the limits, so the session opens with plain success, status 0.
            ASSERT_EQ(session.handle(initiate(host_type::kPrimary, 1000)).reply->header.status, 0);
        }
        auto outcome = session.handle(c.message);
        ASSERT_TRUE(outcome.reply) << c.what;
        EXPECT_EQ(outcome.reply->header.type, c.type) << c.what;
        EXPECT_EQ(outcome.reply->header.status, c.status) << c.what;
        EXPECT_EQ(outcome.reply->header.id, c.message.header.id) << c.what;
        EXPECT_EQ(outcome.reply->header.sequence, 77) << c.what;
        EXPECT_EQ(outcome.close, c.close) << c.what;
    }
    // No case may reach the device, neither the PDU outside a session nor the empty one inside it.
    EXPECT_TRUE(requests.empty());
    // Counts the sessions that ended without a close message too: destroying them was enough.
    EXPECT_EQ(slots.open(), 0u);
}

TEST_F(HartIpSessionTest, TheGrantedInactivityTimeIsTheOneServed) {
    ServerSession session(slots, limits, device);
    // 5 ms is raised to the shortest time, 100 ms. The reply's body must tell the host so, since
    // the host times its keep-alives by it, and the session must use the same value.
    auto outcome = session.handle(initiate(host_type::kPrimary, 5));
    EXPECT_EQ(decode_session_request(outcome.reply->body)->inactivity, limits.shortest);
    EXPECT_EQ(session.inactivity(), limits.shortest);
}

TEST_F(HartIpSessionTest, TheLimitHoldsAcrossPeersAndFreesWithThem) {
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto first = std::make_unique<ServerSession>(slots, limits, device);
    // A session takes its slot when it is initiated, not when it is constructed: three exist here,
    // and the limit of two is not yet touched.
    ServerSession second(slots, limits, device), third(slots, limits, device);
    EXPECT_EQ(first->handle(initiate(1, 1000)).reply->header.status, status::kSuccess);
    EXPECT_EQ(second.handle(initiate(1, 1000)).reply->header.status, status::kSuccess);
    // A peer initiating again keeps its one session.
    EXPECT_EQ(second.handle(initiate(1, 1000)).reply->header.status, status::kSuccess);
    // Both slots are taken, so the third gets the status and a request to close, and stays
    // unopened.
    auto refused = third.handle(initiate(1, 1000));
    EXPECT_EQ(refused.reply->header.status, status::kSessionsInUse);
    EXPECT_TRUE(refused.close);
    EXPECT_FALSE(third.open());
    first.reset();  // a peer that goes away gives its session back
    // The refusal is not final for the object: the same session can initiate again once a slot is
    // free.
    EXPECT_EQ(third.handle(initiate(1, 1000)).reply->header.status, status::kSuccess);
    // The second and the third. The repeated initiate of the second took no extra slot.
    EXPECT_EQ(slots.open(), 2u);
}

TEST_F(HartIpSessionTest, APduReachesTheDeviceWithPreamblesAndComesBackWithout) {
    ServerSession session(slots, limits, device);
    session.handle(initiate(1, 1000));
    // The host sends the frame bare. The session puts five preambles in front for the device and
    // strips the three that the device's answer starts with.
    auto outcome = session.handle(request(message_id::kTokenPassingPdu, {0x82, 0x01}));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0x01}));
    EXPECT_EQ(outcome.reply->body, (Bytes{0x86, 0x01}));
    EXPECT_EQ(outcome.reply->header.type, message_type::kResponse);

    device_reply.reset();  // a silent device: no answer at all, as on a loop
    // The session sends no NAK in place of the missing answer, so the host sees a silent device as
    // a timeout.
    EXPECT_FALSE(session.handle(request(message_id::kTokenPassingPdu, {0x82, 0x01})).reply);
}

}  // namespace
