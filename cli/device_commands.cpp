#include "cli/device_commands.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

#include "cli/arguments.h"
#include "cli/concat.h"
#include "cli/device_links.h"
#include "cli/printing.h"
#include "hart/transport.h"
#include "session/connection.h"
#include "session/language.h"
#include "session/menu_tree.h"
#include "session/parsing.h"

namespace qx::cli {
namespace {

using host::ItemKind;
using session::in_language;

// A progress bar on stderr while it is a terminal, nothing otherwise; the
// line is cleared when the work is done or given up.
class ProgressBar {
public:
    explicit ProgressBar(std::string what) : what_(std::move(what)), shown_(isatty(STDERR_FILENO) == 1) {}
    ~ProgressBar() { clear(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    session::DeviceSession::Progress callback() {
        if (!shown_) return {};
        return [this](std::size_t done, std::size_t total) { draw(done, total); };
    }

private:
    void draw(std::size_t done, std::size_t total) {
        constexpr std::size_t kWidth = 30;
        std::size_t filled = total == 0 ? kWidth : std::min(done, total) * kWidth / total;
        std::string bar = concat("\r", what_, " [");
        bar.append(filled, '#');
        bar.append(kWidth - filled, ' ');
        bar += concat("] ", std::to_string(done), "/", std::to_string(total));
        width_ = bar.size();
        std::cerr << bar << std::flush;
    }

    void clear() {
        if (width_ > 0) std::cerr << concat("\r", std::string(width_, ' '), "\r") << std::flush;
    }

    std::string what_;
    bool shown_;
    std::size_t width_ = 0;
};

// The in-process meter, from its state file when one is given, and the
// connection to it once the arguments are known to be right.
class Device {
public:
    void require(ItemKind kind, const std::string& name, const char* what) const {
        if (!connection_.registered(kind, name)) throw UsageError(concat("unknown ", what, " '", name, "'"));
    }

    session::Connection& open(const DeviceOptions& options, ProgressBar& progress) {
        if (options.state && options.trace && device::StateFile::same_file(*options.state, *options.trace))
            throw UsageError("--state and --trace name the same file");
        if (options.state) state_ = take_state_file(*options.state);
        meter_ = state_ ? std::make_shared<device::Meter>(state_->loaded()) : std::make_shared<device::Meter>();
        transport_.emplace([meter = meter_](std::span<const std::uint8_t> request) { return meter->answer(request); });
        if (options.trace) {
            trace_.open(*options.trace, std::ios::trunc);
            if (!trace_) throw std::runtime_error(concat("cannot write the trace file ", options.trace->string()));
        }
        session::ConnectionSettings settings;
        settings.wrap = [&](std::shared_ptr<session::FrameLink> frames) {
            std::shared_ptr<kernel::DeviceLink> link = frames;
            if (options.trace) link = trace_link_ = std::make_shared<TraceLink>(frames, trace_, *options.trace);
            if (options.state) link = std::make_shared<StateFileLink>(link, meter_, state_);
            return link;
        };
        settings.user = std::make_shared<session::AnsweringUser>(
            connection_.transcript_log(),
            [this](int command, int code) { return connection_.response_text(command, code, "en"); }, options.answers,
            options.abort_at);
        settings.progress = progress.callback();
        connection_.open(*transport_, std::move(settings));
        return connection_;
    }

    session::Connection& connection() { return connection_; }

    // An operation of several writes on the state file, which a call that
    // is killed before end() leaves recorded.
    void begin(const std::string& operation) {
        if (state_) state_->begin(operation);
    }
    void end() {
        if (state_) state_->end();
    }
    // The output of a call that went through: a state file that was missing
    // is created, and a trace that could not be written fails the call.
    CommandOutput finish(CommandOutput output) {
        if (state_) state_->create_if_missing(meter_->store());
        if (trace_link_ && trace_link_->failure()) output.failure = trace_link_->failure();
        return output;
    }

private:
    std::shared_ptr<device::StateFile> state_;  // taken for the whole call
    std::ofstream trace_;  // outlives the links that write to it
    std::shared_ptr<TraceLink> trace_link_;
    session::Connection connection_;
    std::shared_ptr<device::Meter> meter_;
    std::optional<hart::InProcess> transport_;
};

void add_indented(std::string& out, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        out += "  ";
        out += line;
        out += '\n';
    }
}

// A value the variable cannot take, or that the edit rules refuse, is a
// usage error.
template <class Flow>
auto refused_as_usage(const Flow& flow) {
    try {
        return flow();
    } catch (const session::ValueError& e) {
        throw UsageError(e.what());
    }
}

// The field device status of the last reply, when it has a bit set.
void add_device_status(std::string& out, session::Connection& connection) {
    for (const auto& line : connection.device_status("en")) out += concat(line, "\n");
}

// Why the device refused a write, with what the user can do about it.
std::string refusal(session::Connection& connection, const std::string& response) {
    if (connection.host().value(session::kAccessLevelVariable) != 0) return response;
    return concat(response, "; the device is locked: enter the access code first (write ",
                  std::string(session::kAccessCodeVariable), "=CODE)");
}

// The methods the menus offer: those a user may start.
bool offered_by_menus(session::Connection& connection, const std::string& method) {
    for (const auto& menu : connection.host().names(ItemKind::Menu))
        for (const auto& entry : connection.host().menu(menu).entries)
            if (entry.ref && entry.ref->kind == static_cast<LONG>(ItemKind::Method) && entry.ref->name == method)
                return true;
    return false;
}

}  // namespace

CommandOutput menu_command(const DeviceOptions& options, const std::string& menu, const std::string& language,
                           bool json) {
    Device device;
    device.require(ItemKind::Menu, menu, "menu");
    ProgressBar progress("upload");
    session::Connection& connection = device.open(options, progress);
    connection.upload_standard_list();
    connection.upload(menu);
    session::MenuNode tree = session::menu_tree(connection.host(), connection.values(), menu, language);
    std::string out = json ? concat(tree_json(tree).dump(2), "\n") : tree_text(tree);
    if (!json) add_device_status(out, connection);
    return device.finish({std::move(out), std::nullopt});
}

CommandOutput read_command(const DeviceOptions& options, const std::vector<std::string>& variables, bool json) {
    Device device;
    for (const auto& name : variables) device.require(ItemKind::Variable, name, "variable");
    ProgressBar progress("upload");
    session::Connection& connection = device.open(options, progress);
    // A name that cannot be read is told, and the others are read all the
    // same; a value the host alone holds is shown as the host has it.
    Json document = Json::array();
    CommandOutput output;
    for (const auto& name : variables) {
        try {
            if (!connection.session().kept_in_host(name)) {
                if (!connection.session().read_route(name))
                    throw session::DeviceError(concat("no command reads ", name));
                connection.session().read(name);
            }
        } catch (const session::DeviceError& e) {
            output.failure = output.failure.value_or(concat(name, ": ", e.what()));
            output.out += concat(name, ": not read: ", e.what(), "\n");
            continue;
        }
        session::Presented shown = connection.present(name, "en");
        output.out += concat(name, " = ", shown.value_with_unit(), shown.valid ? "" : " (not valid)", "\n");
        document.push_back(to_json(shown));
    }
    connection.transcript();
    if (json) output.out = concat(document.dump(2), "\n");
    return device.finish(std::move(output));
}

CommandOutput write_command(const DeviceOptions& options, const std::vector<std::string>& assignments) {
    Device device;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& assignment : assignments) {
        auto equals = assignment.find('=');
        if (equals == std::string::npos || equals == 0)
            throw UsageError(concat("write expects NAME=VALUE, not '", assignment, "'"));
        pairs.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
        device.require(ItemKind::Variable, pairs.back().first, "variable");
    }
    ProgressBar progress("upload");
    session::Connection& connection = device.open(options, progress);
    // Every value is checked before anything is sent.
    for (const auto& [name, value] : pairs) {
        refused_as_usage([&] { connection.check_edit(name, value); });
        if (!connection.session().kept_in_host(name) && !connection.session().write_route(name))
            throw UsageError(concat("no command writes ", name));
    }

