// Where a host finds its device, as the --device option names it:
//   hart-ip://HOST[:PORT][?udp]   a HART-IP server (TCP unless ?udp; port 5094)
//   serial:PATH                   a HART modem on a serial port
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "hart/transport.h"

namespace qx::hart {

struct DeviceLocator {
    enum class Kind { HartIp, Serial } kind = Kind::HartIp;
    std::string host;  // HART-IP
    std::uint16_t port = 0;
    bool udp = false;
    std::string path;  // serial
    bool operator==(const DeviceLocator&) const = default;
};

class DeviceLocatorError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Throws DeviceLocatorError saying what is wrong with the text.
DeviceLocator parse_device_locator(std::string_view text);

// The transport to the device the locator names, open (for HART-IP, with its
// session), asking again when the device is busy. Throws DeviceLocatorError,
// or TransportError when the device cannot be reached.
std::unique_ptr<Transport> open_device(std::string_view locator);

}  // namespace qx::hart
