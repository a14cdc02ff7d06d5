#include "hart/hart_ip_message.h"

#include <algorithm>

namespace qx::hart::ip {
namespace {

constexpr std::uint8_t kPreamble = 0xFF;

void put16(std::uint8_t* out, std::uint16_t value) {
    out[0] = static_cast<std::uint8_t>(value >> 8);
    out[1] = static_cast<std::uint8_t>(value);
}

std::uint16_t get16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

}  // namespace

std::string status_text(std::uint8_t code) {
    switch (code) {
        case status::kSuccess: return "success";
        case status::kInvalidSelection: return "invalid selection";
        case status::kTooLarge: return "message too long";
        case status::kTooFewDataBytes: return "message too short";
        case status::kSetToNearestValue: return "set to nearest possible value";
        case status::kVersionNotSupported: return "version not supported";
        case status::kSessionsInUse: return "all available sessions in use";
        case status::kAccessRestricted: return "no session";
        case status::kNotImplemented: return "message not implemented";
        default: return "status " + std::to_string(code);
    }
}

std::vector<std::uint8_t> encode(const Message& message) {
    const Header& h = message.header;
    auto count = static_cast<std::uint16_t>(kHeaderSize + message.body.size());
    std::vector<std::uint8_t> out(count);
    out[0] = h.version;
    out[1] = h.type;
    out[2] = h.id;
    out[3] = h.status;
    put16(out.data() + 4, h.sequence);
    put16(out.data() + 6, count);
    std::copy(message.body.begin(), message.body.end(), out.begin() + kHeaderSize);
    return out;
}

std::optional<Header> decode_header(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderSize) return std::nullopt;
    return Header{bytes[0], bytes[1], bytes[2], bytes[3], get16(bytes, 4), get16(bytes, 6)};
}

std::vector<std::uint8_t> encode(const SessionRequest& request) {
    auto ms = static_cast<std::uint32_t>(request.inactivity.count());
    return {request.host, static_cast<std::uint8_t>(ms >> 24), static_cast<std::uint8_t>(ms >> 16),
            static_cast<std::uint8_t>(ms >> 8), static_cast<std::uint8_t>(ms)};
}

std::optional<SessionRequest> decode_session_request(std::span<const std::uint8_t> body) {
    if (body.size() < kSessionRequestSize) return std::nullopt;
    std::uint32_t ms = std::uint32_t{body[1]} << 24 | std::uint32_t{body[2]} << 16 | std::uint32_t{body[3]} << 8 | body[4];
    return SessionRequest{body[0], std::chrono::milliseconds(ms)};
}

std::vector<std::uint8_t> without_preambles(std::span<const std::uint8_t> frame) {
    auto delimiter = std::find_if(frame.begin(), frame.end(), [](std::uint8_t b) { return b != kPreamble; });
    return {delimiter, frame.end()};
}

std::vector<std::uint8_t> with_preambles(std::span<const std::uint8_t> frame, int preambles) {
    auto count = static_cast<std::size_t>(preambles);
    std::vector<std::uint8_t> out(count + frame.size(), kPreamble);
    std::copy(frame.begin(), frame.end(), out.begin() + static_cast<std::ptrdiff_t>(count));
    return out;
}

void StreamFramer::feed(std::span<const std::uint8_t> bytes) {
    if (broken_) return;
    // Drop what was consumed before the buffer grows again.
    if (start_ > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

StreamFramer::Next StreamFramer::next() {
    if (broken_) return std::monostate{};
    std::span<const std::uint8_t> pending(buffer_.data() + start_, buffer_.size() - start_);
    auto header = decode_header(pending);
    if (!header) return std::monostate{};
    if (header->byte_count < kHeaderSize || header->byte_count > kMaximumMessage) {
        broken_ = true;
        buffer_.clear();
        start_ = 0;
        return Broken{*header, header->byte_count < kHeaderSize ? status::kTooFewDataBytes : status::kTooLarge};
    }
    if (pending.size() < header->byte_count) return std::monostate{};
    Message message{*header, {pending.begin() + kHeaderSize, pending.begin() + header->byte_count}};
    start_ += header->byte_count;
    return message;
}

}  // namespace qx::hart::ip
