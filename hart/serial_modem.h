// The host side of a HART modem on a serial port: each exchange sends the
// request frame (with its preambles) and takes the reply, within the HART
// data-link times; a reply that does not come, or comes broken, is asked
// for again, up to the given attempts.
#pragma once

#include <chrono>
#include <string>

#include "hart/link_model.h"
#include "hart/serial_line.h"
#include "hart/transport.h"

namespace qx::hart {

struct ModemOptions {
    std::string path;
    std::chrono::microseconds reply_timeout = character_time(kReplyTimeoutCharacters);
    // A little more than the one character HART allows, for the buffering
    // of USB modems.
    std::chrono::microseconds gap_timeout = character_time(3);
    int attempts = 3;
};

class SerialModem final : public Transport {
public:
    // Throws TransportError when the port cannot be opened.
    explicit SerialModem(ModemOptions options);
    Exchanged exchange(std::span<const std::uint8_t> request) override;

private:
    ModemOptions options_;
    SerialLine line_;
};

}  // namespace qx::hart
