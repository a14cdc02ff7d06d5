/*
 * Parses the text that names a device and builds the transport for it. parse_device_locator picks
 * the kind from the prefix, strips the optional suffix and splits host from port, and reports a
 * malformed text through bad, which quotes it whole. open_device builds the serial modem or the
 * HART-IP client from the result and wraps either in a BusyRetry.
 */
#include "hart/device_locator.h"

#include <charconv>

#include "hart/busy_retry.h"
#include "hart/hart_ip_client.h"
#include "hart/serial_modem.h"

namespace qx::hart {
namespace {

constexpr std::string_view kHartIp = "hart-ip://", kSerial = "serial:", kUdp = "?udp";

DeviceLocatorError bad(std::string_view text, std::string_view why) {
    return DeviceLocatorError("device '" + std::string(text) + "': " + std::string(why) +
                           " (expected hart-ip://HOST[:PORT][?udp] or serial:PATH)");
}

std::uint16_t port_number(std::string_view text, std::string_view digits) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars is content with leading digits, so the end must be reached too: 50x is refused. A
    // number too large for unsigned comes back as an error.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || value == 0 || value > 65535)
        throw bad(text, "'" + std::string(digits) + "' is not a port number");
    return static_cast<std::uint16_t>(value);
}

}  // namespace

DeviceLocator parse_device_locator(std::string_view text) {
    DeviceLocator locator;
    if (text.starts_with(kSerial)) {
        locator.kind = DeviceLocator::Kind::Serial;
        locator.path = text.substr(kSerial.size());
        if (locator.path.empty()) throw bad(text, "no serial port");
        return locator;
    }
    if (!text.starts_with(kHartIp)) throw bad(text, "unknown kind of device");
    std::string_view rest = text.substr(kHartIp.size());
    if (rest.ends_with(kUdp)) {
        locator.udp = true;
        rest.remove_suffix(kUdp.size());
    }
    // The known suffix is already gone, so a '?' or '/' left here is something else, such as ?tcp
    // or a path.
    if (rest.find_first_of("/?") != std::string_view::npos) throw bad(text, "unexpected text after the host");
    std::string_view host = rest, port;
    if (rest.starts_with('[')) {  // [IPv6]:port
        auto close = rest.find(']');
        if (close == std::string_view::npos) throw bad(text, "no closing ']'");
        // The brackets are needed because the address has colons of its own. In [::1]:5094 close
        // is 4, the host ::1 and the rest :5094.
        host = rest.substr(1, close - 1);
        std::string_view after = rest.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) throw bad(text, "unexpected text after the host");
        if (!after.empty()) port = after.substr(1);
        if (after == ":") throw bad(text, "'' is not a port number");
    } else if (auto colon = rest.find(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        // Refused here because an empty port means the default further down.
        if (port.empty()) throw bad(text, "'' is not a port number");
    }
    if (host.empty()) throw bad(text, "no host");
    locator.host = host;
    locator.port = port.empty() ? ip::kDefaultPort : port_number(text, port);
    return locator;
}

std::unique_ptr<Transport> open_device(std::string_view text) {
    DeviceLocator locator = parse_device_locator(text);
    std::unique_ptr<Transport> transport;
    if (locator.kind == DeviceLocator::Kind::Serial) {
        transport = std::make_unique<SerialModem>(ModemOptions{locator.path});
    } else {
        ip::ClientOptions options;
        options.host = locator.host;
        options.port = locator.port;
        options.udp = locator.udp;
        // The client's constructor opens the session, so an unreachable server throws here, before
        // there is a BusyRetry.
        transport = std::make_unique<ip::Client>(options);
    }
    return std::make_unique<BusyRetry>(std::move(transport));
}

}  // namespace qx::hart
