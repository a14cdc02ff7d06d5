// quorvex: the device description through the reference host.
//
//   quorvex [--state FILE] [--trace FILE] [--lang en|de|fr|it]   the same as quorvex menu
//   quorvex menu [MENU] [--json]
//   quorvex read NAME... [--json]
//   quorvex write NAME=VALUE... [--answer V]... [--abort-at N]
//   quorvex run METHOD [--answer V]... [--abort-at N]
//   quorvex config save|show|set|diff|download|post-download ...   (cli/config_commands.h)
//   quorvex info
//   quorvex list [KIND]
//   quorvex dump [--set NAME=VALUE]... [--kind KIND]... [--name NAME]... [--pretty | --summary]
//
// Every sub-command loads the module, registers all items, and works through
// the host; menu, read, write and run talk to the simulated meter, in the
// language --lang chooses. A usage
// error prints one line on stderr and exits with 2; a failure of the module,
// the host or the device exits with 1. Nothing is printed on stdout before
// the whole answer is known.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "cli/arguments.h"
#include "cli/concat.h"
#include "cli/config_commands.h"
#include "cli/device_commands.h"
#include "cli/meter_serve.h"
#include "cli/serve.h"
#include "session/language.h"
#include "session/parsing.h"
#include "session/presentation.h"
#include "cli/report.h"
#include "kernel/host.h"
#include "platform/bstr.h"
#include "platform/com_ptr.h"
#include "platform/posix/icon_pixels.h"
#include "quorvex_version.h"

