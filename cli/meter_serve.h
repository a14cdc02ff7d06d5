// quorvex meter serve: the simulated meter for other HART hosts, over
// HART-IP (TCP and UDP on one address and port, loopback unless told
// otherwise) and, when asked, on a serial line. It serves until SIGINT or
// SIGTERM, bringing the state file up to date every second while the meter
// changes and saving it once more on the way out.
#pragma once

#include <CLI/CLI.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace qx::cli {

struct MeterServeOptions {
    std::string listen = "127.0.0.1:5094";
    std::optional<std::filesystem::path> state;
    std::optional<std::string> serial;  // a serial port or pseudo-terminal
    bool paced = false;                 // the serial line answers at 1200 baud
    std::size_t sessions = 8;
};

// Adds `meter serve` to the command line; the subcommand it returns was
// parsed when the user asked for it.
CLI::App* add_meter_serve(CLI::App& app, MeterServeOptions& options);

// Serves until a signal; says where on `out` once it serves. Throws
// UsageError for a listen address it cannot parse, hart::ip::ServeError,
// hart::TransportError or device::StateError when it cannot start.
void meter_serve(const MeterServeOptions& options, std::ostream& out);

}  // namespace qx::cli
