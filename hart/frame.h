// The HART frame, as it passes between a master and a field device:
// preambles (0xFF), the delimiter, the address (one byte with the polling
// address in a short frame, five bytes in a long frame), the command, the
// byte count, in a reply the response code and the device status, the data,
// and the longitudinal parity (the XOR of every byte from the delimiter on).
// Delimiters: 0x02 / 0x82 from the master, 0x06 / 0x86 from the device
// (short / long). A master reaches a device by its polling address only for
// command 0, which answers with the long address.
// Pure functions: decoding reads only inside the span it is given and either
// returns a whole frame or throws FrameError.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <variant>
#include <vector>

namespace qx::hart {

// The long address a device is reached by: the low six bits of its
// manufacturer code, its device type and its 24-bit device id, with the
// master's bit (primary master) and the burst-mode bit in the first byte.
struct LongAddress {
    std::uint8_t manufacturer = 0;  // only the low six bits travel
    std::uint8_t device_type = 0;
    std::uint32_t device_id = 0;  // only the low 24 bits travel
    bool primary_master = true;
    bool burst = false;
    bool operator==(const LongAddress&) const = default;
};

// The one-byte address of a short frame: the polling address with the
// master's bit and the burst-mode bit.
struct PollingAddress {
    std::uint8_t polling = 0;  // only the low six bits travel
    bool primary_master = true;
    bool burst = false;
    bool operator==(const PollingAddress&) const = default;
};

using Address = std::variant<PollingAddress, LongAddress>;

// Whether two addresses reach the same device, whoever sends: the same long
// address, or the same polling address.
bool same_device(const Address& a, const Address& b);


// The two status bytes that begin every reply's data.
struct ReplyStatus {
    std::uint8_t response_code = 0;
    std::uint8_t device_status = 0;
    bool operator==(const ReplyStatus&) const = default;
};

struct Frame {
    Address address;
    std::uint8_t command = 0;
    std::optional<ReplyStatus> status;  // present exactly in a reply
    std::vector<std::uint8_t> data;     // after the status bytes in a reply
    bool operator==(const Frame&) const = default;
};

class FrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::uint8_t kShortRequestDelimiter = 0x02, kShortReplyDelimiter = 0x06,
                              kRequestDelimiter = 0x82, kReplyDelimiter = 0x86;
inline constexpr int kDefaultPreambles = 5;

// The bytes of `frame`, after `preambles` preamble bytes. Throws FrameError
// when the data do not fit the byte count, or for fewer than two preambles.
std::vector<std::uint8_t> encode_frame(const Frame& frame, int preambles = kDefaultPreambles);

// The frame that `bytes` hold, which must be exactly one frame. Throws
// FrameError naming what is wrong: too few preambles, an unknown delimiter,
// a frame cut short or followed by stray bytes, a reply without its status
// bytes, a wrong checksum.
Frame decode_frame(std::span<const std::uint8_t> bytes);

}  // namespace qx::hart
