/*
 * Implements the verbs of the config command: some work on a configuration file alone, others open
 * the device as well. Each verb turns its options into a CommandOutput, the text to print plus an
 * optional failure, while mistakes in the command line are thrown as UsageError. Offline work goes
 * through an OfflineConfiguration that load() builds from the file, and changed files go back
 * through write(). A download leaves a note beside its file while the device's lock is open, and
 * post-download reads that note to finish the job. add_config() must run first, since
 * config_command() dispatches on the subcommand it registered.
 */
#include "cli/config_commands.h"

#include <csignal>
#include <fstream>
#include <sstream>

#include "cli/concat.h"
#include "cli/opened_device.h"
#include "cli/printing.h"
#include "session/configuration.h"
#include "session/configuration_diff.h"
#include "session/device_configuration.h"
#include "session/edit_checks.h"
#include "platform/posix/file_replace.h"
#include "session/language.h"
#include "session/offline_configuration.h"

namespace qx::cli {
namespace {

using session::Configuration;
using session::OfflineConfiguration;

// The access states a download restores, by the name the user gives.
struct LockState {
    const char* name;
    double level;
};
// These names serve in both directions: lock_name() writes one into the note of a download, and
// post_download() looks up the one it reads there or gets from --lock.
constexpr LockState kLockStates[] = {{"locked", 0}, {"customer", 1}, {"service", 2}, {"administrator", 3}};

// The level is compared exactly, so 1 gives "customer"; a value outside the table comes out as its
// whole-number text, 7 as "7".
std::string lock_name(double level) {
    for (const auto& state : kLockStates)
        if (state.level == level) return state.name;
    return std::to_string(static_cast<int>(level));
}

// A configuration file, read and checked against the module.
std::unique_ptr<OfflineConfiguration> load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(concat("cannot read ", file.string()));
    std::ostringstream text;
    // An empty file inserts nothing here, so the parser is handed an empty string and decides what
    // that means.
    text << in.rdbuf();
    // Parsing and the checks in the constructor both stand inside the try, so an error from either
    // one is thrown again with the file's name in front.
    try {
        return std::make_unique<OfflineConfiguration>(session::parse_configuration(text.str()));
    } catch (const session::ConfigurationError& e) {
        throw session::ConfigurationError(concat(file.string(), ": ", e.what()));
    }
}

// Replaces the whole file with the configuration's text, so callers pass the complete
// configuration and not just their changes.
void write(const std::filesystem::path& file, const Configuration& configuration) {
    replace_file(file, session::configuration_text(configuration));
}

// How a saved configuration names the device it came from.
std::string reached(const DeviceOptions& options) {
    if (options.device) return concat("the device at ", *options.device);
    std::string from = "the simulated meter in this process";
    if (options.state) from += concat(" (state file ", options.state->string(), ")");
    return from;
}

// Saving over the state or trace file would destroy what the device itself keeps there. Paths that
// were not given are skipped.
void require_other_than_device_files(const std::filesystem::path& file, const DeviceOptions& options) {
    for (const auto& device_file : {options.state, options.trace})
        if (device_file && device::StateFile::same_file(file, *device_file))
            throw UsageError(concat(file.string(), " is the device's --state or --trace file"));
}

// Only 1 takes the singular: 0 gives "0 parameters", 1 gives "1 parameter".
std::string count(std::size_t n, const char* one, const char* many) {
    return concat(std::to_string(n), " ", n == 1 ? one : many);
}

// -------------------------------------------------------------- the verbs

CommandOutput save(const ConfigOptions& options, const DeviceOptions& device_options) {
    // Checked before the device is opened, so a refused save has neither connected nor written
    // anything.
    require_other_than_device_files(options.file, device_options);
    Device device;
    ProgressBar progress("upload");
    session::Connection& connection = device.open(device_options, progress);
    Configuration configuration = session::capture(connection, reached(device_options));
    // The file is written before finish() is called, and an exception from the capture leaves an
    // existing file as it was.
    write(options.file, configuration);
    return device.finish({concat("saved ", count(configuration.parameters.size(), "parameter", "parameters"), " and ",
                                 count(configuration.readings.size(), "reading", "readings"), " of ",
                                 configuration.device.tag, " (device ID ", std::to_string(configuration.device.device_id),
                                 ") to ", options.file.string(), "\n"),
                          std::nullopt});
}

// Works from the file alone. The menu name is looked up first so that a mistyped one is reported
// as a usage error instead of reaching tree().
CommandOutput show(const ConfigOptions& options) {
    auto offline = load(options.file);
    auto menus = offline->host().names(host::ItemKind::Menu);
    if (std::find(menus.begin(), menus.end(), options.menu) == menus.end())
        throw UsageError(concat("unknown menu '", options.menu, "'"));
    session::MenuNode tree = offline->tree(options.menu, options.language);
    return {options.json ? concat(tree_json(tree).dump(2), "\n") : tree_text(tree), std::nullopt};
}

// Applies the assignments from left to right to one offline configuration, so a later one is
// checked against the values the earlier ones left. The file is written once, after the last: if
// the third of three is refused, the first two are not saved either.
CommandOutput set(const ConfigOptions& options) {
    auto offline = load(options.file);
    std::string out;
    for (const auto& assignment : options.assignments) {
        // The split is at the first '=', so "tag=A=B" sets tag to "A=B". A missing name is refused
        // here, while an empty value goes on to the checks in set().
        auto equals = assignment.find('=');
        if (equals == std::string::npos || equals == 0)
            throw UsageError(concat("set expects NAME=VALUE, not '", assignment, "'"));
        std::string name = assignment.substr(0, equals), value = assignment.substr(equals + 1);
        OfflineConfiguration::Edit edit;
        try {
            edit = offline->set(name, value);
        } catch (const session::ValueError& e) {
            // Offline, the access code goes into the host's twin.
            std::string message = e.what();
            // This must match, character for character, the hint inside the error's message; a
            // message without it passes through unchanged.
            std::string online = concat("(write ", std::string(session::kAccessCodeVariable), "=CODE)");
            if (auto at = message.find(online); at != std::string::npos)
                message.replace(at, online.size(), concat("(config set ", options.file.string(), " ",
                                                          std::string(session::kAccessCodeVariable), "_LOCAL=CODE)"));
            throw UsageError(message);
        } catch (const session::ConfigurationError& e) {
            throw UsageError(e.what());
        }
        out += concat("set ", name, " = ", offline->present(name, "en").value_with_unit(), "\n");
        for (const auto& method : edit.methods_run) {
            // A method listed in needs_device as well ran only up to the point where it needed the
            // device, and its line says so.
            bool stopped = std::find(edit.needs_device.begin(), edit.needs_device.end(), method) != edit.needs_device.end();
            out += concat("  ", method, stopped ? ": needs the device, not completed offline\n" : "\n");
        }
        // Entering the access code can change the access level, so the level that now holds is
        // shown with it.
        if (name == concat(std::string(session::kAccessCodeVariable), "_LOCAL"))
            out += concat("  access: ", offline->present(session::kAccessLevelVariable, "en").shown, "\n");
    }
    write(options.file, offline->configuration());
    return {std::move(out), std::nullopt};
}

// Compares the file with a second one or, when none is given, with a fresh capture of the device.
// Any difference also sets the failure, so the caller can tell equal from different without
// reading the text.
CommandOutput diff(const ConfigOptions& options, const DeviceOptions& device_options) {
    auto first = load(options.file);
    std::unique_ptr<OfflineConfiguration> second;
    std::string second_name;
    // Filled only when the device is the second side. It is declared out here because finish()
    // needs it after the comparison.
    std::optional<Device> device;
    if (options.other) {
        second = load(*options.other);
        second_name = options.other->string();
    } else {
        device.emplace();
        ProgressBar progress("upload");
        session::Connection& connection = device->open(device_options, progress);
        second = std::make_unique<OfflineConfiguration>(session::capture(connection, reached(device_options)));
        second_name = "the device";
    }
    // Comes before the comparison, which pairs up parameters and has meaning only between devices
    // of the same kind.
    session::require_same_kind(first->loaded().device, second->loaded().device, second_name);
    CommandOutput output;
    auto differences = session::configuration_differences(*first, *second);
    for (const auto& difference : differences)
        output.out += concat(difference.label, " (", difference.name, "): ", difference.first.value_or("(not held)"),
                             " -> ", difference.second.value_or("(not held)"), "\n");
    if (!differences.empty())
        output.failure = concat(options.file.string(), " and ", second_name, " differ in ",
                                count(differences.size(), "parameter", "parameters"));
    return device ? device->finish(std::move(output)) : output;
}

// Ctrl-C during a download stops the writes and lets post-download restore
// the lock; a second one ends the program.
volatile std::sig_atomic_t interrupt_requested = 0;
// Sets a flag and nothing else, because little more is allowed in a signal handler; the download
// polls the flag through settings.interrupted.
extern "C" void request_interrupt(int) { interrupt_requested = 1; }

// Holds the handlers for SIGINT and SIGTERM for as long as it lives and puts the previous ones
// back when it goes, also when an exception ends the download.
class InterruptsCaught {
public:
    InterruptsCaught() {
        // Cleared before the handlers are installed: a flag left from an earlier download would
        // stop this one at once, and clearing it later could lose a fresh signal.
        interrupt_requested = 0;
        struct sigaction action {};
        action.sa_handler = request_interrupt;
        // The first delivery puts that signal's default action back, which is how a second Ctrl-C
        // ends the program. The reset is per signal: SIGTERM after one SIGINT still reaches the
        // handler.
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &before_int_);
        sigaction(SIGTERM, &action, &before_term_);
    }
    ~InterruptsCaught() {
        sigaction(SIGINT, &before_int_, nullptr);
        sigaction(SIGTERM, &before_term_, nullptr);
    }
    // A copy would restore the old handlers a second time, possibly while the original still needs
    // its own.
    InterruptsCaught(const InterruptsCaught&) = delete;
    InterruptsCaught& operator=(const InterruptsCaught&) = delete;

private:
    struct sigaction before_int_ {}, before_term_ {};
};