    CommandOutput output;
    std::string operation = "write";
    for (const auto& assignment : assignments) operation += concat(" ", assignment);
    device.begin(operation);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [name, value] = pairs[i];
        session::WriteOutcome outcome = refused_as_usage([&] { return connection.write(name, value); });
        output.out += concat("write ", name, " = ", value, "\n");
        add_indented(output.out, connection.transcript());
        // Entering an access code shows the access it gave.
        auto access = [&] {
            if (name == session::kAccessCodeVariable || name == concat(std::string(session::kAccessCodeVariable), "_LOCAL"))
                output.out += concat("access: ", connection.present(session::kAccessLevelVariable, "en").shown, "\n");
        };
        if (connection.session().kept_in_host(name)) {
            output.out += concat("edited in the host: ", name, " = ", connection.present(name, "en").value_with_unit(),
                                 "\n");
            access();
            continue;
        }
        if (!outcome.response_code) {
            // Not written: an action was aborted, or a command got no answer.
            output.out += "response: none, not written\n";
            for (const auto& sent : outcome.exchanged.sent)
                if (!sent.result.response_code)
                    output.failure = output.failure.value_or(
                        concat(name, ": the device did not answer command ", std::to_string(sent.command)));
            continue;
        }
        std::string response =
            session::response_line(*outcome.response_code, in_language(outcome.response_text, "en"));
        output.out += concat("response: ", response, "\n");
        for (const auto& reread : outcome.reread)
            output.out += concat("re-read: ", reread, " = ", connection.present(reread, "en").value_with_unit(), "\n");
        access();
        if (!connection.session().accepted(connection.session().write_route(name)->command, *outcome.response_code))
            output.failure =
                output.failure.value_or(concat(name, ": the device refused the write: ", refusal(connection, response)));
    }
    add_device_status(output.out, connection);
    device.end();
    return device.finish(std::move(output));
}

