// A HART-IP peer for tests that sends whatever bytes it is given, over TCP
// or UDP on loopback, and reads what comes back within a bound.
#pragma once

// Boost 1.74's Asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>

#include <chrono>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "hart/hart_ip_message.h"

namespace qx::test {

// Runs on the calling thread alone: the asynchronous reads exist only to put a time limit on a
// wait, and the io_context makes progress only inside read_some.
class RawPeer {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr std::chrono::seconds kWait{3};

    RawPeer(std::uint16_t port, bool udp) : udp_(udp) {
        // Connecting the UDP socket sends nothing; it fixes the remote address, so only datagrams
        // from that port are received. A connection that fails throws.
        auto loopback = boost::asio::ip::make_address("127.0.0.1");
        if (udp_) udp_socket_.connect({loopback, port});
        else tcp_socket_.connect({loopback, port});
    }

    // Over UDP one call is one datagram. Over TCP the write returns when all bytes are handed
    // over, and the server may receive them in other pieces.
    void send(std::span<const std::uint8_t> bytes) {
        if (udp_) udp_socket_.send(boost::asio::buffer(bytes.data(), bytes.size()));
        else boost::asio::write(tcp_socket_, boost::asio::buffer(bytes.data(), bytes.size()));
    }
    void send(const hart::ip::Message& message) { send(hart::ip::encode(message)); }

    // The next message; none when nothing whole came within the bound or the
    // server closed the connection.
    std::optional<hart::ip::Message> receive() {
        for (;;) {
            // The framer is asked before the socket, since one earlier read may have brought
            // several messages.
            if (!udp_) {
                auto next = framer_.next();
                if (auto* message = std::get_if<hart::ip::Message>(&next)) return *message;
            }
            auto size = read_some();
            if (!size) return std::nullopt;
            if (udp_) {
                std::span<const std::uint8_t> datagram(chunk_.data(), *size);
                auto header = hart::ip::decode_header(datagram);
                if (!header) return std::nullopt;
                // The body is whatever follows the header in the datagram; the header's byte count
                // is passed on for the caller to compare, not applied here.
                return hart::ip::Message{*header, {datagram.begin() + hart::ip::kHeaderSize, datagram.end()}};
            }
            framer_.feed(std::span(chunk_.data(), *size));
        }
    }

    // Whether the server closed the TCP connection within the bound.
    bool closed_by_server() {
        // Replies still on their way are read and dropped until a read fails. eof_ then tells a
        // closed connection from a wait that ran out.
        for (;;) {
            auto size = read_some();
            if (!size) return eof_;
        }
    }

    // The byte count stays 0 for encode to fill in, and the sequence numbers rise by one from 1
    // with each message built, whether or not it is sent.
    hart::ip::Message request(std::uint8_t id, Bytes body = {}) {
        return {{hart::ip::kVersion, hart::ip::message_type::kRequest, id, 0, sequence_++, 0}, std::move(body)};
    }
    hart::ip::Message initiate(std::chrono::milliseconds inactivity = std::chrono::seconds(30)) {
        return request(hart::ip::message_id::kSessionInitiate,
                       hart::ip::encode(hart::ip::SessionRequest{hart::ip::host_type::kPrimary, inactivity}));
    }

private:
    std::optional<std::size_t> read_some() {
        bool done = false;
        std::size_t size = 0;
        boost::system::error_code error;
        // The handler writes to local variables by reference, so read_some must not return while
        // the read is still pending.
        auto handler = [&](boost::system::error_code result, std::size_t n) {
            error = result;
            size = n;
            done = true;
        };
        if (udp_) udp_socket_.async_receive(boost::asio::buffer(chunk_), handler);
        else tcp_socket_.async_read_some(boost::asio::buffer(chunk_), handler);
        // A run that finished its work leaves the context stopped, and without the restart the
        // next run would return at once.
        io_.restart();
        io_.run_for(kWait);
        // On a timeout the read is cancelled and the context run once more, so that the handler is
        // called before its locals go. It reports an aborted operation, which makes the result
        // empty and leaves eof_ false.
        if (!done) {
            if (udp_) udp_socket_.cancel();
            else tcp_socket_.cancel();
            io_.restart();
            io_.run();
        }
        // A reset counts as a close too: a server that closes with unread data can cause one in
        // place of an orderly end.
        eof_ = error == boost::asio::error::eof || error == boost::asio::error::connection_reset;
        if (error || !done) return std::nullopt;
        return size;
    }

    bool udp_;
    // Declared before the sockets, which are built on it and must be destroyed first.
    boost::asio::io_context io_;
    boost::asio::ip::tcp::socket tcp_socket_{io_};
    boost::asio::ip::udp::socket udp_socket_{io_};
    std::array<std::uint8_t, 2048> chunk_{};
    hart::ip::StreamFramer framer_;
    std::uint16_t sequence_ = 1;
    bool eof_ = false;
};

}  // namespace qx::test
