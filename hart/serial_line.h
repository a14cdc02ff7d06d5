// A serial port set up for a HART modem: 1200 baud, 8 data bits, odd
// parity, 1 stop bit, no flow control. Sending keys the modem's carrier
// with RTS for the length of the frame (a pseudo-terminal has no modem
// lines; there RTS is left alone). Receiving takes one frame: it waits a
// given time for its first character, then at most the gap time between
// characters, and ends when the frame's byte count says it is whole.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qx::hart {

class SerialLine {
public:
    // Throws TransportError naming the port when it cannot be opened or set up.
    explicit SerialLine(const std::string& path);
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // Writes the frame, RTS keyed around it; throws TransportError when the
    // port fails.
    void send(std::span<const std::uint8_t> frame);

    struct Received {
        std::vector<std::uint8_t> bytes;  // empty: nothing came in the first wait
        bool whole = false;               // false: the gap time passed mid-frame
    };
    Received receive(std::chrono::microseconds first, std::chrono::microseconds gap);

    // Drops whatever was received and not taken, before a new request.
    void discard_input();

    const std::string& path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qx::hart
