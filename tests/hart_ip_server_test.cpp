// The meter behind the HART-IP server on loopback, reached by the client
// transport over TCP and UDP and by a raw peer that sends what a broken or
// hostile host would: every malformed message gets its status, and the
// server keeps serving.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "device/meter.h"
#include "hart/frame.h"
#include "hart/hart_ip_client.h"
#include "hart/hart_ip_server.h"
#include "tests/hart_ip_raw_peer.h"

namespace {

using namespace qx::hart;
using namespace qx::hart::ip;
using qx::test::RawPeer;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Waits, up to a bound, for something the server does on its own thread.
template <class Condition>
bool eventually(Condition condition) {
    // Checks every 5 ms for up to 3 seconds. The check after the loop catches a condition that
    // came true during the last sleep.
    for (auto deadline = std::chrono::steady_clock::now() + 3s; std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(5ms))
        if (condition()) return true;
    return condition();
}

// Each TEST_P below runs twice, with false for TCP and true for UDP, against a fresh meter and
// server each time.
class HartIpServerTest : public ::testing::TestWithParam<bool> {
protected:
    static ServerOptions options() {
        ServerOptions o;
        // Port 0 lets the system choose, so test processes running together do not collide; port()
        // asks the server what it got.
        o.port = 0;
        // Three sessions at most, with inactivity times from 50 ms to 60 s. The tests below choose
        // their times and client counts to fit these limits.
        o.limits = SessionLimits{3, 50ms, 60s};
        o.unopened_close = 2s;
        return o;
    }
    bool udp() const { return GetParam(); }
    std::uint16_t port() const { return udp() ? server.udp_port() : server.tcp_port(); }
    ClientOptions client_options() const {
        ClientOptions o;
        o.port = port();
        o.udp = udp();
        o.reply_timeout = 2s;
        return o;
    }

    qx::device::Meter meter;
    // The server calls its responder away from the test's thread, so the lock keeps requests to
    // the meter one at a time.
    std::mutex mutex;
    // Declared last so that it is destroyed first: its responder uses the meter and the mutex,
    // which must outlive it.
    Server server{options(), [this](std::span<const std::uint8_t> request) {
                      std::lock_guard lock(mutex);
                      return meter.answer(request);
                  }};
};

INSTANTIATE_TEST_SUITE_P(Protocols, HartIpServerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Udp" : "Tcp"; });

// Uses EXPECT because the ASSERT macros return without a value and so cannot be used in a function
// that returns a Frame.
Frame decoded_reply(Transport& transport, const Frame& request) {
    Exchanged result = transport.exchange(encode_frame(request));
    EXPECT_EQ(result.outcome, Exchanged::Outcome::Reply) << result.error;
    return decode_frame(result.reply);
}

TEST_P(HartIpServerTest, TheClientReachesTheMeterByPollingAddressThenByLongAddress) {
    {
        auto o = client_options();
        o.reply_timeout = 500ms;  // for the silence at the end
        o.datagram_attempts = 2;
        Client client(o);
        // The constructor returns only once the session is open, so the count can be checked
        // without waiting.
        EXPECT_EQ(server.open_sessions(), 1u);
        Frame identity = decoded_reply(client, {PollingAddress{0}, 0, std::nullopt, {}});
        EXPECT_EQ(identity.command, 0);
        EXPECT_EQ(identity.status->response_code, 0);
        EXPECT_TRUE(std::holds_alternative<PollingAddress>(identity.address));
        Frame primary = decoded_reply(client, {meter.address(), 1, std::nullopt, {}});
        EXPECT_EQ(primary.command, 1);
        // The meter answers with the address it was asked by, here the long one, where the
        // identity reply above carried a polling address.
        EXPECT_EQ(primary.address, Address(meter.address()));
        // A short frame reaches the meter for command 0 only: silence.
        EXPECT_EQ(client.exchange(encode_frame({PollingAddress{0}, 1, std::nullopt, {}})).outcome,
                  Exchanged::Outcome::Timeout);
    }
    // The client was destroyed at the end of the block. The server learns of that on its own
    // thread, hence the wait.
    EXPECT_TRUE(eventually([&] { return server.open_sessions() == 0 && server.peers() == 0; }));
}

TEST_P(HartIpServerTest, KeepAlivesHoldAnIdleSessionPastItsInactivityTime) {
    auto o = client_options();
    // 150 ms is above the server's shortest time of 50 ms, so it is granted unchanged. The 600 ms
    // sleep is four times as long, and only keep-alives sent by the client itself can carry the
    // session through it.
    o.inactivity = 150ms;
    Client client(o);
    EXPECT_EQ(client.granted_inactivity(), 150ms);
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(client.exchange(encode_frame({meter.address(), 1, std::nullopt, {}})).outcome,
              Exchanged::Outcome::Reply);
}

TEST_P(HartIpServerTest, AnIdleSessionIsClosedAndItsSlotFreed) {
    RawPeer peer(port(), udp());
    // A raw peer sends no keep-alives, so its session runs out. 60 ms is just above the shortest
    // time allowed, which makes the status success and not set to nearest value.
    peer.send(peer.initiate(60ms));
    auto reply = peer.receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->header.status, status::kSuccess);
    EXPECT_EQ(server.open_sessions(), 1u);
    // Over TCP the server ends the session by closing the connection. UDP has no connection to
    // close, so there the loss shows only in the answer to the next request.
    if (!udp()) {
        EXPECT_TRUE(peer.closed_by_server());
    }
    // Both counts must fall: the session gives its slot back, and the server also forgets the
    // peer.
    EXPECT_TRUE(eventually([&] { return server.open_sessions() == 0 && server.peers() == 0; }));
    // The peer's next request is outside a session.
    if (udp()) {
        peer.send(peer.request(message_id::kKeepAlive));
        EXPECT_EQ(peer.receive()->header.status, status::kAccessRestricted);
    }
}

TEST_P(HartIpServerTest, TheSessionLimitRefusesWithItsStatusAndFreesOnClose) {
    std::vector<std::unique_ptr<Client>> clients;
    // Three clients take all the sessions that options() allows. They are held by pointer so that
    // one can be dropped later.
    for (int i = 0; i < 3; ++i) clients.push_back(std::make_unique<Client>(client_options()));
    try {
        Client refused(client_options());
        // Reached only if the constructor did not throw, that is, if the limit did not hold.
        ADD_FAILURE() << "a fourth session opened";
    } catch (const TransportError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "127.0.0.1:" + std::to_string(port()) + " refused the session: all available sessions in use");
    }
    // Destroying a client ends its session. The wait is needed because a new client could
    // otherwise arrive before the server has freed the slot, and be refused.
    clients.pop_back();
    EXPECT_TRUE(eventually([&] { return server.open_sessions() == 2; }));
    Client again(client_options());
    EXPECT_EQ(again.exchange(encode_frame({meter.address(), 1, std::nullopt, {}})).outcome,
              Exchanged::Outcome::Reply);
}