namespace qx::cli {
namespace {

using host::ItemKind;
using kernel::Host;

// The separator depends on whether any text has been gathered yet, so the first name gets none:
// "a" and "b" give "a, b", and an empty list gives "". Each name goes through std::string, which
// lets the same code take sets of strings and lists of C strings.
std::string join(const auto& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

// ------------------------------------------------------------------ info
std::string text_of(const std::function<HRESULT(BSTR*)>& get) {
    // The getter writes into the Bstr through put(), and its result goes through check before the
    // text is converted to UTF-8.
    Bstr text;
    check(get(text.put()));
    return utf8(text.view());
}

// The pixel interface reports a single edge length, which is printed for both sides: size 32 with
// 24 bits gives "32x32, 24 bits per pixel".
std::string icon_size(const std::function<HRESULT(IPicture**)>& get) {
    ComPtr<IPicture> picture;
    check(get(picture.put()));
    auto pixels = picture.as<IIconPixels>();
    LONG size = 0, bits = 0;
    check(pixels->get_Size(&size));
    check(pixels->get_BitsPerPixel(&bits));
    return std::to_string(size) + "x" + std::to_string(size) + ", " + std::to_string(bits) + " bits per pixel";
}

// The lambdas bring each getter to the one-parameter shape that text_of and icon_size take. All
// answers are gathered in one stream first, so a getter that fails halfway leaves no partial
// listing on stdout.
std::string info(Host& host) {
    IKernelInformation* information = host.information();
    std::ostringstream out;
    out << "DeviceName: " << text_of([&](BSTR* t) { return information->get_DeviceName(t); }) << "\n"
        << "DeviceDescription: " << text_of([&](BSTR* t) { return information->get_DeviceDescription(t); }) << "\n"
        << "ManufacturerName: " << text_of([&](BSTR* t) { return information->get_ManufacturerName(t); }) << "\n"
        << "ManufacturerIcon: " << icon_size([&](IPicture** p) { return information->get_ManufacturerIcon(p); }) << "\n"
        << "DeviceIcon: " << icon_size([&](IPicture** p) { return information->get_DeviceIcon(p); }) << "\n"
        << "ServerName: " << text_of([&](BSTR* t) { return information->get_ServerName(t); }) << "\n"
        << "ServerPath: " << text_of([&](BSTR* t) { return information->get_ServerPath(t); }) << "\n"
        << "LocalVersion: " << text_of([&](BSTR* t) { return information->GetLocalVersion(t); }) << "\n"
        << "ExternalHelpFile: " << text_of([&](BSTR* t) { return information->get_ExternalHelpFile(t); }) << "\n";
    // Slots count from 1 and 12 is included. The lambda may capture slot by reference because
    // text_of calls it before the loop moves on.
    for (LONG slot = 1; slot <= 12; ++slot)
        out << "StdMenuEntry " << slot << ": "
            << text_of([&](BSTR* t) { return information->get_StdMenuEntry(slot, t); }) << "\n";
    return out.str();
}

// ------------------------------------------------------------------ list
struct ListKind {
    const char* name;
    std::vector<ItemKind> kinds;
};

// The order of the rows is the order in which list prints the kinds. One row may stand for several
// item kinds: "relations" gives the refresh relations first, then the unit relations.
const ListKind kListKinds[] = {
    {"variables", {ItemKind::Variable}},
    {"commands", {ItemKind::Command}},
    {"menus", {ItemKind::Menu}},
    {"methods", {ItemKind::Method}},
    {"relations", {ItemKind::RefreshRelation, ItemKind::UnitRelation}},
    {"arrays", {ItemKind::Array}},
    {"collections", {ItemKind::Collection}},
};

// The entry of `kinds` called `name`; an unknown name is a usage error that
// lists the known ones.
template <class Kind, std::size_t N>
const Kind& known_kind(const Kind (&kinds)[N], const std::string& name) {
    // The result refers into the caller's array, not to a copy. list relies on this when it
    // compares addresses, and dump_kinds when it takes the name from the table. The comparison is
    // by exact spelling, case included.
    for (const auto& kind : kinds)
        if (name == kind.name) return kind;
    std::vector<const char*> names;
    for (const auto& kind : kinds) names.push_back(kind.name);
    throw UsageError("unknown kind '" + name + "' (kinds: " + join(names) + ")");
}

const ListKind& list_kind(const std::string& name) { return known_kind(kListKinds, name); }

// One name a line for one kind; "KIND NAME" lines for all kinds.
std::string list(const Host& host, const std::optional<std::string>& kind) {
    std::ostringstream out;
    for (const auto& entry : kListKinds) {
        // list_kind returns a reference into kListKinds, so comparing addresses tells whether this
        // row is the one asked for. With "relations" the names come out bare; without a kind the
        // same names are printed as "relations NAME".
        if (kind && &list_kind(*kind) != &entry) continue;
        for (ItemKind item_kind : entry.kinds)
            for (const auto& name : host.names(item_kind))
                out << (kind ? "" : std::string(entry.name) + " ") << name << "\n";
    }
    return out.str();
}

// ------------------------------------------------------------------ dump
struct DumpKind {
    const char* name;
    ItemKind kind;
};

// These names serve as the values of --kind, as the keys of the JSON document and as the words of
// the summary, and the row order is the order of the sections. Unlike in kListKinds, the two kinds
// of relation have a row each.
const DumpKind kDumpKinds[] = {
    {"variables", ItemKind::Variable},
    {"commands", ItemKind::Command},
    {"menus", ItemKind::Menu},
    {"methods", ItemKind::Method},
    {"arrays", ItemKind::Array},
    {"collections", ItemKind::Collection},
    {"refresh_relations", ItemKind::RefreshRelation},
    {"unit_relations", ItemKind::UnitRelation},
};

// The raw texts as the parser stores them; dump_request turns them into a DumpRequest.
struct DumpOptions {
    std::vector<std::string> sets, kinds, names;
    bool pretty = false, summary = false;
};

// The dump as asked for, checked before the module is loaded.
struct DumpRequest {
    std::vector<std::pair<std::string, double>> settings;
    std::set<std::string> kinds, names;  // empty: all
    bool pretty, summary;
};

// NAME=VALUE with a finite decimal number.
std::pair<std::string, double> setting(const std::string& text) {
    // The split is at the first equals sign: "x=1.5" gives the name "x" and the value "1.5", while
    // "x=1=2" leaves "1=2" to be judged as a number. A text with no equals sign, or with nothing
    // before it, is refused here; an empty value goes on to the number check.
    auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0) throw UsageError("--set expects NAME=VALUE, not '" + text + "'");
    std::string name = text.substr(0, equals), value = text.substr(equals + 1);
    auto number = session::decimal(value);
    if (!number) throw UsageError("--set " + name + ": '" + value + "' is not a number");
    return {name, *number};
}

// A kind given twice counts once. The set loses the order of the command line, which does not
// matter because dump walks kDumpKinds and only asks whether a kind is contained.
std::set<std::string> dump_kinds(const std::vector<std::string>& requested) {
    std::set<std::string> kinds;
    for (const auto& name : requested) kinds.insert(known_kind(kDumpKinds, name).name);
    return kinds;
}

// Needs no host, so run can call it first and report a malformed --set or --kind without loading
// the module. Whether the names in it exist is found out later, in dump.
DumpRequest dump_request(const DumpOptions& options) {
    // The values are given by position and must follow the member order of DumpRequest: settings,
    // kinds, names, pretty, summary. The settings start empty and are filled in command-line order
    // below.
    DumpRequest request{
        {}, dump_kinds(options.kinds), {options.names.begin(), options.names.end()}, options.pretty, options.summary};
    for (const auto& text : options.sets) request.settings.push_back(setting(text));
    return request;
}

// Every name given with --name must be an item of some kind, and of a kind
// asked for with --kind when any is.
void check_names(const Host& host, const DumpRequest& request) {
    // One name may belong to several kinds, so each name maps to a list of them. All kinds are
    // entered, not only those asked for, so that an unknown name can be told from one that exists
    // under another kind.
    std::map<std::string, std::vector<const char*>> kinds_of;
    for (const auto& kind : kDumpKinds)
        for (const auto& name : host.names(kind.kind)) kinds_of[name].push_back(kind.name);
    for (const auto& name : request.names) {
        auto kinds = kinds_of.find(name);
        if (kinds == kinds_of.end()) throw UsageError("unknown item in --name: " + name);
        // One matching kind is enough. If x is only a variable, --name x with --kind menus fails
        // with "--name x names one of the variables, not of the menus".
        if (!request.kinds.empty() && std::none_of(kinds->second.begin(), kinds->second.end(),
                                                   [&](const char* kind) { return request.kinds.contains(kind); }))
            throw UsageError("--name " + name + " names one of the " + join(kinds->second) + ", not of the " +
                             join(request.kinds));
    }
}

// The order matters: names are checked first, then all settings go into the host, and only then
// are items computed, so that each item sees the complete set of values. When a variable is set
// twice, the later value replaces the earlier one in "values".
std::string dump(Host& host, const DumpRequest& request) {
    check_names(host, request);
    Json values = Json::object();
    for (const auto& [name, value] : request.settings) {
        try {
            // Only this call is guarded. Its std::invalid_argument becomes a usage error with
            // status 2; the same exception from the computing below would reach run's general
            // handler and give status 1.
            host.set_value(name, value);
        } catch (const std::invalid_argument&) {
            throw UsageError("unknown variable in --set: " + name);
        }
        values[name] = number(value);
    }
    // The summary counts the items per kind and the diagnostics. The
    // document has room for every kind at once, so that it never copies them.
    Json document = Json::object();
    // One place for "values" and one for each row of kDumpKinds, 1 + 8 = 9. A further top-level
    // key would need its own place in this sum.
    document.get_ref<Json::object_t&>().reserve(1 + std::size(kDumpKinds));
    document["values"] = std::move(values);
    std::ostringstream summary;
    std::size_t diagnostics = 0;
    // Starts as the prefix and becomes a comma after the first kind, which yields a line such as
    // "dump: 3 variables, 2 menus; 0 diagnostics".
    const char* separator = "dump: ";
    for (const auto& kind : kDumpKinds) {
        // A kind that was not asked for is missing from the document, whereas one that was asked
        // for but has no matching item appears as an empty array.
        if (!request.kinds.empty() && !request.kinds.contains(kind.name)) continue;
        Json& items = document[kind.name] = Json::array();
        for (const auto& name : host.names(kind.kind)) {
            if (!request.names.empty() && !request.names.contains(name)) continue;
            // The lambda is generic so that it can take the snapshot type of whichever kind is
            // computed. Besides returning the JSON it adds to the diagnostics count, so the total
            // covers exactly the items that pass both filters.
            items.push_back(compute_item(host, kind.kind, name, [&](const auto& snapshot) {
                diagnostics += snapshot.diagnostics.size();
                return to_json(snapshot);
            }));
        }
        summary << separator << items.size() << ' ' << kind.name;
        separator = ", ";
    }
    // An indent of -1 puts the whole document on one line, 2 spreads it over indented lines. The
    // items are computed and converted for the summary too, since its counts come from them.
    if (!request.summary) return document.dump(request.pretty ? 2 : -1) + '\n';
    summary << "; " << diagnostics << " diagnostics\n";
    return summary.str();
}

// Returns the status instead of ending the process, so that callers can write "return fail(...)"
// and locals are still destroyed.
int fail(int status, std::string_view message) {
    // One printable line: control characters and bytes that are not UTF-8
    // appear as \xNN.
    std::cerr << "quorvex: " << session::visible_text(message) << "\n";
    return status;
}

// Declares the options, parses, then takes one of three routes: the two servers, the commands that
// reach a device, or info, list and dump on a Host of their own. The parser holds references to
// the local variables bound here, so they must stay alive and in place until parsing is over.
int run(int argc, char** argv) {
    CLI::App app{"The Quorvex device description, through the reference host."};
    // At most one sub-command is accepted. None at all is allowed and ends in the menu branch
    // below, with root_menu as its default.
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", "quorvex " QX_VERSION_TEXT, "The version of the tool and its module");
    // Lets options of the tool follow the sub-command, as in "quorvex read NAME --lang de".
    // Sub-commands inherit this setting when they are created, so it has to come before the first
    // add_subcommand.
    app.fallthrough();
    std::optional<std::string> state_file, trace_file;
    app.add_option("--state", state_file,
                   "The simulated device keeps its parameters in FILE (created with the defaults when missing)");
    app.add_option("--trace", trace_file, "Every frame exchanged with the device, one line each, into FILE");
    std::string language = "en";
    app.add_option("--lang", language, "Labels, values, messages and prompts in en, de, fr or it")
        ->check(CLI::IsMember(std::vector<std::string>(std::begin(session::kLanguages), std::end(session::kLanguages))));
    std::optional<std::string> device_locator;
    app.add_option("--device", device_locator,
                   "A real device instead of the simulated meter: hart-ip://HOST[:PORT][?udp] or serial:PATH");

    auto* menu_command = app.add_subcommand("menu", "Connects, uploads, and prints the online menu tree.");
    std::string menu_name = "root_menu";
    bool menu_json = false;
    menu_command->add_option("MENU", menu_name, "The menu at the top of the tree (default root_menu)");
    menu_command->add_flag("--json", menu_json, "The tree as JSON");

    auto* read_command = app.add_subcommand("read", "Reads variables from the device.");
    std::vector<std::string> read_names;
    bool read_json = false;
    read_command->add_option("NAME", read_names, "A variable")->required();
    read_command->add_flag("--json", read_json, "The values as JSON");

    auto* write_command = app.add_subcommand("write", "Writes variables to the device, with their actions.");
    std::vector<std::string> assignments;
    write_command->add_option("NAME=VALUE", assignments, "A variable and its new value")->required();

    auto* run_command = app.add_subcommand("run", "Runs a method and prints its transcript.");
    std::string method_name;
    run_command->add_option("METHOD", method_name, "A method")->required();
    bool internal_methods = false;
    run_command->add_flag("--internal", internal_methods, "Also a method no menu offers (the host's own, actions)");

    std::vector<std::string> answers;
    // Signed, so that a negative number can be held and refused together with 0 by the check after
    // parsing.
    std::optional<long long> abort_at;
    // Both commands share these two variables. They cannot get in each other's way because only
    // one sub-command can be parsed per call.
    for (auto* command : {write_command, run_command}) {
        // Each --answer takes exactly one value. Otherwise the option, being a list, would swallow
        // what follows, and in "run --answer 5 METHOD" the method name would become a second
        // answer.
        command
            ->add_option("--answer", answers,
                         "The answer to the next prompt of a method: a number in the unit shown, or an entry's text")
            ->allow_extra_args(false);
        command->add_option("--abort-at", abort_at, "Abort at the N-th message or prompt (counting from 1)");
    }

    auto* info_command = app.add_subcommand("info", "The module's identity, as IKernelInformation answers.");
    auto* list_command = app.add_subcommand("list", "Catalog names in registration order.");
    std::optional<std::string> list_kind_name;
    list_command->add_option("KIND", list_kind_name,
                             "variables, commands, menus, methods, relations, arrays or collections");
    auto* dump_command = app.add_subcommand("dump", "Computes items through the module and prints one JSON document.");
    DumpOptions options;
    dump_command->add_option("--set", options.sets, "A variable's value, NAME=VALUE (0 unless set)")
        ->allow_extra_args(false);
    dump_command
        ->add_option("--kind", options.kinds,
                     "variables, commands, menus, methods, arrays, collections, "
                     "refresh_relations or unit_relations (default: all)")
        ->allow_extra_args(false);
    dump_command->add_option("--name", options.names, "Only the items of this name")->allow_extra_args(false);
    auto* pretty = dump_command->add_flag("--pretty", options.pretty, "Indented JSON");
    // Asking for both --pretty and --summary is refused by the parser and so ends with status 2.
    dump_command
        ->add_flag("--summary", options.summary, "Instead of the document, one line: the items computed per kind and the diagnostics written")
        ->excludes(pretty);
    MeterServeOptions serve_options;
    auto* serve_command = add_meter_serve(app, serve_options);
    ServeOptions web_options;
    auto* web_command = add_serve(app, web_options);
    ConfigOptions config_options;
    auto* config_command = add_config(app, config_options);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help and --version by exception as well, with exit code 0; app.exit
        // prints their text. Real parse errors take the other way out, which keeps them to one
        // line and turns CLI11's own codes into 2.
        if (error.get_exit_code() == 0) return app.exit(error);
        return fail(2, error.what());
    }

