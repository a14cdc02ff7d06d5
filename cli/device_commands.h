// The sub-commands that talk to the simulated meter through the reference
// host's device session: menu, read, write and run. Each registers the
// module's items, checks its arguments (UsageError), opens the meter (from
// its state file when one is given), connects, does its work and gives back
// the whole output; nothing is printed before it is complete.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qx::cli {

struct DeviceOptions {
    std::optional<std::filesystem::path> state;  // the meter's state file
    std::optional<std::filesystem::path> trace;  // the frame trace
    std::vector<std::string> answers;            // for the methods' prompts, in order: numbers or entry texts
    std::optional<std::size_t> abort_at;         // the message or prompt at which the user aborts
    bool internal_methods = false;               // run may start a method no menu offers
    std::string language = "en";                 // of labels, values, messages and prompts
    std::optional<std::string> device;           // a device locator (--device) instead of the simulated meter
};

// What a command prints on stdout, and the failure (exit status 1) that
// follows its output: a write the device refused, a method that failed.
struct CommandOutput {
    std::string out;
    std::optional<std::string> failure;
};

CommandOutput menu_command(const DeviceOptions& options, const std::string& menu, const std::string& language,
                           bool json);
CommandOutput read_command(const DeviceOptions& options, const std::vector<std::string>& variables, bool json);
// Each assignment is NAME=VALUE: a number, the text of a text variable, a
// date as YYYY-MM-DD, or an enumeration's entry text.
CommandOutput write_command(const DeviceOptions& options, const std::vector<std::string>& assignments);
CommandOutput run_command(const DeviceOptions& options, const std::string& method);

}  // namespace qx::cli
