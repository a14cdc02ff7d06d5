// The quorvex tool, run as a separate program: exit codes, what it prints
// where, and the shape of its JSON document.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

struct Outcome {
    int code;
    std::string out, err;
};

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the tool; its standard output goes to `output` when one is given.
Outcome quorvex(const std::vector<std::string>& args, const std::string& output = {}) {
    auto base = std::filesystem::temp_directory_path() / ("quorvex_cli_" + std::to_string(getpid()));
    auto out = base.string() + ".out", err = base.string() + ".err";
    std::string command = QX_CLI_FILE;
    for (const auto& arg : args) command += " '" + arg + "'";
    command += " >" + (output.empty() ? out : output) + " 2>" + err;
    int status = std::system(command.c_str());
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out), read(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

std::vector<std::string> keys(const Json& object) {
    std::vector<std::string> result;
    for (const auto& [key, value] : object.items()) result.push_back(key);
    return result;
}

TEST(Cli, UsageErrorsPrintOneLineOnStderrAndExitWith2) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"list", "bogus"}, "unknown kind 'bogus'"},
        {{"dump", "--kind", "relations"}, "unknown kind 'relations'"},
        {{"dump", "--set", "no_such_variable=1"}, "unknown variable in --set: no_such_variable"},
        {{"dump", "--set", "HMISTATELOCKING=two"}, "'two' is not a number"},
        {{"dump", "--set", "HMISTATELOCKING=1e999"}, "'1e999' is not a number"},
        {{"dump", "--set", "HMISTATELOCKING="}, "'' is not a number"},
        {{"dump", "--set", "HMISTATELOCKING"}, "NAME=VALUE"},
        {{"dump", "--set", "HMISTATELOCKING=+-3"}, "'+-3' is not a number"},
        {{"dump", "--set", "HMISTATELOCKING=+"}, "'+' is not a number"},
        // An overlong form of 'H' is no text, not the name HMISTATELOCKING.
        {{"dump", "--set", "\xC1\x88MISTATELOCKING=3"}, "unknown variable in --set: \\xC1\\x88MISTATELOCKING"},
        // Control characters are shown escaped, on the one line.
        {{"dump", "--set", "A\nB=1"}, "unknown variable in --set: A\\x0AB"},
        {{"dump", "--kind", "x\ty"}, "unknown kind 'x\\x09y'"},
        {{"dump", "--name", "NOSUCHITEM"}, "unknown item in --name: NOSUCHITEM"},
        {{"dump", "--bogus"}, "--bogus"},
        {{"dump", "--summary", "--pretty"}, "--summary"},
        {{}, "subcommand"},
    };
    for (const auto& c : cases) {
        auto outcome = quorvex(c.args);
        std::string call = c.args.empty() ? "(no arguments)" : c.args[0] + " " + c.args.back();
        EXPECT_EQ(outcome.code, 2) << call;
        EXPECT_EQ(outcome.out, "") << call;
        EXPECT_EQ(lines(outcome.err).size(), 1u) << call << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << call << ": " << outcome.err;
    }
}

