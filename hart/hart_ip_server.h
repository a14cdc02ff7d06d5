// A HART-IP server over TCP and UDP for a device given as a Responder. It
// binds both on one address and port (loopback unless told otherwise) and
// serves on a thread of its own; every session and the device are driven
// from that one thread. A TCP connection is one peer, as is each UDP
// endpoint; a peer that stays idle past its inactivity time is let go (a TCP
// connection closed, a UDP session forgotten).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "hart/hart_ip_session.h"

namespace qx::hart::ip {

struct ServerOptions {
    std::string address = "127.0.0.1";
    std::uint16_t port = kDefaultPort;  // 0: a free port, for TCP and UDP each
    SessionLimits limits;
    // How long a TCP connection may stay open without a session.
    std::chrono::milliseconds unopened_close{std::chrono::seconds(10)};
};

// The address cannot be bound (in use, not local, not an address).
class ServeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Server {
public:
    // Binds and starts serving; throws ServeError.
    Server(ServerOptions options, Responder device);
    ~Server();  // stops
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Stops serving and waits for the server's thread: the device is no
    // longer called once this returns.
    void stop();

    std::uint16_t tcp_port() const;
    std::uint16_t udp_port() const;
    // The sessions open now, and the peers known (TCP connections and UDP
    // endpoints with a session), for watching the server from outside.
    std::size_t open_sessions() const;
    std::size_t peers() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qx::hart::ip