CommandOutput run_command(const DeviceOptions& options, const std::string& method) {
    Device device;
    device.require(ItemKind::Method, method, "method");
    ProgressBar progress("upload");
    session::Connection& connection = device.open(options, progress);
    if (!options.internal_methods && !offered_by_menus(connection, method))
        throw UsageError(concat("no menu offers the method ", method, " (--internal runs it all the same)"));
    // The commands the device refused, and those it took that change it.
    std::map<int, bool> reads;  // command number, whether it only reads
    for (const auto& name : connection.host().names(ItemKind::Command)) {
        kernel::CommandSnapshot command = connection.host().command(name);
        if (command.number) reads[*command.number] = command.operation == 0;
    }
    std::size_t refused = 0;
    std::vector<std::string> changed;
    connection.session().on_send([&](const session::Sent& sent) {
        if (!sent.result.response_code) return;
        if (!connection.session().accepted(sent.command, *sent.result.response_code)) ++refused;
        else if (!reads[sent.command]) changed.push_back(std::to_string(sent.command));
    });
    device.begin(concat("run ", method));
    kernel::MethodRunResult result = connection.session().run(method);
    device.end();
    connection.session().on_send({});
    CommandOutput output;
    output.out = concat("run ", method, "\n");
    add_indented(output.out, connection.transcript());
    if (FAILED(result.result)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result.result));
        output.out += concat("result: failed (", code, ")\n");
        output.failure = concat(method, " failed: ", code);
    } else {
        output.out += result.aborted ? "result: aborted\n" : "result: completed\n";
    }
    if (result.aborted) {
        std::string commands;
        for (const auto& command : changed) commands += concat(commands.empty() ? "" : ", ", command);
        output.out += changed.empty() ? "written before the abort: nothing\n"
                                      : concat("written before the abort: commands ", commands, "\n");
    }
    if (refused > 0) {
        output.out += concat("refused by the device: ", std::to_string(refused), refused == 1 ? " command\n" : " commands\n");
        output.failure = output.failure.value_or(
            concat(method, ": the device refused ", std::to_string(refused), refused == 1 ? " command" : " commands"));
    }
    add_device_status(output.out, connection);
    return device.finish(std::move(output));
}

}  // namespace qx::cli