TEST(Cli, InfoPrintsTheModulesAnswers) {
    auto outcome = quorvex({"info"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    auto printed = lines(outcome.out);
    for (const char* line :
         {"DeviceName: Moranta / 40 / V2.00.0x", "ManufacturerIcon: 32x32, 24 bits per pixel",
          "DeviceIcon: 48x48, 24 bits per pixel", "LocalVersion:  1.4.188.39", "StdMenuEntry 1: UploadMenuDTM",
          "StdMenuEntry 7: ", "StdMenuEntry 12: __QKR__connection_menu"})
        EXPECT_NE(std::find(printed.begin(), printed.end(), line), printed.end()) << line;
    EXPECT_EQ(
        std::count_if(printed.begin(), printed.end(), [](const auto& l) { return l.starts_with("StdMenuEntry "); }),
        12);
}

TEST(Cli, ListPrintsCatalogNamesInRegistrationOrder) {
    auto relations = quorvex({"list", "relations"});
    ASSERT_EQ(relations.code, 0) << relations.err;
    auto names = lines(relations.out);
    ASSERT_EQ(names.size(), 41u);
    EXPECT_EQ(names.front(), "SYSUNITVOLFLOW_Refresh");
    EXPECT_EQ(names[37], "TOTSUM1_relation") << "the unit relations follow the refresh relations";

    auto all = quorvex({"list"});
    ASSERT_EQ(all.code, 0) << all.err;
    auto entries = lines(all.out);
    EXPECT_EQ(entries.size(), 418u + 22 + 72 + 44 + 41 + 8 + 13);
    EXPECT_EQ(entries.front(), "variables units_code");
    EXPECT_EQ(entries.back(), "collections DTMData");
}

TEST(Cli, DumpHasEveryKeyOfTheDocumentedSchema) {
    auto outcome = quorvex({"dump",
                            "--set",
                            "HMISTATELOCKING=2",
                            "--set",
                            "secondary_variable_code=84",
                            "--name",
                            "HMISTATELOCKING",
                            "--name",
                            "dynamic_variables",
                            "--name",
                            "read_pv",
                            "--name",
                            "root_menu",
                            "--name",
                            "SetOpMode",
                            "--name",
                            "DTMData",
                            "--name",
                            "HMITST_Refresh",
                            "--name",
                            "TOTSUM1_relation"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(lines(outcome.out).size(), 1u) << "compact unless --pretty";
    auto document = Json::parse(outcome.out);
    using Keys = std::vector<std::string>;
    EXPECT_EQ(keys(document), (Keys{"values", "variables", "commands", "menus", "methods", "arrays", "collections",
                                    "refresh_relations", "unit_relations"}));
    EXPECT_EQ(document["values"], (Json{{"HMISTATELOCKING", 2}, {"secondary_variable_code", 84}}));

    const struct {
        const char* kind;
        Keys item;
        const char* list;  // a list of the item whose first element is checked as well
        Keys element;
    } cases[] = {
        {"variables",
         {"name", "valid", "label", "help", "unit", "class_flags", "handling", "type", "actions", "diagnostics"},
         nullptr,
         {}},
        {"commands",
         {"name", "number", "operation", "transactions", "response_codes", "diagnostics"},
         "response_codes",
         {"value", "type", "description", "help"}},
        {"menus", {"name", "label", "entries", "diagnostics"}, "entries", {"ref", "kind", "qualifiers"}},
        {"methods", {"name", "label", "help", "class_flags", "valid", "diagnostics"}, nullptr, {}},
        {"arrays",
         {"name", "label", "elements", "diagnostics"},
         "elements",
         {"index", "ref", "kind", "description", "help"}},
        {"collections",
         {"name", "label", "members", "diagnostics"},
         "members",
         {"name", "ref", "kind", "description", "help"}},
        {"refresh_relations", {"name", "refresh", "trigger", "diagnostics"}, nullptr, {}},
        {"unit_relations", {"name", "unit_variable", "variables", "diagnostics"}, nullptr, {}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(document[c.kind].size(), 1u) << c.kind;
        const Json& item = document[c.kind][0];
        EXPECT_EQ(keys(item), c.item) << c.kind;
        // Only lists the module filled can show their elements' keys.
        if (c.list && !item[c.list].empty()) {
            EXPECT_EQ(keys(item[c.list][0]), c.element) << c.kind;
        }
    }

    const Json& variable = document["variables"][0];
    EXPECT_EQ(keys(variable["type"]),
              (Keys{"code", "size", "display_format", "edit_format", "min", "max", "scaling", "arithmetic_flags",
                    "max_enum", "max_bit", "entries", "bit_entries", "indexed_array", "index_values"}));
    EXPECT_EQ(keys(variable["actions"]), (Keys{"pre_edit", "post_edit", "post_read", "pre_write", "post_write"}));
    const Json& transaction = document["commands"][0]["transactions"][0];
    EXPECT_EQ(keys(transaction), (Keys{"number", "request", "reply"}));
    EXPECT_EQ(keys(transaction["reply"][0]), (Keys{"kind", "constant", "ref", "mask", "info", "index"}));

    // The values given take effect: at access level 2, SV code 84 is an element of transmitter_variables.
    const Json& secondary = document["arrays"][0]["elements"][1];
    EXPECT_EQ(secondary["index"], 2);
    EXPECT_FALSE(secondary["ref"].is_null());
}

TEST(Cli, DumpKindAndNameSelectTheItems) {
    auto outcome =
        quorvex({"dump", "--kind", "unit_relations", "--kind", "arrays", "--name", "units_code", "--pretty"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_GT(lines(outcome.out).size(), 1u) << "--pretty indents";
    EXPECT_EQ(Json::parse(outcome.out),
              (Json{{"values", Json::object()}, {"arrays", Json::array()}, {"unit_relations", Json::array()}}));

    auto summary = quorvex({"dump", "--summary", "--kind", "unit_relations", "--kind", "arrays"});
    ASSERT_EQ(summary.code, 0) << summary.err;
    EXPECT_EQ(summary.out, "dump: 8 arrays, 4 unit_relations; 0 diagnostics\n");
}

// Numbers as a user writes them: an explicit plus sign, and a value too small
// to represent, which reads as zero.
TEST(Cli, SetReadsSignedAndUnderflowingNumbers) {
    const struct {
        std::string value;
        double expected;
    } cases[] = {{"+3", 3}, {"1e-400", 0}, {"-1e-400", 0}, {"+2.5e1", 25}};
    for (const auto& c : cases) {
        auto outcome = quorvex({"dump", "--kind", "arrays", "--set", "HMISTATELOCKING=" + c.value});
        ASSERT_EQ(outcome.code, 0) << c.value << ": " << outcome.err;
        EXPECT_EQ(Json::parse(outcome.out)["values"]["HMISTATELOCKING"], c.expected) << c.value;
    }
}

// Output that cannot be written fails the command with one line on stderr.
TEST(Cli, FailedWriteExitsWith1) {
    auto outcome = quorvex({"dump", "--summary"}, "/dev/full");
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(lines(outcome.err), std::vector<std::string>{"quorvex: cannot write the output"});
}

}  // namespace