// The note beside a configuration file while its download holds the
// device's lock open: the state to restore, so that even a download that
// was killed can be finished.
std::filesystem::path lock_note(const std::filesystem::path& file) {
    // For "plant/a.cfg" this is "plant/.a.cfg.lock-open". The note is found by the file's path, so
    // post-download must be given the same file, under the same name.
    return file.parent_path() / concat(".", file.filename().string(), ".lock-open");
}

std::string restore_hint(const std::filesystem::path& file) {
    return concat("the device's access lock is still open for the download; restore it with: quorvex config "
                  "post-download ",
                  file.string());
}

// Writes the file's values to the device and reports what was written, skipped and refused. The
// file is loaded and the note looked for before connecting, so those refusals leave the device
// alone.
CommandOutput download(const ConfigOptions& options, const DeviceOptions& device_options) {
    auto offline = load(options.file);
    // A new download would take the open lock for the state to restore.
    if (std::filesystem::exists(lock_note(options.file)))
        throw std::runtime_error(concat("a download of ", options.file.string(), " did not finish: ",
                                        restore_hint(options.file), ", then download again"));
    Device device;
    ProgressBar upload("upload");
    session::Connection& connection = device.open(device_options, upload);
    ProgressBar progress("download");
    // Installed only after the device is open, so an interrupt during the upload acts as it did
    // before. The handlers stay until the function returns.
    InterruptsCaught interrupts;
    session::DownloadSettings settings;
    settings.progress = progress.callback();
    settings.interrupted = [] { return interrupt_requested != 0; };
    // A level means the lock is now open and has to go back to that level, so 1 leaves "customer"
    // in the note; no level means nothing is left to restore, and the note goes.
    settings.lock_open = [&](std::optional<double> lock_before) {
        if (lock_before) replace_file(lock_note(options.file), concat(lock_name(*lock_before), "\n"));
        else std::filesystem::remove(lock_note(options.file));
    };
    device.begin(concat("config download ", options.file.string()));
    session::DownloadOutcome outcome;
    try {
        outcome = session::download(connection, offline->loaded(), std::move(settings));
    } catch (const session::ConfigurationError&) {
        // Closes the begin() above, since the rethrow skips the end() on the normal path.
        device.end();  // refused before anything was written
        throw;
    }
    device.end();

    CommandOutput output;
    output.out = concat("download ", options.file.string(), "\n");
    // The failure holds one message, and the first cause set here wins: the later value_or() calls
    // keep it. A download that stopped with two parameters refused fails as "download stopped",
    // while the text lists all of it.
    if (outcome.stopped) {
        output.out += concat("stopped: ", *outcome.stopped, "\n");
        output.failure = concat("download stopped: ", *outcome.stopped);
    }
    output.out += concat("written: ", count(outcome.written.size(), "parameter", "parameters"), "\n");
    for (const auto& name : outcome.skipped) output.out += concat("skipped, not valid with the file's values: ", name, "\n");
    for (const auto& refused : outcome.refused) {
        std::string response = refused.response_code ? session::response_line(*refused.response_code, refused.response_text)
                                                     : std::string("no answer");
        output.out += concat("refused: ", refused.name, ": ", response, "\n");
    }
    for (const auto& note : outcome.notes) output.out += concat("note: ", note, "\n");
    if (!outcome.refused.empty())
        output.failure = output.failure.value_or(
            concat("the device refused ", count(outcome.refused.size(), "parameter", "parameters")));
    if (outcome.interrupted) {
        output.out += "interrupted: the remaining parameters were not written\n";
        output.failure = output.failure.value_or("the download was interrupted");
    }
    if (!outcome.lock_restored) {
        output.out += concat(restore_hint(options.file), "\n");
        // Overrides any earlier failure, because an open lock is the one outcome the user still
        // has to act on.
        output.failure = restore_hint(options.file);
    } else if (!outcome.stopped) {
        output.out += concat("access: ", connection.present(session::kAccessLevelVariable, "en").shown, "\n");
    }
    return device.finish(std::move(output));
}

