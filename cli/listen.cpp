/*
 * Splits a --listen text into a host and an optional port, throwing UsageError when it is
 * malformed.
 */
#include "cli/listen.h"

#include <charconv>

#include "cli/arguments.h"

namespace qx::cli {

ListenAddress listen_address(const std::string& text) {
    // Without a port separator the whole text stays the host.
    ListenAddress address{text, std::nullopt};
    std::string port;
    if (text.starts_with('[')) {
        auto close = text.find(']');
        if (close == std::string::npos) throw UsageError("--listen: no closing ']' in '" + text + "'");
        address.host = text.substr(1, close - 1);
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':') throw UsageError("--listen: unexpected text after ']' in '" + text + "'");
            port = text.substr(close + 2);
        }
    } else if (auto colon = text.rfind(':'); colon != std::string::npos) {
        // The last colon splits, so an address with its own colons needs brackets, as in [::1]:80.
        address.host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    // The second test catches "host:", whose port is empty. The number must use up the whole port
    // text, so "80x" is refused.
    if (!port.empty() || text.ends_with(':')) {
        unsigned value = 0;
        auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (port.empty() || error != std::errc{} || end != port.data() + port.size() || value > 65535)
            throw UsageError("--listen: '" + port + "' is not a port number");
        address.port = static_cast<std::uint16_t>(value);
    }
    return address;
}

}  // namespace qx::cli
