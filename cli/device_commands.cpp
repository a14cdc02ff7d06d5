/*
 * Turns typed names into registered items, talks to the device and builds a CommandOutput for the
 * menu, read, write and run commands. Each command resolves its names on a Device that is not yet
 * open, calls Device::open, works through the Connection it gets and passes its text to
 * Device::finish. Text gathers in out, while failure keeps the first reason found, as later ones
 * go through value_or. Writing and running also put Device::begin and end around what they send.
 * Wrong input leaves as a UsageError, but a refusal by the device is told in the output.
 */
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
#include "cli/opened_device.h"
#include "cli/printing.h"
#include "hart/transport.h"
#include "session/connection.h"
#include "session/item_names.h"
#include "session/language.h"
#include "session/menu_tree.h"
#include "session/parsing.h"

namespace qx::cli {
namespace {

using host::ItemKind;
using session::in_language;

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
    // Only ValueError is turned into a usage error; any other exception passes through. A flow
    // that returns nothing works too, as the check_edit call does.
    try {
        return flow();
    } catch (const session::ValueError& e) {
        throw UsageError(e.what());
    }
}

// The field device status of the last reply, when it has a bit set.
void add_device_status(std::string& out, session::Connection& connection, const std::string& language) {
    for (const auto& line : connection.device_status(language)) out += concat(line, "\n");
}

// The separator goes before a name only once there is text, so A and B give "A, B" and an empty
// list gives an empty string.
std::string joined(const std::vector<std::string>& names, const char* separator = ", ") {
    std::string text;
    for (const auto& name : names) text += concat(text.empty() ? "" : separator, name);
    return text;
}

// The registered item `typed` names: its name, or for a variable a label
// that names exactly one (in the chosen language, else in any). Anything
// else is a usage error that offers the nearest names.
std::string item_named(Device& device, ItemKind kind, const std::string& typed, const char* what,
                       const std::string& language) {
    session::Connection& connection = device.connection();
    // A registered name wins over labels, so a name that is also the label of another variable
    // still means itself.
    if (connection.registered(kind, typed)) return typed;
    if (kind == ItemKind::Variable) {
        // One match is taken. Several are refused with their names, since a guess could read or
        // write the wrong variable. None falls through to the unknown-name message.
        auto labelled = session::variables_labelled(connection.host(), typed, language);
        if (labelled.size() == 1) return labelled.front();
        if (labelled.size() > 1)
            throw UsageError(concat("'", typed, "' is the label of ", joined(labelled), ": give the name of one"));
    }
    std::string message = concat("unknown ", what, " '", typed, "'");
    // Only names of the same kind are offered, and the hint is left out when none is near.
    auto nearest = session::nearest_names(connection.host().names(kind), typed);
    if (!nearest.empty()) message += concat(" (did you mean ", joined(nearest, " or "), "?)");
    throw UsageError(message);
}

// The commands among `sent` that the device took and that change it (all
// but reads), as "commands 175, 175"; "nothing" when there are none.
std::string changing_commands(session::Connection& connection, const std::vector<session::Sent>& sent) {
    // Filled from every registered command that has a number. A sent number without an entry is
    // added as false by operator[] below, so it counts as a change rather than going untold.
    std::map<int, bool> reads;  // command number, whether it only reads
    for (const auto& name : connection.host().names(ItemKind::Command)) {
        kernel::CommandSnapshot command = connection.host().command(name);
        if (command.number) reads[*command.number] = command.operation == 0;
    }
    // A command counts only with a response code that is accepted for it. If 3 only reads and 175
    // writes, an accepted 3, 175, 175 gives "commands 175, 175"; a refused or unanswered 175 is
    // left out.
    std::string commands;
    for (const auto& one : sent)
        if (one.result.response_code && connection.session().accepted(one.command, *one.result.response_code) &&
            !reads[one.command])
            commands += concat(commands.empty() ? "commands " : ", ", std::to_string(one.command));
    return commands.empty() ? "nothing" : commands;
}

// A prompt's answer the edit rules refused: the method was aborted there.
void add_refused_answers(CommandOutput& output, session::Connection& connection) {
    // An earlier failure stays, so this must run after the device's own refusals have been
    // recorded. The early return also keeps front() off an empty list.
    const auto& refusals = connection.transcript_log()->refusals();
    if (refusals.empty()) return;
    output.failure =
        output.failure.value_or(concat(refusals.front(), " (the answer was refused and the method aborted)"));
}

// Why the device refused a write, with what the user can do about it.
std::string refusal(session::Connection& connection, const std::string& response) {
    // The hint is added only at access level 0; at any other level the code would not explain the
    // refusal, so the response stands alone.
    if (connection.host().value(session::kAccessLevelVariable) != 0) return response;
    return concat(response, "; the device is locked: enter the access code first (write ",
                  std::string(session::kAccessCodeVariable), "=CODE)");
}

// The methods the menus offer: those a user may start.
bool offered_by_menus(session::Connection& connection, const std::string& method) {
    // Goes through every registered menu, so submenus need no recursion. The kind is compared as
    // well as the name, because an entry may refer to an item that is not a method.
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
    // Resolved before open, so an unknown menu ends the command without connecting.
    std::string name = item_named(device, ItemKind::Menu, menu, "menu", language);
    ProgressBar progress("upload");
    session::Connection& connection = device.open(options, progress);
    // Both uploads must come before the tree, which is built from the host and the connection's
    // values.
    connection.upload_standard_list();
    connection.upload(name);
    session::MenuNode tree = session::menu_tree(connection.host(), connection.values(), name, language);
    std::string out = json ? json_text(tree_json(tree)) : tree_text(tree);
    // Status lines are plain text and would make the JSON invalid, so only the text form gets
    // them.
    if (!json) add_device_status(out, connection, language);
    return device.finish({std::move(out), std::nullopt});
}

CommandOutput read_command(const DeviceOptions& options, const std::vector<std::string>& typed, bool json) {
    Device device;
    std::vector<std::string> variables;
    // All names are resolved before open: one unknown name stops the whole command, unlike a known
    // variable that turns out to be unreadable, which is only skipped below.
    for (const auto& name : typed) variables.push_back(item_named(device, ItemKind::Variable, name, "variable", options.language));
    ProgressBar progress("upload");
    session::Connection& connection = device.open(options, progress);
    // A name that cannot be read is told, and the others are read all the
    // same; a value the host alone holds is shown as the host has it.
    Json document = Json::array();
    CommandOutput output;
    for (const auto& name : variables) {
        try {
            // A variable kept in the host needs neither a route nor a read, and goes straight to
            // present.
            if (!connection.session().kept_in_host(name)) {
                if (!connection.session().read_route(name))
                    throw session::DeviceError(concat("no command reads ", name));
                connection.session().read(name);
            }
        } catch (const session::DeviceError& e) {
            // Only the first unread name becomes the failure, but each gets its own line. With A,
            // B and C where B has no route, the text has three lines and the failure tells of B.
            output.failure = output.failure.value_or(concat(name, ": ", e.what()));
            output.out += concat(name, ": not read: ", e.what(), "\n");
            continue;
        }
        session::Presented shown = connection.present(name, options.language);
        output.out += concat(name, " = ", shown.value_with_unit(), shown.valid ? "" : " (not valid)", "\n");
        document.push_back(to_json(shown));
    }
    connection.transcript();
    // The array replaces the text gathered so far. An unread variable has no element in it, and
    // the failure still tells of the first one.
    if (json) output.out = json_text(document);
    return device.finish(std::move(output));
}

CommandOutput write_command(const DeviceOptions& options, const std::vector<std::string>& assignments) {
    Device device;
    const std::string& language = options.language;
    std::vector<session::Connection::Assignment> pairs;
    for (const auto& assignment : assignments) {
        // The first '=' splits, so a value may hold more of them: "TAG=A=B" gives the name TAG and
        // the value "A=B". "=5" has no name and is refused, while "TAG=" goes on to the edit check
        // with an empty value.
        auto equals = assignment.find('=');
        if (equals == std::string::npos || equals == 0)
            throw UsageError(concat("write expects NAME=VALUE, not '", assignment, "'"));
        pairs.emplace_back(item_named(device, ItemKind::Variable, assignment.substr(0, equals), "variable", language),
                           assignment.substr(equals + 1));
    }
    ProgressBar progress("upload");
    session::Connection& connection = device.open(options, progress);
    // Every value is checked before anything is sent.
    for (const auto& pair : pairs) {
        const std::string& name = pair.first;
        refused_as_usage([&] { connection.check_edit(name, pair.second); });
        // The loop below dereferences write_route for a variable that is not kept in the host, and
        // relies on this check having passed.
        if (!connection.session().kept_in_host(name) && !connection.session().write_route(name))
            throw UsageError(concat("no command writes ", name));
    }

    CommandOutput output;
    std::string operation = "write";
    for (const auto& assignment : assignments) operation += concat(" ", assignment);
    device.begin(operation);
    // The fields one command carries go in one exchange.
    for (const auto& group : connection.write_groups(pairs)) {
        session::WriteOutcome outcome = refused_as_usage([&] { return connection.write(group); });
        // The first variable stands for its whole group in the messages and the route lookup, as
        // one command carries them all.
        const std::string& name = group.front().first;
        std::string written;
        for (const auto& [variable, value] : group) written += concat(written.empty() ? "" : ", ", variable, " = ", value);
        output.out += concat("write ", written, "\n");
        add_indented(output.out, connection.transcript());
        // Entering an access code shows the access it gave.
        auto access = [&] {
            if (name == session::kAccessCodeVariable || name == concat(std::string(session::kAccessCodeVariable), "_LOCAL"))
                output.out +=
                    concat("access: ", connection.present(session::kAccessLevelVariable, language).shown, "\n");
        };
        // This has to come before the response code is looked at: a host edit sends nothing to
        // answer it, and would be told as not written.
        if (connection.session().kept_in_host(name)) {
            output.out += concat("edited in the host: ", name, " = ",
                                 connection.present(name, language).value_with_unit(), "\n");
            access();
            continue;
        }
        if (!outcome.response_code) {
            // Not written: an action was aborted, or a command got no answer.
            output.out += "response: none, not written\n";
            if (std::string written = changing_commands(connection, outcome.exchanged.sent); written != "nothing")
                output.out += concat("written before the abort: ", written, "\n");
            // An unanswered command sets the failure here. An abort caused by a refused prompt
            // answer gets its failure from add_refused_answers after the loop.
            for (const auto& sent : outcome.exchanged.sent)
                if (!sent.result.response_code)
                    output.failure = output.failure.value_or(
                        concat(name, ": the device did not answer command ", std::to_string(sent.command)));
            continue;
        }
        std::string response =
            session::response_line(*outcome.response_code, in_language(outcome.response_text, language));
        output.out += concat("response: ", response, "\n");
        for (const auto& reread : outcome.reread)
            output.out +=
                concat("re-read: ", reread, " = ", connection.present(reread, language).value_with_unit(), "\n");
        access();
        // The code is judged for the command that writes the group, not merely compared with zero.
        // A refused group does not stop the groups after it.
        if (!connection.session().accepted(connection.session().write_route(name)->command, *outcome.response_code))
            output.failure =
                output.failure.value_or(concat(name, ": the device refused the write: ", refusal(connection, response)));
    }
    add_refused_answers(output, connection);
    add_device_status(output.out, connection, language);
    device.end();
    return device.finish(std::move(output));
}

CommandOutput run_command(const DeviceOptions& options, const std::string& typed_method) {
    Device device;
    const std::string method = item_named(device, ItemKind::Method, typed_method, "method", options.language);
    ProgressBar progress("upload");
    session::Connection& connection = device.open(options, progress);
    // Thrown before begin, so a method that is not offered sends none of its commands.
    if (!options.internal_methods && !offered_by_menus(connection, method))
        throw UsageError(concat("no menu offers the method ", method, " (--internal runs it all the same)"));
    std::vector<session::Sent> sent;
    // Keeps every command the method sends with its result; the abort report and the count of
    // refusals are both made from this list.
    connection.session().on_send([&](const session::Sent& one) { sent.push_back(one); });
    device.begin(concat("run ", method));
    kernel::MethodRunResult result = connection.session().run(method);
    device.end();
    // The callback refers to the local list, which is destroyed before the device declared above
    // it, so it must be taken off here.
    connection.session().on_send({});
    CommandOutput output;
    output.out = concat("run ", method, "\n");
    add_indented(output.out, connection.transcript());
    if (FAILED(result.result)) {
        char code[16];
        // The cast gives %X the unsigned value it expects; E_FAIL prints as 0x80004005. The ten
        // characters and the terminator fit the buffer.
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result.result));
        output.out += concat("result: failed (", code, ")\n");
        output.failure = concat(method, " failed: ", code);
    } else {
        // An abort alone is no failure: the field stays empty unless a refused command or answer
        // sets it below.
        output.out += result.aborted ? "result: aborted\n" : "result: completed\n";
    }
    if (result.aborted) output.out += concat("written before the abort: ", changing_commands(connection, sent), "\n");
    // Commands without a response code are not counted, since no answer is not a refusal.
    auto refused = static_cast<std::size_t>(std::count_if(sent.begin(), sent.end(), [&](const session::Sent& one) {
        return one.result.response_code && !connection.session().accepted(one.command, *one.result.response_code);
    }));
    if (refused > 0) {
        output.out += concat("refused by the device: ", std::to_string(refused), refused == 1 ? " command\n" : " commands\n");
        output.failure = output.failure.value_or(
            concat(method, ": the device refused ", std::to_string(refused), refused == 1 ? " command" : " commands"));
    }
    add_refused_answers(output, connection);
    add_device_status(output.out, connection, options.language);
    return device.finish(std::move(output));
}

}  // namespace qx::cli
