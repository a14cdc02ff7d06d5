// The server side of a HART-IP session, whatever carries it: what a
// request gets back and whether the peer is to be let go. One
// ServerSession stands for one peer (a TCP connection or a UDP endpoint);
// SessionSlots counts the sessions open across all of them, so the limit
// holds for TCP and UDP together.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "hart/hart_ip_message.h"

namespace qx::hart::ip {

// The device behind the server: the reply to one request frame (with its
// preambles), or none when the device stays silent.
using Responder = std::function<std::optional<std::vector<std::uint8_t>>(std::span<const std::uint8_t> request)>;

struct SessionLimits {
    std::size_t sessions = 8;
    // The inactivity close time a host may ask for; a time outside is taken
    // to the nearest limit with a warning.
    std::chrono::milliseconds shortest{100}, longest{std::chrono::hours(1)};
};

// Taken and given back on the server's thread; read from any.
class SessionSlots {
public:
    explicit SessionSlots(std::size_t limit) : limit_(limit) {}
    bool take();
    void give_back();
    std::size_t open() const { return open_; }

private:
    std::size_t limit_;
    std::atomic<std::size_t> open_{0};
};

class ServerSession {
public:
    ServerSession(SessionSlots& slots, const SessionLimits& limits, const Responder& device);
    ~ServerSession();
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    struct Outcome {
        std::optional<Message> reply;  // none when the device stayed silent
        bool close = false;            // the peer is to be let go after the reply
    };
    Outcome handle(const Message& request);
    // A stream whose byte count cannot be trusted: the status, then close.
    Outcome broken(const StreamFramer::Broken& broken);

    bool open() const { return open_; }
    // How long the session may stay idle; before it opens, the longest time.
    std::chrono::milliseconds inactivity() const { return inactivity_; }

private:
    Outcome initiate(const Message& request);
    Outcome pass_through(const Message& request);
    void close_session();

    SessionSlots& slots_;
    const SessionLimits& limits_;
    const Responder& device_;
    bool open_ = false;
    std::chrono::milliseconds inactivity_;
};

}  // namespace qx::hart::ip
