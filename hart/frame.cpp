#include "hart/frame.h"

#include <string>

namespace qx::hart {
namespace {

constexpr std::uint8_t kPreamble = 0xFF;
constexpr std::size_t kMinimumPreambles = 2;
constexpr std::size_t kHeader = 1 + 5 + 1 + 1;  // delimiter, address, command, byte count
constexpr std::size_t kMaximumCount = 255;

std::uint8_t parity(std::span<const std::uint8_t> bytes) {
    std::uint8_t sum = 0;
    for (std::uint8_t b : bytes) sum ^= b;
    return sum;
}

std::string hex(unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[value >> 4 & 0xF] + digits[value & 0xF];
}

}  // namespace

bool same_device(const LongAddress& a, const LongAddress& b) {
    return (a.manufacturer & 0x3F) == (b.manufacturer & 0x3F) && a.device_type == b.device_type &&
           (a.device_id & 0xFFFFFF) == (b.device_id & 0xFFFFFF);
}

std::vector<std::uint8_t> encode_frame(const Frame& frame, int preambles) {
    if (preambles < static_cast<int>(kMinimumPreambles)) throw FrameError("a frame needs at least two preambles");
    std::size_t count = frame.data.size() + (frame.status ? 2 : 0);
    if (count > kMaximumCount) throw FrameError(std::to_string(count) + " bytes do not fit one frame's byte count");
    std::vector<std::uint8_t> out(static_cast<std::size_t>(preambles), kPreamble);
    std::size_t start = out.size();
    const LongAddress& a = frame.address;
    out.push_back(frame.status ? kReplyDelimiter : kRequestDelimiter);
    out.push_back(static_cast<std::uint8_t>((a.primary_master ? 0x80 : 0) | (a.burst ? 0x40 : 0) | (a.manufacturer & 0x3F)));
    out.push_back(a.device_type);
    for (int shift = 16; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(a.device_id >> shift));
    out.push_back(frame.command);
    out.push_back(static_cast<std::uint8_t>(count));
    if (frame.status) {
        out.push_back(frame.status->response_code);
        out.push_back(frame.status->device_status);
    }
    out.insert(out.end(), frame.data.begin(), frame.data.end());
    out.push_back(parity(std::span(out).subspan(start)));
    return out;
}

Frame decode_frame(std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] == kPreamble) ++at;
    if (at < kMinimumPreambles) throw FrameError("frame has " + std::to_string(at) + " preambles, at least two needed");
    auto frame_bytes = bytes.subspan(at);
    if (frame_bytes.empty()) throw FrameError("frame ends after its preambles");
    std::uint8_t delimiter = frame_bytes[0];
    if (delimiter != kRequestDelimiter && delimiter != kReplyDelimiter)
        throw FrameError("unknown delimiter " + hex(delimiter) + ", only long frames (0x82, 0x86) are understood");
    if (frame_bytes.size() < kHeader + 1)
        throw FrameError("frame cut short: " + std::to_string(frame_bytes.size()) + " bytes after the preambles");
    std::size_t count = frame_bytes[kHeader - 1];
    std::size_t expected = kHeader + count + 1;
    if (frame_bytes.size() != expected)
        throw FrameError("byte count " + std::to_string(count) + " does not match the frame: " +
                         std::to_string(frame_bytes.size()) + " bytes after the preambles where " +
                         std::to_string(expected) + " belong");
    std::uint8_t sum = parity(frame_bytes.first(expected - 1));
    if (sum != frame_bytes[expected - 1])
        throw FrameError("checksum " + hex(frame_bytes[expected - 1]) + " where the bytes give " + hex(sum));
    Frame frame;
    frame.address.primary_master = (frame_bytes[1] & 0x80) != 0;
    frame.address.burst = (frame_bytes[1] & 0x40) != 0;
    frame.address.manufacturer = frame_bytes[1] & 0x3F;
    frame.address.device_type = frame_bytes[2];
    frame.address.device_id =
        static_cast<std::uint32_t>(frame_bytes[3]) << 16 | static_cast<std::uint32_t>(frame_bytes[4]) << 8 | frame_bytes[5];
    frame.command = frame_bytes[6];
    auto data = frame_bytes.subspan(kHeader, count);
    if (delimiter == kReplyDelimiter) {
        if (count < 2) throw FrameError("reply without its two status bytes");
        frame.status = ReplyStatus{data[0], data[1]};
        data = data.subspan(2);
    }
    frame.data.assign(data.begin(), data.end());
    return frame;
}

}  // namespace qx::hart
