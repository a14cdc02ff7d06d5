#include "cli/device_commands.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "cli/arguments.h"
#include "cli/concat.h"
#include "cli/device_links.h"
#include "cli/language.h"
#include "cli/menu_tree.h"
#include "cli/transcript.h"
#include "hart/data_codec.h"
#include "kernel/device_session.h"
#include "platform/bstr.h"

namespace qx::cli {
namespace {

using host::ItemKind;
using kernel::Host;

// A progress bar on stderr while it is a terminal, nothing otherwise; the
// line is cleared when the work is done or given up.
class ProgressBar {
public:
    explicit ProgressBar(std::string what) : what_(std::move(what)), shown_(isatty(STDERR_FILENO) == 1) {}
    ~ProgressBar() { clear(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    kernel::DeviceSession::Progress callback() {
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

// The module's items registered in a host, then the meter and the session
// once the arguments are known to be right.
class Connection {
public:
    Connection() { host_.register_all(); }

    Host& host() { return host_; }
    kernel::DeviceSession& session() { return *session_; }
    device::MeterLink& texts() { return *meter_link_; }
    // The transcript lines since the last call.
    std::vector<std::string> transcript() { return transcript_->take(); }

    void require(ItemKind kind, const std::string& name, const char* what) const {
        auto names = host_.names(kind);
        if (std::find(names.begin(), names.end(), name) == names.end())
            throw UsageError(concat("unknown ", what, " '", name, "'"));
    }

    // Opens the meter, connects to it (command 0 and what follows) and
    // uploads the host's complete upload list (standard menu slot 1), as a
    // host does before the user works with the device: validity, routes,
    // methods and the entries of menus depend on the device's configuration.
    void open(const DeviceOptions& options) {
        auto meter = options.state ? meter_from_state(*options.state) : std::make_shared<device::Meter>();
        meter_link_ = std::make_shared<device::MeterLink>(meter, device::host_shapes(host_));
        // Sends happen only once the session below exists.
        auto describe = [this](int command, int code) {
            return in_language(session_->response_text(command, static_cast<BYTE>(code)), "en");
        };

        std::shared_ptr<kernel::DeviceLink> link = meter_link_;
        if (options.trace) {
            trace_.open(*options.trace, std::ios::trunc);
            if (!trace_) throw std::runtime_error(concat("cannot write the trace file ", options.trace->string()));
            link = std::make_shared<TraceLink>(meter_link_, trace_);
        }
        if (options.state) link = std::make_shared<StateFileLink>(link, meter, *options.state);
        link = std::make_shared<TranscriptLink>(link, transcript_, describe);
        host_.set_user_interface(
            std::make_shared<CommandLineUser>(transcript_, describe, options.answers, options.abort_at));
        session_ = std::make_unique<kernel::DeviceSession>(host_, link);
        session_->connect();
        upload_with_progress(upload_list());
        transcript_->take();
    }

    void upload_with_progress(const std::string& menu) {
        ProgressBar progress("upload");
        session_->upload(menu, progress.callback());
    }

private:
    std::string upload_list() {
        Bstr menu;
        check(host_.information()->get_StdMenuEntry(kUploadListSlot, menu.put()));
        return utf8(menu.view());
    }

    static constexpr LONG kUploadListSlot = 1;

    std::ofstream trace_;  // outlives the links that write to it
    Host host_;
    std::shared_ptr<device::MeterLink> meter_link_;
    std::shared_ptr<Transcript> transcript_ = std::make_shared<Transcript>();
    std::unique_ptr<kernel::DeviceSession> session_;
};

Presented present_now(Connection& connection, const std::string& name) {
    return present(connection.host().variable(name), connection.host().value(name), connection.texts(), "en");
}

void add_indented(std::string& out, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        out += "  ";
        out += line;
        out += '\n';
    }
}

// A value given on the command line for `variable`: its text for a text
// variable, YYYY-MM-DD for a date, else a number or the text of one of its
// enumeration entries.
struct GivenValue {
    std::optional<std::string> text;
    double number = 0;
};

GivenValue given_value(Connection& connection, const std::string& variable, const std::string& value) {
    kernel::VariableSnapshot snapshot = connection.host().variable(variable);
    auto type = snapshot.type.value_or(kernel::VariableTypeValue{});
    auto code = static_cast<host::TypeCode>(type.code.value_or(0));
    if (code == host::TypeCode::Ascii || code == host::TypeCode::PackedAscii)
        return {value, connection.host().value(variable)};
    if (code == host::TypeCode::Date) {
        int year = 0, month = 0, day = 0, length = 0;
        bool read = std::sscanf(value.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &length) == 3 &&
                    static_cast<std::size_t>(length) == value.size();
        if (!read || year < 1900 || year > 2155 || month < 1 || month > 12 || day < 1 || day > 31)
            throw UsageError(concat(variable, ": '", value, "' is no date from 1900-01-01 to 2155-12-31"));
        return {std::nullopt, hart::date_value(day, month, year)};
    }
    if (auto number = decimal(value)) {
        double scaling = type.scaling.value_or(1);
        return {std::nullopt, scaling != 0 ? *number / scaling : *number};
    }
    for (const auto& entry : type.entries)
        for (std::string_view language : kLanguages)
            if (entry.value && in_language(entry.description.value_or(u""), language) == value)
                return {std::nullopt, static_cast<double>(*entry.value)};
    throw UsageError(concat(variable, ": '", value, "' is neither a number nor one of its values"));
}

}  // namespace

CommandOutput menu_command(const DeviceOptions& options, const std::string& menu, const std::string& language,
                           bool json) {
    Connection connection;
    connection.require(ItemKind::Menu, menu, "menu");
    connection.open(options);
    connection.upload_with_progress(menu);
    MenuNode tree = menu_tree(connection.host(), connection.texts(), menu, language);
    return {json ? concat(tree_json(tree).dump(2), "\n") : tree_text(tree), std::nullopt};
}

CommandOutput read_command(const DeviceOptions& options, const std::vector<std::string>& variables, bool json) {
    Connection connection;
    for (const auto& name : variables) connection.require(ItemKind::Variable, name, "variable");
    connection.open(options);
    for (const auto& name : variables)
        if (!connection.session().read_route(name)) throw UsageError(concat("no command reads ", name));
    Json document = Json::array();
    std::string out;
    for (const auto& name : variables) {
        connection.session().read(name);
        Presented shown = present_now(connection, name);
        out += concat(name, " = ", shown.value_with_unit(), "\n");
        document.push_back(to_json(shown));
    }
    return {json ? concat(document.dump(2), "\n") : out, std::nullopt};
}

CommandOutput write_command(const DeviceOptions& options, const std::vector<std::string>& assignments) {
    Connection connection;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& assignment : assignments) {
        auto equals = assignment.find('=');
        if (equals == std::string::npos || equals == 0)
            throw UsageError(concat("write expects NAME=VALUE, not '", assignment, "'"));
        pairs.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
        connection.require(ItemKind::Variable, pairs.back().first, "variable");
    }
    connection.open(options);
    std::vector<GivenValue> values;
    std::vector<int> commands;
    for (const auto& [name, value] : pairs) {
        auto route = connection.session().write_route(name);
        if (!route) throw UsageError(concat("no command writes ", name));
        commands.push_back(route->command);
        values.push_back(given_value(connection, name, value));
    }

    CommandOutput output;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [name, value] = pairs[i];
        if (values[i].text) connection.texts().set_text(name, *values[i].text);
        kernel::WriteOutcome outcome = connection.session().write(name, values[i].number);
        output.out += concat("write ", name, " = ", value, "\n");
        add_indented(output.out, connection.transcript());
        if (!outcome.response_code) {
            // Not written: an action was aborted, or a command got no answer.
            output.out += "response: none, not written\n";
            for (const auto& sent : outcome.exchanged.sent)
                if (!sent.result.response_code)
                    output.failure = output.failure.value_or(
                        concat(name, ": the device did not answer command ", std::to_string(sent.command)));
            continue;
        }
        std::string response = response_line(*outcome.response_code, in_language(outcome.response_text, "en"));
        output.out += concat("response: ", response, "\n");
        for (const auto& reread : outcome.reread)
            output.out += concat("re-read: ", reread, " = ", present_now(connection, reread).value_with_unit(), "\n");
        if (!connection.session().accepted(commands[i], *outcome.response_code))
            output.failure = output.failure.value_or(concat(name, ": the device refused the write: ", response));
    }
    return output;
}

CommandOutput run_command(const DeviceOptions& options, const std::string& method) {
    Connection connection;
    connection.require(ItemKind::Method, method, "method");
    connection.open(options);
    kernel::MethodRunResult result = connection.session().run(method);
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
    return output;
}

}  // namespace qx::cli