    try {
        // The servers come first because they write to stdout while they run, instead of handing
        // back a finished output like the other commands.
        if (web_command->parsed()) {
            serve(web_options, std::cout);
            return 0;
        }
        if (serve_command->parsed()) {
            meter_serve(serve_options, std::cout);
            return 0;
        }
        // Holds for menu, read, write, run, config and a call without a sub-command. The three
        // commands excluded here need no device.
        if (!info_command->parsed() && !list_command->parsed() && !dump_command->parsed()) {
            if (abort_at && *abort_at < 1) throw UsageError("--abort-at counts from 1");
            DeviceOptions device;
            device.state = state_file;
            device.trace = trace_file;
            // The check above has ruled out numbers below 1, so no negative number turns into a
            // huge count in this cast.
            if (abort_at) device.abort_at = static_cast<std::size_t>(*abort_at);
            device.internal_methods = internal_methods;
            device.device = device_locator;
            device.answers = answers;
            device.language = language;
            // The cli:: prefix is needed because the local sub-command pointers hide the functions
            // of the same name. The last branch serves both an explicit menu and a call without
            // any sub-command.
            CommandOutput output = read_command->parsed()    ? cli::read_command(device, read_names, read_json)
                                   : write_command->parsed() ? cli::write_command(device, assignments)
                                   : run_command->parsed()   ? cli::run_command(device, method_name)
                                   : config_command->parsed() ? cli::config_command(*config_command, config_options, device)
                                                             : cli::menu_command(device, menu_name, language, menu_json);
            // The flush makes a write error, such as a full disk, show up here while it can still
            // change the exit status. The output goes out before the failure is looked at, so a
            // command that failed partway still shows what it has, and then exits with 1.
            if (!(std::cout << output.out << std::flush)) return fail(1, "cannot write the output");
            return output.failure ? fail(1, *output.failure) : 0;
        }
        // Called only for the exception it throws on an unknown kind, so that the mistake is
        // reported before the module is loaded.
        if (list_command->parsed() && list_kind_name) list_kind(*list_kind_name);
        // Filled for dump alone; the dereference below happens only in the dump branch, which is
        // reached when neither info nor list was parsed.
        std::optional<DumpRequest> request;
        if (dump_command->parsed()) request = dump_request(options);
        Host host;
        host.register_all();
        std::string output = info_command->parsed()   ? info(host)
                             : list_command->parsed() ? list(host, list_kind_name)
                                                      : dump(host, *request);
        if (!(std::cout << output << std::flush)) return fail(1, "cannot write the output");
        return 0;
    } catch (const UsageError& error) {
        // This handler must stay ahead of the one for std::exception, which would otherwise be
        // able to take a usage error and give it status 1.
        return fail(2, error.what());
    } catch (const ComError& error) {
        // The text needs 11 bytes: "0x", eight digits and the terminator. The cast to unsigned
        // shows a failure code in its usual form, so -2147467259 is printed as 0x80004005.
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(error.code));
        return fail(1, std::string("the module failed: ") + code);
    } catch (const std::exception& error) {
        return fail(1, error.what());
    }
}

}  // namespace
}  // namespace qx::cli

int main(int argc, char** argv) { return qx::cli::run(argc, argv); }
