// quorvex config: configurations saved from the device, shown and edited
// offline, compared, and downloaded with the download methods.
//
//   quorvex config save FILE
//   quorvex config show FILE [MENU] [--lang en|de|fr|it] [--json]
//   quorvex config set FILE NAME=VALUE...
//   quorvex config diff A [B]            B, or the connected device; exit 1 when they differ
//   quorvex config download FILE
//   quorvex config post-download FILE | --lock locked|customer|service
#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/device_commands.h"

namespace qx::cli {

struct ConfigOptions {
    std::filesystem::path file;                 // save, show, set, download; the first of diff
    std::optional<std::filesystem::path> other; // the second of diff
    std::string menu = "OfflineMenuDTM", language = "en";
    bool json = false;
    std::vector<std::string> assignments;
    std::string lock;
};

// Adds `config` and its verbs; the subcommand it returns was parsed when
// the user asked for one of them.
CLI::App* add_config(CLI::App& app, ConfigOptions& options);

// The verb that was parsed. Throws UsageError, session::ConfigurationError
// for a file that is refused, and what the device's flows throw.
CommandOutput config_command(const CLI::App& config, const ConfigOptions& options, const DeviceOptions& device);

}  // namespace qx::cli
