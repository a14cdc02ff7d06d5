// The host side of HART-IP: a Transport that opens one session when it is
// made (connect, session initiate), keeps it for its life with keep-alives
// while the host is idle, and closes it when it goes. Each exchange carries
// one frame in a token-passing PDU and waits for the PDU that answers it (by
// sequence number) for the reply timeout; over UDP a request without an
// answer is sent again, as a datagram may be lost.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "hart/hart_ip_message.h"
#include "hart/transport.h"
#include "hart/transport_error.h"

namespace qx::hart::ip {

struct ClientOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = kDefaultPort;
    bool udp = false;
    std::chrono::milliseconds reply_timeout{std::chrono::seconds(3)};
    // The inactivity close time asked of the server; keep-alives go after a
    // third of the time it grants.
    std::chrono::milliseconds inactivity{std::chrono::seconds(30)};
    int datagram_attempts = 3;  // UDP only
    std::uint8_t host_type = host_type::kPrimary;
};

class Client final : public Transport {
public:
    // Throws TransportError with one line: the host cannot be reached, or
    // refuses the session (and why).
    explicit Client(ClientOptions options);
    ~Client() override;  // closes the session
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // A reply; a timeout; or an error naming the server and the reason: the
    // session was closed, the server refused the PDU.
    Exchanged exchange(std::span<const std::uint8_t> request) override;

    // The inactivity close time the server granted.
    std::chrono::milliseconds granted_inactivity() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qx::hart::ip
