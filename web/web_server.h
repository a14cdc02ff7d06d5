// quorvex serve: the device in the browser. An HTTP server for the page's
// files (built into the binary, sent with a content security policy) and a
// WebSocket at /ws for everything else: the tabs' requests and the
// session's events (live values, changes, dialogs, frames, the connection).
// It serves on a thread of its own over Boost.Asio and Beast; the device
// session runs on the driver's thread.
//
// Loopback by default. Bound to another address it asks for a token, which
// every request carries: in the address (?token=...) the first time, then
// in a cookie the page sets. On loopback, requests that name another host
// or come from another origin are refused, so that no other site reaches
// the device through the browser.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "web/device_driver.h"

namespace qx::web {

struct WebOptions {
    std::string address = "127.0.0.1";
    std::uint16_t port = 8080;  // 0: a free port
    // Required of every request when set; serve makes one for an address
    // that is not loopback.
    std::optional<std::string> token;
    DriverTiming timing;
};

// The address cannot be bound (in use, not local, not an address).
class WebServeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WebServer {
public:
    // Binds, starts the device session and serves; throws WebServeError.
    WebServer(WebOptions options, DeviceSource source);
    ~WebServer();  // stops
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    std::uint16_t port() const;
    // Stops serving: a method in progress is aborted, every tab let go.
    void stop();

    // The server's insides, which its connections reach.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Whether the address is a loopback address (127.0.0.0/8, ::1, "localhost").
bool is_loopback(const std::string& address);

// A fresh random token of 32 hex digits.
std::string make_token();

}  // namespace qx::web