// The lock state to restore: the one --lock names, or the one the note of
// FILE's unfinished download keeps.
CommandOutput post_download(const ConfigOptions& options, const DeviceOptions& device_options) {
    std::string lock = options.lock;
    // With a FILE the note decides, and it replaces whatever --lock said. Without a note there is
    // no unfinished download to finish, which is a usage error.
    if (!options.file.empty()) {
        std::ifstream note(lock_note(options.file));
        if (!note || !std::getline(note, lock))
            throw UsageError(concat("no download of ", options.file.string(), " left the device's lock open"));
    }
    if (lock.empty()) throw UsageError("post-download needs the configuration FILE or --lock");
    const LockState* state = nullptr;
    for (const auto& known : kLockStates)
        if (lock == known.name) state = &known;
    if (!state) throw UsageError(concat("--lock takes locked, customer, service or administrator, not '", lock, "'"));
    Device device;
    ProgressBar progress("upload");
    session::Connection& connection = device.open(device_options, progress);
    device.begin(concat("config post-download --lock ", lock));
    bool completed = session::finish_download(connection, state->level);
    device.end();
    // The note goes only once the method has completed; otherwise it stays, and the same command
    // can be tried again.
    if (completed && !options.file.empty()) std::filesystem::remove(lock_note(options.file));
    CommandOutput output;
    output.out = concat("access: ", connection.present(session::kAccessLevelVariable, "en").shown, "\n");
    if (!completed) output.failure = concat(std::string(session::kPostDownload), " did not complete");
    return device.finish(std::move(output));
}

}  // namespace

