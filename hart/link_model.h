// The time a HART loop takes: at 1200 baud a character is 11 bits (start, 8
// data, odd parity, stop), and between a request and its reply the device
// turns the line around. LinkModel wraps a transport and adds that time to
// each exchange: charged to a running total (so a benchmark reports how long
// a job would take on a real loop without waiting for it), or really waited.
#pragma once

#include <chrono>
#include <cstddef>

#include "hart/transport.h"

namespace qx::hart {

inline constexpr int kBaud = 1200;
inline constexpr int kBitsPerCharacter = 11;

// The time `characters` take on the line.
std::chrono::microseconds character_time(std::size_t characters = 1);

// The HART data-link times, in character times: how long a master waits for
// the first character of a reply, and the longest gap between two
// characters of one frame before it is broken.
inline constexpr std::size_t kReplyTimeoutCharacters = 33;
inline constexpr std::size_t kTurnaroundCharacters = 2;

class LinkModel final : public Transport {
public:
    enum class Mode { Charge, Wait };
    LinkModel(Transport& inner, Mode mode) : inner_(inner), mode_(mode) {}

    Exchanged exchange(std::span<const std::uint8_t> request) override;

    // The line time of every exchange so far.
    std::chrono::microseconds line_time() const { return line_time_; }

private:
    Transport& inner_;
    Mode mode_;
    std::chrono::microseconds line_time_{0};
};

}  // namespace qx::hart
