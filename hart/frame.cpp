/*
 * Builds HART frames as bytes and reads them back. encode_frame writes preambles, header, status
 * bytes if present, data and a closing parity byte. decode_frame checks preambles, delimiter,
 * lengths and parity before it fills a Frame, each length check coming ahead of the reads that
 * rely on it. Whether status is present separates reply from request in both directions.
 */
#include "hart/frame.h"

#include <string>

namespace qx::hart {
namespace {

constexpr std::uint8_t kPreamble = 0xFF;
constexpr std::size_t kMinimumPreambles = 2;
// Delimiter, address, command, byte count.
constexpr std::size_t header_size(bool long_frame) { return 1 + (long_frame ? 5 : 1) + 1 + 1; }
// The first two share a value but belong to different bytes: the long-frame bit to the delimiter,
// the master and burst bits to the first address byte.
constexpr std::uint8_t kLongFrameBit = 0x80, kMasterBit = 0x80, kBurstBit = 0x40;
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

// Compares just the bits that travel and leaves out the master and burst bits, so a request and
// its reply match. A long and a polling address never match, even if one device answers to both.
bool same_device(const Address& a, const Address& b) {
    if (const auto* one = std::get_if<LongAddress>(&a)) {
        const auto* other = std::get_if<LongAddress>(&b);
        return other && (one->manufacturer & 0x3F) == (other->manufacturer & 0x3F) &&
               one->device_type == other->device_type && (one->device_id & 0xFFFFFF) == (other->device_id & 0xFFFFFF);
    }
    const auto* other = std::get_if<PollingAddress>(&b);
    return other && (std::get<PollingAddress>(a).polling & 0x3F) == (other->polling & 0x3F);
}

std::vector<std::uint8_t> encode_frame(const Frame& frame, int preambles) {
    if (preambles < static_cast<int>(kMinimumPreambles)) throw FrameError("a frame needs at least two preambles");
    // The status bytes count as data on the wire, which leaves a reply at most 253 bytes of its
    // own.
    std::size_t count = frame.data.size() + (frame.status ? 2 : 0);
    if (count > kMaximumCount) throw FrameError(std::to_string(count) + " bytes do not fit one frame's byte count");
    std::vector<std::uint8_t> out(static_cast<std::size_t>(preambles), kPreamble);
    // Marks the delimiter, where the parity starts; the preambles stay out of it.
    std::size_t start = out.size();
    auto bits = [](const auto& a) {
        return static_cast<std::uint8_t>((a.primary_master ? kMasterBit : 0) | (a.burst ? kBurstBit : 0));
    };
    if (const auto* a = std::get_if<LongAddress>(&frame.address)) {
        out.push_back(frame.status ? kReplyDelimiter : kRequestDelimiter);
        out.push_back(static_cast<std::uint8_t>(bits(*a) | (a->manufacturer & 0x3F)));
        out.push_back(a->device_type);
        // Most significant byte first: 0x123456 goes out as 12 34 56. The cast drops anything
        // above 24 bits.
        for (int shift = 16; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(a->device_id >> shift));
    } else {
        const auto& polling = std::get<PollingAddress>(frame.address);
        out.push_back(frame.status ? kShortReplyDelimiter : kShortRequestDelimiter);
        out.push_back(static_cast<std::uint8_t>(bits(polling) | (polling.polling & 0x3F)));
    }
    out.push_back(frame.command);
    out.push_back(static_cast<std::uint8_t>(count));
    if (frame.status) {
        out.push_back(frame.status->response_code);
        out.push_back(frame.status->device_status);
    }
    out.insert(out.end(), frame.data.begin(), frame.data.end());
    // The parity is computed before push_back runs, so it covers everything up to the last data
    // byte and the span is no longer used if the vector reallocates.
    out.push_back(parity(std::span(out).subspan(start)));
    return out;
}

Frame decode_frame(std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] == kPreamble) ++at;
    if (at < kMinimumPreambles) throw FrameError("frame has " + std::to_string(at) + " preambles, at least two needed");
    // No accepted delimiter is 0xFF, so the preamble count cannot swallow the start of a frame.
    auto frame_bytes = bytes.subspan(at);
    if (frame_bytes.empty()) throw FrameError("frame ends after its preambles");
    std::uint8_t delimiter = frame_bytes[0];
    if (delimiter != kRequestDelimiter && delimiter != kReplyDelimiter && delimiter != kShortRequestDelimiter &&
        delimiter != kShortReplyDelimiter)
        throw FrameError("unknown delimiter " + hex(delimiter) +
                         ", only start and acknowledge frames (0x02, 0x06, 0x82, 0x86) are understood");
    bool long_frame = (delimiter & kLongFrameBit) != 0;
    const std::size_t header = header_size(long_frame);
    // The smallest frame is a header and a checksum: 5 bytes short, 9 long. Passing this makes
    // every header byte readable below.
    if (frame_bytes.size() < header + 1)
        throw FrameError("frame cut short: " + std::to_string(frame_bytes.size()) + " bytes after the preambles");
    std::size_t count = frame_bytes[header - 1];
    std::size_t expected = header + count + 1;
    // Demands an exact match, so stray bytes after the checksum are refused like missing ones. A
    // short frame with count 3 must have 4 + 3 + 1 = 8 bytes.
    if (frame_bytes.size() != expected)
        throw FrameError("byte count " + std::to_string(count) + " does not match the frame: " +
                         std::to_string(frame_bytes.size()) + " bytes after the preambles where " +
                         std::to_string(expected) + " belong");
    std::uint8_t sum = parity(frame_bytes.first(expected - 1));
    if (sum != frame_bytes[expected - 1])
        throw FrameError("checksum " + hex(frame_bytes[expected - 1]) + " where the bytes give " + hex(sum));
    Frame frame;
    bool master = (frame_bytes[1] & kMasterBit) != 0, burst = (frame_bytes[1] & kBurstBit) != 0;
    auto low_bits = static_cast<std::uint8_t>(frame_bytes[1] & 0x3F);
    if (long_frame)
        frame.address = LongAddress{low_bits, frame_bytes[2],
                                    static_cast<std::uint32_t>(frame_bytes[3]) << 16 |
                                        static_cast<std::uint32_t>(frame_bytes[4]) << 8 | frame_bytes[5],
                                    master, burst};
    else
        frame.address = PollingAddress{low_bits, master, burst};
    // Command and byte count are the last two header bytes in both forms, so counting back from
    // the header size suits either address length.
    frame.command = frame_bytes[header - 2];
    auto data = frame_bytes.subspan(header, count);
    if (delimiter == kReplyDelimiter || delimiter == kShortReplyDelimiter) {
        // Must precede the reads of data[0] and data[1], since a count of 0 or 1 passes the length
        // check.
        if (count < 2) throw FrameError("reply without its two status bytes");
        frame.status = ReplyStatus{data[0], data[1]};
        data = data.subspan(2);
    }
    frame.data.assign(data.begin(), data.end());
    return frame;
}

}  // namespace qx::hart
