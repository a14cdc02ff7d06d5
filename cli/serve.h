// quorvex serve: the web host. Serves the page on a local address (loopback
// unless told otherwise; another address asks for a token, printed with the
// address) and drives one device session: the simulated meter in this
// process (its parameters in a state file when one is given), or the device
// a --device locator names. It serves until SIGINT or SIGTERM.
#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace qx::cli {

struct ServeOptions {
    std::string listen = "127.0.0.1:8080";
    std::optional<std::string> device;  // hart-ip://HOST[:PORT][?udp] or serial:PATH
    std::optional<std::filesystem::path> state;
};

// Adds `serve` to the command line; the subcommand it returns was parsed
// when the user asked for it.
CLI::App* add_serve(CLI::App& app, ServeOptions& options);

// Serves until a signal; prints the address on `out` once it serves. Throws
// UsageError for a listen address or device locator it cannot use,
// web::WebServeError or device::StateError when it cannot start.
void serve(const ServeOptions& options, std::ostream& out);

}  // namespace qx::cli
