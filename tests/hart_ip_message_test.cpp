// HART-IP messages: the header's bytes, the session initiate's body, and a
// TCP stream cut into messages whatever pieces it arrives in.
#include <gtest/gtest.h>

#include <vector>

#include "hart/hart_ip_message.h"

namespace {

using namespace qx::hart::ip;
using Bytes = std::vector<std::uint8_t>;

TEST(HartIpMessage, HeaderBytesAndByteCount) {
    // The byte count is given as 0 because encode fills it in: eight header bytes and two of body
    // make the 0x000A expected below. The sequence number and the count both go high byte first.
    Message message{{kVersion, message_type::kRequest, message_id::kTokenPassingPdu, 0, 0x1234, 0}, {0x82, 0x01}};
    Bytes bytes = encode(message);
    EXPECT_EQ(bytes, (Bytes{0x01, 0x00, 0x03, 0x00, 0x12, 0x34, 0x00, 0x0A, 0x82, 0x01}));
    auto header = decode_header(bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->sequence, 0x1234);
    EXPECT_EQ(header->byte_count, 10);
    // Seven bytes are one short of a header, which gives no value and no exception.
    EXPECT_FALSE(decode_header(Bytes(7)));
}

TEST(HartIpMessage, SessionRequestBody) {
    // The body is five bytes, the host type and then the inactivity time in milliseconds as 32
    // bits, high byte first. Four distinct bytes in the time show any swap in their order.
    SessionRequest request{host_type::kSecondary, std::chrono::milliseconds(0x01020304)};
    Bytes body = encode(request);
    EXPECT_EQ(body, (Bytes{0x00, 0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(decode_session_request(body), request);
    // Four bytes, one short of the full body.
    EXPECT_FALSE(decode_session_request(Bytes{1, 0, 0, 0}));
}

TEST(HartIpMessage, PreamblesComeOffAndGoOn) {
    EXPECT_EQ(without_preambles(Bytes{0xFF, 0xFF, 0x02, 0x80}), (Bytes{0x02, 0x80}));
    EXPECT_EQ(with_preambles(Bytes{0x02, 0x80}, 3), (Bytes{0xFF, 0xFF, 0xFF, 0x02, 0x80}));
}

// A keep-alive with a body of the given size, so that a test can tell messages apart by sequence
// number and by length.
Bytes message_bytes(std::uint16_t sequence, std::size_t body) {
    return encode(Message{{kVersion, message_type::kRequest, message_id::kKeepAlive, 0, sequence, 0}, Bytes(body, 7)});
}

TEST(HartIpStreamFramer, SeveralMessagesAtOnceAndOneInPieces) {
    StreamFramer framer;
    Bytes stream;
    for (std::uint16_t sequence : {1, 2, 3}) {
        // The sequence number is also the body size, so the messages are 9, 10 and 11 bytes long
        // and a cut at the wrong place shows in both checks.
        auto bytes = message_bytes(sequence, sequence);
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    framer.feed(stream);
    for (std::uint16_t sequence : {1, 2, 3}) {
        auto next = framer.next();
        ASSERT_TRUE(std::holds_alternative<Message>(next)) << sequence;
        EXPECT_EQ(std::get<Message>(next).header.sequence, sequence);
        EXPECT_EQ(std::get<Message>(next).body.size(), sequence);
    }
    // An empty result means that the framer needs more bytes, not that anything is wrong.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(framer.next()));

    Bytes one = message_bytes(9, 20);
    // The check comes before each byte is fed, so it covers every incomplete length from 0 to 27.
    // The 28th byte completes the message, eight of header and twenty of body.
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(framer.next())) << "after " << i << " bytes";
        framer.feed(std::span(one).subspan(i, 1));
    }
    auto next = framer.next();
    ASSERT_TRUE(std::holds_alternative<Message>(next));
    EXPECT_EQ(std::get<Message>(next).header.sequence, 9);
    EXPECT_EQ(framer.buffered(), 0u);
}

TEST(HartIpStreamFramer, AnUntrustworthyByteCountBreaksTheStreamOnce) {
    struct Case {
        std::uint16_t byte_count;
        std::uint8_t status;
    };
    // A count includes the eight header bytes, so 0 and 7 are impossible; the other two lie just
    // above the limit and at the top of the field.
    for (Case c : {Case{0, status::kTooFewDataBytes}, Case{7, status::kTooFewDataBytes},
                   Case{kMaximumMessage + 1, status::kTooLarge}, Case{0xFFFF, status::kTooLarge}}) {
        StreamFramer framer;
        // The header is written out by hand because encode would put in the true byte count.
        Bytes bytes{kVersion, 0, 2, 0, 0, 5, static_cast<std::uint8_t>(c.byte_count >> 8),
                    static_cast<std::uint8_t>(c.byte_count)};
        framer.feed(bytes);
        // The header alone is enough to break the stream: no body was fed.
        auto next = framer.next();
        ASSERT_TRUE(std::holds_alternative<StreamFramer::Broken>(next)) << c.byte_count;
        EXPECT_EQ(std::get<StreamFramer::Broken>(next).status, c.status);
        EXPECT_EQ(std::get<StreamFramer::Broken>(next).header.sequence, 5);
        // Once the count cannot be trusted, nothing tells where the next message starts, so even a
        // good message fed afterwards must not come out, and the break is not reported again.
        framer.feed(message_bytes(1, 0));
        EXPECT_TRUE(std::holds_alternative<std::monostate>(framer.next())) << c.byte_count;
    }
}

}  // namespace
