// HART-IP messages: an 8-byte header (version, message type, message id,
// status, sequence number, byte count of the whole message) and a body. A
// session initiate carries the host type and the inactivity close time; a
// token-passing PDU carries one HART frame, without preambles; session close
// and keep-alive carry nothing. Over UDP a datagram is one message; over TCP
// the byte count delimits messages in the stream (StreamFramer).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace qx::hart::ip {

inline constexpr std::uint16_t kDefaultPort = 5094;
inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 8;
// The largest message either side takes: a header and a long frame with the
// largest byte count and a few preambles, with room to spare.
inline constexpr std::size_t kMaximumMessage = 512;

namespace message_type {
inline constexpr std::uint8_t kRequest = 0, kResponse = 1, kPublish = 2, kError = 3, kNak = 15;
}
namespace message_id {
inline constexpr std::uint8_t kSessionInitiate = 0, kSessionClose = 1, kKeepAlive = 2, kTokenPassingPdu = 3;
}
// The header's status in a reply, with the meaning of the HART response code
// of the same value.
namespace status {
inline constexpr std::uint8_t kSuccess = 0,
                              kInvalidSelection = 2,      // a host type other than primary or secondary
                              kTooLarge = 3,              // a byte count above the largest message
                              kTooFewDataBytes = 5,       // a byte count below the header, or a body cut short
                              kSetToNearestValue = 8,     // warning: the inactivity time was taken to a limit
                              kVersionNotSupported = 14,  // a version other than kVersion
                              kSessionsInUse = 15,        // every session the server offers is open
                              kAccessRestricted = 16,     // a request outside a session
                              kNotImplemented = 64;       // an unknown message id or a message that is no request
}
// The text of a status the server answers with, for one clear line.
std::string status_text(std::uint8_t status);

namespace host_type {
inline constexpr std::uint8_t kSecondary = 0, kPrimary = 1;
}

struct Header {
    std::uint8_t version = kVersion;
    std::uint8_t type = message_type::kRequest;
    std::uint8_t id = message_id::kTokenPassingPdu;
    std::uint8_t status = status::kSuccess;
    std::uint16_t sequence = 0;
    std::uint16_t byte_count = kHeaderSize;  // header and body
    bool operator==(const Header&) const = default;
};

struct Message {
    Header header;
    std::vector<std::uint8_t> body;
    bool operator==(const Message&) const = default;
};

// The bytes of `message`, its byte count set from the body.
std::vector<std::uint8_t> encode(const Message& message);
// The header at the start of `bytes`; none when fewer than kHeaderSize.
std::optional<Header> decode_header(std::span<const std::uint8_t> bytes);

// A session initiate's body.
struct SessionRequest {
    std::uint8_t host = host_type::kPrimary;
    std::chrono::milliseconds inactivity{0};
    bool operator==(const SessionRequest&) const = default;
};
inline constexpr std::size_t kSessionRequestSize = 5;
std::vector<std::uint8_t> encode(const SessionRequest& request);
// None for a body shorter than kSessionRequestSize.
std::optional<SessionRequest> decode_session_request(std::span<const std::uint8_t> body);

// A PDU carries a frame without its preambles; a serial line and the frame
// decoder want them. These add and take them off.
std::vector<std::uint8_t> without_preambles(std::span<const std::uint8_t> frame);
std::vector<std::uint8_t> with_preambles(std::span<const std::uint8_t> frame, int preambles);

// Cuts a TCP byte stream into messages, whatever pieces it arrives in. A
// header whose byte count is below the header size or above
// kMaximumMessage leaves the stream without a frame boundary: the framer
// reports it once and takes nothing more.
class StreamFramer {
public:
    struct Broken {
        Header header;
        std::uint8_t status;  // kTooFewDataBytes or kTooLarge
    };
    using Next = std::variant<std::monostate, Message, Broken>;  // monostate: wait for more bytes

    void feed(std::span<const std::uint8_t> bytes);
    Next next();
    std::size_t buffered() const { return buffer_.size() - start_; }

private:
    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;
    bool broken_ = false;
};

}  // namespace qx::hart::ip
