#include "hart/serial_line.h"

// Boost 1.74's Asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>

#include <sys/ioctl.h>
#include <termios.h>

#include <array>

#include "hart/link_model.h"
#include "hart/serial_framing.h"
#include "hart/transport_error.h"

namespace qx::hart {

namespace asio = boost::asio;

struct SerialLine::Impl {
    std::string path;
    asio::io_context io;
    asio::serial_port port{io};
    std::vector<std::uint8_t> pending;  // received, not yet taken
    std::array<std::uint8_t, 256> chunk{};

    // Reads what is there, waiting at most `wait`; false when nothing came.
    bool read_some(std::chrono::microseconds wait) {
        bool done = false;
        std::size_t size = 0;
        boost::system::error_code error;
        port.async_read_some(asio::buffer(chunk), [&](boost::system::error_code result, std::size_t n) {
            error = result;
            size = n;
            done = true;
        });
        io.restart();
        io.run_for(wait);
        if (!done) {
            port.cancel();
            io.restart();
            io.run();  // the cancelled read completes
        }
        if (error && error != asio::error::operation_aborted)
            throw TransportError("serial port " + path + ": " + error.message());
        pending.insert(pending.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(size));
        return size > 0;
    }

    void rts(bool on) {
        int bit = TIOCM_RTS;
        // A pseudo-terminal refuses: it has no modem lines to key.
        (void)::ioctl(port.native_handle(), on ? TIOCMBIS : TIOCMBIC, &bit);
    }
};

SerialLine::SerialLine(const std::string& path) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    boost::system::error_code error;
    impl_->port.open(path, error);
    using port = asio::serial_port_base;
    if (!error) impl_->port.set_option(port::baud_rate(kBaud), error);
    if (!error) impl_->port.set_option(port::character_size(8), error);
    if (!error) impl_->port.set_option(port::parity(port::parity::odd), error);
    if (!error) impl_->port.set_option(port::stop_bits(port::stop_bits::one), error);
    if (!error) impl_->port.set_option(port::flow_control(port::flow_control::none), error);
    if (error) throw TransportError("cannot open serial port " + path + ": " + error.message());
    impl_->rts(false);
}

SerialLine::~SerialLine() = default;

const std::string& SerialLine::path() const { return impl_->path; }

void SerialLine::send(std::span<const std::uint8_t> frame) {
    impl_->rts(true);
    boost::system::error_code error;
    asio::write(impl_->port, asio::buffer(frame.data(), frame.size()), error);
    // The carrier stays keyed until the last character has left.
    ::tcdrain(impl_->port.native_handle());
    impl_->rts(false);
    if (error) throw TransportError("serial port " + impl_->path + ": " + error.message());
}

SerialLine::Received SerialLine::receive(std::chrono::microseconds first, std::chrono::microseconds gap) {
    auto& pending = impl_->pending;
    if (pending.empty() && !impl_->read_some(first)) return {};
    for (;;) {
        auto length = frame_length(pending);
        if (length && pending.size() >= *length) {
            Received frame{{pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(*length)}, true};
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(*length));
            return frame;
        }
        if (!impl_->read_some(gap)) {
            Received broken{std::move(pending), false};
            pending.clear();
            return broken;
        }
    }
}

void SerialLine::discard_input() {
    ::tcflush(impl_->port.native_handle(), TCIFLUSH);
    impl_->pending.clear();
}

}  // namespace qx::hart
