// A device on a serial line, for a host at the other end (a modem, or a
// pseudo-terminal pair in tests): it takes each request frame as it comes
// and writes the device's reply, on a thread of its own. Paced, it waits
// the turnaround before answering and the reply's 1200-baud character time
// after, as a device on a real loop would.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "hart/hart_ip_session.h"
#include "hart/serial_line.h"

namespace qx::hart {

class SerialServer {
public:
    // Throws TransportError when the port cannot be opened.
    SerialServer(const std::string& path, ip::Responder device, bool paced = false);
    ~SerialServer();  // stops
    SerialServer(const SerialServer&) = delete;
    SerialServer& operator=(const SerialServer&) = delete;

    // Stops serving and waits for the thread: the device is no longer
    // called once this returns.
    void stop();

private:
    void serve();

    SerialLine line_;
    ip::Responder device_;
    bool paced_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace qx::hart