TEST_P(HartIpServerTest, UnreachableAndClosedSessionsSayWhatHappened) {
    ServerOptions gone_options = options();
    // A second server that exists only to disappear. Its responder never answers, and the test
    // expects no reply from it.
    auto gone = std::make_unique<Server>(gone_options, [](std::span<const std::uint8_t>) { return std::nullopt; });
    std::uint16_t gone_port = udp() ? gone->udp_port() : gone->tcp_port();
    auto o = client_options();
    // Both sessions are open before the second server goes. This one is used again at the end to
    // show that a client of another server is not disturbed.
    Client client(o);  // on the fixture's server
    o.port = gone_port;
    Client closing(o);
    // Destroys the server while the session of closing is still open.
    gone.reset();
    auto result = closing.exchange(encode_frame({meter.address(), 1, std::nullopt, {}}));
    if (udp()) {
        // Nothing tells a UDP host that the server went: its requests time out or are refused.
        EXPECT_NE(result.outcome, Exchanged::Outcome::Reply);
    } else {
        // TCP reports the close, so the exchange gives an error that names the server, not a
        // timeout.
        EXPECT_EQ(result.outcome, Exchanged::Outcome::Error);
        EXPECT_EQ(result.error, "the session with 127.0.0.1:" + std::to_string(gone_port) + " was closed by the server");
    }
    try {
        // The options still hold the port of the server that is gone. The same message is expected
        // over UDP, since on loopback a connected UDP socket is told when nothing listens on the
        // port.
        Client unreachable(o);
        ADD_FAILURE() << "a session with no server";
    } catch (const TransportError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot reach 127.0.0.1:" + std::to_string(gone_port) + ": Connection refused");
    }
    EXPECT_EQ(client.exchange(encode_frame({meter.address(), 1, std::nullopt, {}})).outcome,
              Exchanged::Outcome::Reply);
}