// The subcommands all bind to the one options object, so FILE and diff's A both land in
// options.file. The parser keeps references to it, so it must outlive the parsing.
CLI::App* add_config(CLI::App& app, ConfigOptions& options) {
    auto* config = app.add_subcommand("config", "Configurations: save, show and set offline, compare, download.");
    // Exactly one verb is required, which config_command() relies on.
    config->require_subcommand(1);
    auto* save = config->add_subcommand("save", "Connects, uploads and saves the device's configuration to FILE.");
    save->add_option("FILE", options.file, "The configuration file")->required();
    auto* show = config->add_subcommand("show", "The offline menu tree with the file's values, without a device.");
    show->add_option("FILE", options.file, "The configuration file")->required();
    show->add_option("MENU", options.menu, "The menu at the top of the tree (default OfflineMenuDTM)");
    show->add_option("--lang", options.language, "Labels in en, de, fr or it")
        ->check(CLI::IsMember(std::vector<std::string>(std::begin(session::kLanguages), std::end(session::kLanguages))));
    show->add_flag("--json", options.json, "The tree as JSON");
    auto* set = config->add_subcommand("set", "Edits the file offline, with the checks of an online edit.");
    set->add_option("FILE", options.file, "The configuration file")->required();
    set->add_option("NAME=VALUE", options.assignments, "A variable and its new value")->required();
    auto* diff = config->add_subcommand("diff", "The parameters that differ between two files, or a file and the device.");
    diff->add_option("A", options.file, "A configuration file")->required();
    diff->add_option("B", options.other, "Another configuration file (default: the connected device)");
    auto* download = config->add_subcommand("download", "Downloads FILE to the device with the download methods.");
    download->add_option("FILE", options.file, "The configuration file")->required();
    auto* post = config->add_subcommand("post-download", "Restores the access lock after an interrupted download.");
    // Not marked as required, since --lock can stand in for it; post_download() refuses when both
    // are missing.
    post->add_option("FILE", options.file, "The configuration whose download did not finish");
    post->add_option("--lock", options.lock, "Or the state before the download: locked, customer or service");
    return config;
}

// The last return takes whatever the tests above did not match, which is post-download as long as
// the verbs are those of add_config(). A new verb needs its own test before it, or it would run
// post_download().
CommandOutput config_command(const CLI::App& config, const ConfigOptions& options, const DeviceOptions& device) {
    if (config.got_subcommand("save")) return save(options, device);
    if (config.got_subcommand("show")) return show(options);
    if (config.got_subcommand("set")) return set(options);
    if (config.got_subcommand("diff")) return diff(options, device);
    if (config.got_subcommand("download")) return download(options, device);
    return post_download(options, device);
}

}  // namespace qx::cli
