// Where a server of the tool listens, as --listen gives it: HOST:PORT, HOST,
// or [IPv6]:PORT.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qx::cli {

struct ListenAddress {
    std::string host;
    std::optional<std::uint16_t> port;  // none: the server's own default
};

// Throws UsageError naming what is wrong with the text.
ListenAddress listen_address(const std::string& text);

}  // namespace qx::cli
