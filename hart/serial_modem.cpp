#include "hart/serial_modem.h"

#include "hart/transport_error.h"

namespace qx::hart {

SerialModem::SerialModem(ModemOptions options) : options_(std::move(options)), line_(options_.path) {}

Exchanged SerialModem::exchange(std::span<const std::uint8_t> request) {
    bool broken = false;
    for (int attempt = 0; attempt < std::max(options_.attempts, 1); ++attempt) {
        try {
            line_.discard_input();
            line_.send(request);
            auto reply = line_.receive(options_.reply_timeout, options_.gap_timeout);
            if (reply.whole) return Exchanged::replied(std::move(reply.bytes));
            broken = broken || !reply.bytes.empty();
        } catch (const TransportError& error) {
            return Exchanged::failed(error.what());
        }
    }
    if (broken) return Exchanged::failed("serial port " + line_.path() + ": the reply came broken");
    return Exchanged::timed_out();
}

}  // namespace qx::hart