TEST_P(HartIpServerTest, MalformedMessagesGetTheirStatusAndTheServerServesOn) {
    struct Case {
        const char* what;
        bool session_first;
        Bytes bytes;  // sequence number 0x0102 where there is a header
        std::uint8_t status;
        // Set where the byte count itself is wrong: in a TCP stream the start of the next message
        // is then lost, so the server closes after its answer. A datagram has its own bounds, so
        // over UDP the session goes on.
        bool closes_tcp;
    };
    // The header bytes are version, type, message id, status, sequence number (two bytes) and byte
    // count (two bytes). The first case is complete, with 8 + 2 = 10 bytes; the fourth claims 4,
    // less than the header; the last claims 0x1000, which is 4096.
    const Case cases[] = {
        {"a request outside a session", false, {1, 0, 3, 0, 1, 2, 0, 10, 0x02, 0x80}, status::kAccessRestricted, false},
        {"a bad version", true, {9, 0, 2, 0, 1, 2, 0, 8}, status::kVersionNotSupported, false},
        {"an unknown message id", true, {1, 0, 42, 0, 1, 2, 0, 8}, status::kNotImplemented, false},
        {"a byte count below the header", true, {1, 0, 2, 0, 1, 2, 0, 4}, status::kTooFewDataBytes, true},
        {"a byte count above the largest message", true, {1, 0, 3, 0, 1, 2, 0x10, 0}, status::kTooLarge, true},
    };
    for (const Case& c : cases) {
        // A new peer for each case, so that no session or broken stream carries over from the one
        // before.
        RawPeer peer(port(), udp());
        if (c.session_first) {
            peer.send(peer.initiate());
            ASSERT_EQ(peer.receive()->header.status, status::kSuccess) << c.what;
        }
        peer.send(c.bytes);
        auto reply = peer.receive();
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(reply->header.status, c.status) << c.what;
        // Even a refusal repeats the sequence number, so a host can match it to its request.
        EXPECT_EQ(reply->header.sequence, 0x0102) << c.what;
        EXPECT_EQ(reply->header.type, message_type::kNak) << c.what;
        if (!udp() && c.closes_tcp) {
            EXPECT_TRUE(peer.closed_by_server()) << c.what;
        } else if (c.session_first) {
            // A successful close shows that the session survived the bad message. The case without
            // a session has nothing to close and is skipped.
            peer.send(peer.request(message_id::kSessionClose));
            EXPECT_EQ(peer.receive()->header.status, status::kSuccess) << c.what;
        }
    }
    if (udp()) {
        // A datagram is one message: shorter than its header, or than its byte count, or longer.
        for (Bytes datagram : {Bytes{1, 0, 2}, Bytes{1, 0, 2, 0, 1, 2, 0, 20}, Bytes(kMaximumMessage + 1, 1)}) {
            RawPeer peer(port(), true);
            peer.send(datagram);
            auto reply = peer.receive();
            ASSERT_TRUE(reply) << datagram.size();
            EXPECT_EQ(reply->header.status,
                      datagram.size() > kMaximumMessage ? status::kTooLarge : status::kTooFewDataBytes);
        }
    }
    // An ordinary client has to be served after all of the above.
    Client client(client_options());
    EXPECT_EQ(client.exchange(encode_frame({meter.address(), 1, std::nullopt, {}})).outcome,
              Exchanged::Outcome::Reply);
    // The one peer left is this client, still in scope; every raw peer must have been let go,
    // including those that never opened a session.
    EXPECT_TRUE(eventually([&] { return server.peers() == 1; }));
}

// TCP only, because a datagram is always one whole message and cannot be joined or split like
// this.
TEST(HartIpServerStream, SeveralMessagesInOneWriteAndOneMessageInPieces) {
    qx::device::Meter meter;
    Server server({"127.0.0.1", 0, {}, 2s}, [&](std::span<const std::uint8_t> request) { return meter.answer(request); });
    RawPeer peer(server.tcp_port(), false);
    // Frames travel over HART-IP without preambles, so they are taken off here.
    Bytes pdu = without_preambles(encode_frame({meter.address(), 1, std::nullopt, {}}));
    Bytes together;
    // The elements of a braced list are evaluated from left to right, so the sequence numbers
    // follow the order of the list. The initiate has to come first, or the other two would be
    // outside a session.
    for (const Message& message : {peer.initiate(), peer.request(message_id::kKeepAlive),
                                   peer.request(message_id::kTokenPassingPdu, pdu)}) {
        auto bytes = encode(message);
        together.insert(together.end(), bytes.begin(), bytes.end());
    }
    peer.send(together);
    // The replies must come in the order of the requests, the server handling all three messages
    // although they were sent in one write.
    for (std::uint8_t id : {message_id::kSessionInitiate, message_id::kKeepAlive, message_id::kTokenPassingPdu}) {
        auto reply = peer.receive();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->header.id, id);
        EXPECT_EQ(reply->header.status, status::kSuccess);
    }
    Bytes piecewise = encode(peer.request(message_id::kTokenPassingPdu, pdu));
    // The message is 17 bytes, eight of header and nine of frame, so it goes out as five pieces of
    // three and one of two. The third piece holds the end of the header and the start of the body.
    for (std::size_t at = 0; at < piecewise.size(); at += 3) {
        peer.send(std::span(piecewise).subspan(at, std::min<std::size_t>(3, piecewise.size() - at)));
        std::this_thread::sleep_for(2ms);  // each piece its own segment
    }
    auto reply = peer.receive();
    ASSERT_TRUE(reply);
    // The reply has no preambles either, and decode_frame rejects a frame without them, so five
    // are put back first.
    EXPECT_EQ(decode_frame(with_preambles(reply->body, 5)).command, 1);
}

}  // namespace
