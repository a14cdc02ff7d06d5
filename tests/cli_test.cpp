// The quorvex tool, run as a separate program: exit codes, what it prints
// where, and the shape of its JSON document.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "device/parameter_store.h"
#include "tests/tool_run.h"

namespace {

using Json = nlohmann::ordered_json;

using Outcome = qx::test::CallOutcome;
std::string read(const std::filesystem::path& file) { return qx::test::read_file(file); }

// Runs the tool; its standard output goes to `output` when one is given.
Outcome quorvex(const std::vector<std::string>& args, const std::string& output = {}) {
    auto base = std::filesystem::temp_directory_path() / ("quorvex_cli_" + std::to_string(getpid()));
    std::filesystem::path out = base.string() + ".out", err = base.string() + ".err";
    Outcome outcome = qx::test::run_quorvex(args, output.empty() ? out : std::filesystem::path(output), err);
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
        {{"menu", "NO_SUCH_MENU"}, "unknown menu 'NO_SUCH_MENU'"},
        // The nearest names of the kind, for a name that is none.
        {{"read", "SYSUNITMAS"}, "unknown variable 'SYSUNITMAS' (did you mean SYSUNITMASS or SYSUNITVOL?)"},
        {{"menu", "menu_diagnosi"}, "unknown menu 'menu_diagnosi' (did you mean menu_Diagnosis?)"},
        {{"run", "TrimmCurrOutp"}, "unknown method 'TrimmCurrOutp' (did you mean TrimmCurrOutp1?)"},
        // A label in place of a name only when it names one variable.
        {{"read", "sum"}, "'sum' is the label of TOTSUM1, TOTSUM2: give the name of one"},
        // Texts are data: a control character is never sent.
        {{"write", "tag=FT\x1b[2J"}, "tag: control characters: 'FT\\x1B[2J' holds the control character \\x1B"},
        {{"write", "descriptor=A\nB"}, "descriptor: control characters: 'A\\x0AB' holds the control character \\x0A"},
        {{"menu", "--lang", "kt"}, "--lang"},
        {{"read", "NO_SUCH_VARIABLE"}, "unknown variable 'NO_SUCH_VARIABLE'"},
        {{"read"}, "NAME is required"},
        // Edits the attributes refuse, before anything is sent.
        {{"write", "MEASVARMASSFLOW=5"}, "MEASVARMASSFLOW: handling: not writable now; the device is locked"},
        {{"write", "tag=FT-1011X9"}, "tag: text: 'FT-1011X9' has 9 characters, at most 8"},
        {{"write", "date=2027-02-30"}, "date: date: 2027-02-30 is no calendar date"},
        // The host's own methods and the action methods are not offered.
        {{"run", "__QKR__pre_download"}, "no menu offers the method __QKR__pre_download"},
        {{"write", "SYSUNITMASS"}, "write expects NAME=VALUE, not 'SYSUNITMASS'"},
        {{"write", "=3"}, "write expects NAME=VALUE"},
        {{"write", "NO_SUCH_VARIABLE=1"}, "unknown variable 'NO_SUCH_VARIABLE'"},
        {{"write", "SYSUNITMASS=heavy"}, "SYSUNITMASS: 'heavy' is neither a number nor one of its values"},
        {{"write", "date=2027-13-01"}, "date: '2027-13-01' is no date"},
        {{"write", "date=2027-01-05x"}, "date: '2027-01-05x' is no date"},
        {{"run", "NO_SUCH_METHOD"}, "unknown method 'NO_SUCH_METHOD'"},
        {{"run", "TrimmCurrOutp1", "--abort-at", "0"}, "--abort-at counts from 1"},
        {{"run", "TrimmCurrOutp1", "--abort-at", "-1"}, "--abort-at counts from 1"},
        {{"bogus"}, "bogus"},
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
        quorvex({"dump", "--kind", "unit_relations", "--kind", "arrays", "--name", "TOTSUM1_relation", "--pretty"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_GT(lines(outcome.out).size(), 1u) << "--pretty indents";
    Json document = Json::parse(outcome.out);
    EXPECT_EQ(keys(document), (std::vector<std::string>{"values", "arrays", "unit_relations"}));
    EXPECT_EQ(document["arrays"], Json::array());
    ASSERT_EQ(document["unit_relations"].size(), 1u);
    EXPECT_EQ(document["unit_relations"][0]["name"], "TOTSUM1_relation");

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


// ------------------------------------------------------------ the simulated device

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each test has a folder of its own for the device's state file and traces.
class CliDevice : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("quorvex_cli_device_" + std::to_string(getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    std::string state() const { return path("meter.json"); }

    // The tool with the device's state kept in state().
    Outcome on_device(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--state", state()});
        return quorvex(args);
    }

    // Sets a value in the meter's state file, which a first call creates.
    void set_in_state(const std::string& name, const Json& value) const {
        if (!std::filesystem::exists(state())) {
            ASSERT_EQ(on_device({"read", "tag"}).code, 0);
        }
        Json saved = Json::parse(read(state()));
        saved["values"][name] = value;
        std::ofstream(state(), std::ios::trunc) << saved.dump();
    }

    // The commands of the requests in a trace, in long frames.
    std::vector<std::string> traced_commands(const std::string& trace) const {
        std::vector<std::string> commands;
        for (const auto& line : lines(read(path(trace))))
            if (line.starts_with("> 82")) commands.push_back(line.substr(2 + 3 * 6, 2));
        return commands;
    }

    // Unlocks the device with the service code.
    void unlock() const {
        auto outcome = on_device({"write", "HMIACCESSCODE=" + std::to_string(QX_SERVICE_ACCESS_CODE)});
        ASSERT_EQ(outcome.code, 0) << outcome.err;
    }

private:
    std::filesystem::path folder_;
};

// Without arguments the tool connects, uploads and prints the online menu
// tree: menus by their labels, variables with value and unit, two blanks of
// indentation per level, nothing on stderr when it is no terminal.
TEST_F(CliDevice, WithoutArgumentsPrintsTheOnlineMenuTree) {
    auto outcome = on_device({});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "") << "no progress bar when stderr is no terminal";
    auto printed = lines(outcome.out);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), "Online");
    for (const char* line : {"  > GROUP SELECT.<", "    SYSTEM UNITS", "      UNIT MASS FLOW: kg/h",
                             "      STATUS ACCESS: LOCKED", "  Device Data", "    TAG NAME: FT-101",
                             "    Dev id: 661443", "  HART output", "    Num req preams: 5"})
        EXPECT_TRUE(contains(printed, line)) << line;
    // The measured mass flow with its unit, and the dynamic variables at the root.
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [](const auto& l) {
        return l.starts_with("      MASS FLOW: ") && l.ends_with(" kg/h");
    }));
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [](const auto& l) {
        return l.starts_with("  ACTUAL CURRENT: ") && l.ends_with(" mA");
    }));
    // Each level two blanks deeper than the one above it at most.
    std::size_t previous = 0;
    for (const auto& line : printed) {
        std::size_t indent = line.find_first_not_of(' ');
        EXPECT_EQ(indent % 2, 0u) << line;
        EXPECT_LE(indent, previous + 2) << line;
        previous = indent;
    }
    // Locked: the service menu is not offered.
    EXPECT_FALSE(contains(printed, "    SERVICE&ANALYSIS"));

    // "quorvex menu" is the same tree (the measured values move on between the two).
    auto labels = [](const std::string& text) {
        std::vector<std::string> result;
        for (const auto& line : lines(text)) result.push_back(line.substr(0, line.find(": ")));
        return result;
    };
    auto menu = on_device({"menu"});
    ASSERT_EQ(menu.code, 0) << menu.err;
    EXPECT_EQ(labels(menu.out), labels(outcome.out));
}

// The JSON tree holds what the text shows, and the variables that are not
// valid now, marked so; the text leaves those out.
TEST_F(CliDevice, JsonTreeHasTheDocumentedShapesAndTheTextHidesInvalidItems) {
    auto json = on_device({"menu", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    Json tree = Json::parse(json.out);
    using Keys = std::vector<std::string>;
    EXPECT_EQ(keys(tree), (Keys{"name", "kind", "label", "entries"}));
    EXPECT_EQ(tree["name"], "root_menu");

    // Walks the tree: every node's keys by kind, and the lines the text must have.
    std::vector<std::string> expected_lines;
    std::vector<std::string> invalid;
    std::function<void(const Json&, std::size_t)> walk = [&](const Json& node, std::size_t level) {
        std::string indent(2 * level, ' ');
        if (node["kind"] == "menu") {
            EXPECT_EQ(keys(node), (Keys{"name", "kind", "label", "entries"})) << node["name"];
            expected_lines.push_back(indent + node["label"].get<std::string>());
            for (const auto& entry : node["entries"]) walk(entry, level + 1);
        } else if (node["kind"] == "variable") {
            EXPECT_EQ(keys(node),
                      (Keys{"name", "kind", "label", "value", "text", "unit", "valid", "read_only", "status"}))
                << node["name"];
            if (node["valid"]) expected_lines.push_back(indent + node["label"].get<std::string>() + ": ");
            else invalid.push_back(node["name"]);
        } else {
            ADD_FAILURE() << "a method in the root tree: " << node.dump();
        }
    };
    walk(tree, 0);
    // Mass flow is the main quantity, so the volume flow is not valid.
    EXPECT_TRUE(contains(invalid, "MEASVARVOLFLOW"));

    auto text = on_device({"menu"});
    ASSERT_EQ(text.code, 0) << text.err;
    auto printed = lines(text.out);
    ASSERT_EQ(printed.size(), expected_lines.size());
    for (std::size_t i = 0; i < printed.size(); ++i) EXPECT_TRUE(printed[i].starts_with(expected_lines[i])) << i;
    EXPECT_FALSE(std::any_of(printed.begin(), printed.end(),
                             [](const auto& l) { return l.starts_with("      VOLUME FLOW:"); }));

    // An enumeration's value comes with its text; a read-only entry says so.
    const Json& assign = tree["entries"][0]["entries"][0]["entries"][0];
    EXPECT_EQ(assign["name"], "HMIASSIGNLINE");
    EXPECT_EQ(assign["text"], "MASS FLOW");
    EXPECT_EQ(assign["read_only"], true) << "locked, so it cannot be written";
    const Json& current = tree["entries"][5];
    EXPECT_EQ(current["name"], "CURROUTPNOMINALCURR");
    EXPECT_EQ(current["unit"], "mA");
    EXPECT_TRUE(current["value"].is_number());
    EXPECT_EQ(current["read_only"], true);

    // Methods: "label (method)" in the text, their own shape in JSON.
    auto diagnosis = on_device({"menu", "menu_Diagnosis"});
    ASSERT_EQ(diagnosis.code, 0) << diagnosis.err;
    auto diagnosis_lines = lines(diagnosis.out);
    ASSERT_GE(diagnosis_lines.size(), 2u);
    EXPECT_EQ(diagnosis_lines[0], "Diagnosis");
    EXPECT_EQ(diagnosis_lines[1], "  Clear Configuration Changed Flag (method)");
    auto diagnosis_json = on_device({"menu", "menu_Diagnosis", "--json"});
    ASSERT_EQ(diagnosis_json.code, 0) << diagnosis_json.err;
    EXPECT_EQ(Json::parse(diagnosis_json.out)["entries"][0],
              (Json{{"name", "__QKR__ResetCCFMethod"}, {"kind", "method"}, {"label", "Clear Configuration Changed Flag"}}));
}

TEST_F(CliDevice, LabelsComeInTheChosenLanguageElseInEnglish) {
    const struct {
        const char* language;
        std::vector<std::string> lines;
    } cases[] = {
        {"de", {"Online", "  > GRUPPENWAHL  <", "    ARBEITSWEISE", "  Geraete Daten", "  HART Ausgang",
                "    Aufrufadresse: -"}},
        {"fr", {"Exploitation", "  >  FONCTIONS   <", "    AFFECT", "  Device Data", "  HART output",
                "    Adresse: -"}},
        {"it", {"Online", "  > SELEZ. GRUPPO<", "    ASSEGNAZ", "  Device Data", "  HART output",
                "    Poll addr: -"}},
    };
    for (const auto& c : cases) {
        auto outcome = on_device({"menu", "--lang", c.language});
        ASSERT_EQ(outcome.code, 0) << outcome.err;
        auto printed = lines(outcome.out);
        for (const auto& line : c.lines) EXPECT_TRUE(contains(printed, line)) << c.language << ": " << line;
    }
}

// What one invocation writes, the next one finds in the device: the access
// level, a method's answer, a unit chosen by its text.
TEST_F(CliDevice, WritesPersistThroughTheStateFileAcrossInvocations) {
    unlock();
    auto level = on_device({"read", "HMISTATELOCKING"});
    ASSERT_EQ(level.code, 0) << level.err;
    EXPECT_EQ(level.out, "HMISTATELOCKING = ACCESS SERVICE\n");
    EXPECT_TRUE(contains(lines(on_device({"menu"}).out), "    SERVICE&ANALYSIS")) << "unlocked now";

    // The trim: selection 1, the user answers 4.02 at the prompt.
    auto trim = on_device({"write", "CURROUTPADJSEL=1", "--answer", "4.02"});
    ASSERT_EQ(trim.code, 0) << trim.err;
    auto trim_lines = lines(trim.out);
    EXPECT_EQ(trim_lines.front(), "write CURROUTPADJSEL = 1");
    for (const char* line : {"  message: WARN-Loop should be removed from automatic control",
                             "  message: Connect reference meter",
                             "  prompt: Enter meter value (VAL.CURR.ADJUST = 4.000000 mA; limits: 4 to 25 mA) -> "
                             "4.020000 mA",
                             "response: 0 No specific error"})
        EXPECT_TRUE(contains(trim_lines, line)) << line << "\n" << trim.out;
    EXPECT_EQ(on_device({"read", "CURROUTPADJVAL"}).out, "CURROUTPADJVAL = 4.020000 mA\n");

    // Aborted at the second message ("Connect reference meter"): the note of
    // the abort method, and nothing written.
    auto aborted = on_device({"write", "CURROUTPADJSEL=2", "--answer", "19.5", "--abort-at", "2"});
    ASSERT_EQ(aborted.code, 0) << aborted.err;
    auto aborted_lines = lines(aborted.out);
    EXPECT_TRUE(contains(aborted_lines, "response: none, not written")) << aborted.out;
    // The trim mode its action had started stays, and is told.
    EXPECT_TRUE(contains(aborted_lines, "written before the abort: commands 175")) << aborted.out;
    EXPECT_TRUE(contains(aborted_lines, "  message: Connect reference meter -> abort")) << aborted.out;
    EXPECT_TRUE(contains(aborted_lines, "  message: NOTE-Loop may be returned to automatic control")) << aborted.out;
    EXPECT_FALSE(std::any_of(aborted_lines.begin(), aborted_lines.end(),
                             [](const auto& l) { return l.starts_with("  prompt:"); }));
    EXPECT_EQ(on_device({"read", "CURROUTPADJVAL"}).out, "CURROUTPADJVAL = 4.020000 mA\n");

    // An enumeration value given by its text, in any of the languages.
    auto failsafe = on_device({"write", "CURROUTPFAILSAFEMODE=MAX. STROM"});
    ASSERT_EQ(failsafe.code, 0) << failsafe.err;
    EXPECT_EQ(on_device({"read", "CURROUTPFAILSAFEMODE"}).out, "CURROUTPFAILSAFEMODE = MAX. CURRENT\n");
    // Texts (packed ASCII in upper case) and dates.
    auto texts = on_device({"write", "tag=ft-202", "message=hello world", "date=2027-01-05"});
    ASSERT_EQ(texts.code, 0) << texts.err;
    EXPECT_EQ(on_device({"read", "tag", "message", "date"}).out,
              "tag = FT-202\nmessage = HELLO WORLD\ndate = 2027-01-05\n");
    auto json = Json::parse(on_device({"read", "CURROUTPFAILSAFEMODE", "--json"}).out);
    EXPECT_EQ(json[0]["value"], 1);
    EXPECT_EQ(json[0]["text"], "MAX. CURRENT");
}

TEST_F(CliDevice, RunPrintsTheMethodsTranscript) {
    // An action method is no menu's: run takes it only when asked to.
    EXPECT_EQ(on_device({"run", "TrimmCurrOutp1"}).code, 2);
    auto outcome = on_device({"run", "TrimmCurrOutp1", "--internal"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    // Selection 0 (the device's default): the read of the adjust value, named
    // with its old and new value, and the note.
    auto printed = lines(outcome.out);
    EXPECT_EQ(printed.front(), "run TrimmCurrOutp1");
    EXPECT_TRUE(contains(printed, "  command 174 (transaction 1): 0 No specific error; CURROUTPADJVAL - -> 4.000000"))
        << outcome.out;
    EXPECT_TRUE(contains(printed, "  message: NOTE-Loop may be returned to automatic control")) << outcome.out;
    EXPECT_EQ(printed.back(), "result: completed");
    auto aborted = on_device({"run", "TrimmCurrOutp1", "--abort-at", "1", "--internal"});
    ASSERT_EQ(aborted.code, 0) << aborted.err;
    auto aborted_lines = lines(aborted.out);
    EXPECT_TRUE(contains(aborted_lines, "  message: NOTE-Loop may be returned to automatic control -> abort"));
    EXPECT_TRUE(contains(aborted_lines, "result: aborted"));
    EXPECT_TRUE(contains(aborted_lines, "written before the abort: nothing")) << aborted.out;
}

// A write the locked device's attributes refuse: one line on stderr naming
// the rule and what to do, exit 2, no write sent, the state file as it was.
TEST_F(CliDevice, WriteWhileLockedIsRefusedBeforeAnythingIsSent) {
    ASSERT_EQ(on_device({"read", "SYSUNITMASS"}).out, "SYSUNITMASS = kg\n");
    std::string before = read(state());
    ASSERT_FALSE(before.empty());
    auto outcome = on_device({"--trace", path("trace.txt"), "write", "SYSUNITMASS=3"});
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(lines(outcome.err),
              std::vector<std::string>{"quorvex: SYSUNITMASS: handling: not writable now; the device is locked: enter "
                                       "the access code first (write HMIACCESSCODE=CODE)"});
    // Requests in long frames: delimiter, five address bytes, then the command.
    for (const auto& line : lines(read(path("trace.txt"))))
        if (line.starts_with("> 82")) {
            EXPECT_NE(line.substr(2 + 3 * 6, 2), "AF") << "command 175 sent: " << line;
        }
    EXPECT_EQ(read(state()), before);
    EXPECT_EQ(on_device({"read", "SYSUNITMASS"}).out, "SYSUNITMASS = kg\n");
}

// Entering the access code shows the access it gave; a unit change names
// what its actions changed; the total shows its relation's unit.
TEST_F(CliDevice, AccessCodeEntryShowsTheAccessAndValuesShowTheirUnits) {
    auto wrong = on_device({"write", "HMIACCESSCODE=1"});
    ASSERT_EQ(wrong.code, 0) << wrong.err;
    EXPECT_TRUE(contains(lines(wrong.out), "access: LOCKED")) << wrong.out;
    auto right = on_device({"write", "HMIACCESSCODE=" + std::to_string(QX_SERVICE_ACCESS_CODE)});
    ASSERT_EQ(right.code, 0) << right.err;
    auto right_lines = lines(right.out);
    EXPECT_TRUE(contains(right_lines, "access: ACCESS SERVICE")) << right.out;
    // The configuration change is reported by the status byte of the reply.
    EXPECT_TRUE(std::any_of(right_lines.begin(), right_lines.end(),
                            [](const auto& l) { return l.starts_with("device status: "); }))
        << right.out;

    auto unit = on_device({"write", "SYSUNITMASS=t"});
    ASSERT_EQ(unit.code, 0) << unit.err;
    auto unit_lines = lines(unit.out);
    EXPECT_TRUE(std::any_of(unit_lines.begin(), unit_lines.end(), [](const auto& l) {
        return l.starts_with("  command 175 (transaction 1): 0 ") && l.ends_with("TOTUNITMASS1 - -> t");
    })) << unit.out;
    EXPECT_TRUE(std::any_of(unit_lines.begin(), unit_lines.end(),
                            [](const auto& l) { return l.ends_with("; SYSUNITMASS kg -> t"); }))
        << unit.out;
    auto total = on_device({"read", "TOTSUM1", "--json"});
    ASSERT_EQ(total.code, 0) << total.err;
    EXPECT_EQ(Json::parse(total.out)[0]["unit"], "t");
}

// The fields one command carries are written in one exchange, whose line
// names each with its old and new value.
TEST_F(CliDevice, FieldsOfOneCommandAreWrittenInOneExchange) {
    unlock();
    auto outcome = on_device({"--trace", path("trace.txt"), "write", "tag=ft-202", "descriptor=hello", "date=2027-01-05"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    auto commands = traced_commands("trace.txt");
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "12"), 1) << "command 18 once";
    EXPECT_EQ(lines(outcome.out),
              (std::vector<std::string>{
                  "write tag = ft-202, descriptor = hello, date = 2027-01-05",
                  "  command 13: 0 No specific error; tag - -> 'FT-101', descriptor - -> 'CORIOLIS MASS', date - -> "
                  "2026-12-01",
                  "  command 18: 0 No specific error; tag 'FT-101' -> 'FT-202', descriptor 'CORIOLIS MASS' -> 'HELLO', "
                  "date 2026-12-01 -> 2027-01-05",
                  "response: 0 No specific error",
                  "device status: A modification has been made to the configuration of the field device"}));
    EXPECT_EQ(on_device({"read", "tag", "descriptor", "date"}).out, "tag = FT-202\ndescriptor = HELLO\ndate = 2027-01-05\n");
}

// --lang is the language of every verb: values, responses, prompts.
TEST_F(CliDevice, TheChosenLanguageAppliesToEveryVerb) {
    EXPECT_EQ(on_device({"--lang", "de", "read", "HMIASSIGNLINE"}).out, "HMIASSIGNLINE = MASSEFLUSS\n");
    EXPECT_EQ(on_device({"read", "HMIASSIGNLINE", "--lang", "fr"}).out, "HMIASSIGNLINE = DEBIT MASSIQUE\n");
    auto run = on_device({"--lang", "fr", "run", "__QKR__ResetCCFMethod"});
    EXPECT_TRUE(contains(lines(run.out), "  command 38: 16 Accès limité")) << run.out;
    unlock();
    auto trim = on_device({"--lang", "de", "write", "CURROUTPADJSEL=1", "--answer", "4.02"});
    ASSERT_EQ(trim.code, 0) << trim.err;
    auto trim_lines = lines(trim.out);
    // The prompt's text has no German; the variable's label has.
    for (const char* line : {"  prompt: Enter meter value (WERT STROMABGL. = 4.000000 mA; limits: 4 to 25 mA) -> "
                             "4.020000 mA",
                             "  command 175 (transaction 1): 0 Kein spez.Fehler; CURROUTPADJVAL 4.000000 -> 4.020000",
                             "response: 0 Kein spez.Fehler"})
        EXPECT_TRUE(contains(trim_lines, line)) << line << "\n" << trim.out;
}

// A label that names one variable stands for its name, in the chosen
// language or any.
TEST_F(CliDevice, ALabelThatNamesOneVariableStandsForIt) {
    EXPECT_EQ(on_device({"read", "tag name"}).out, "tag = FT-101\n");
    EXPECT_EQ(on_device({"--lang", "de", "read", "Messstellenbezng"}).out, "tag = FT-101\n");
    EXPECT_EQ(on_device({"read", "NOME TAG"}).out, "tag = FT-101\n");
    unlock();
    auto write = on_device({"write", "TAG NAME=FT-7"});
    ASSERT_EQ(write.code, 0) << write.err;
    EXPECT_EQ(lines(write.out).front(), "write tag = FT-7");
}

// A fault in the meter: write and menu end with the status line and the
// device-specific status read with command 48, by their texts.
TEST_F(CliDevice, AFaultInTheMeterEndsWriteAndMenuWithTheStatusAndItsDetails) {
    set_in_state("injected_fault", 2);  // a sensor fault
    unlock();
    auto expect_status = [](const Outcome& outcome) {
        auto printed = lines(outcome.out);
        ASSERT_GE(printed.size(), 2u) << outcome.out;
        const std::string& status = printed[printed.size() - 2];
        EXPECT_TRUE(status.starts_with("device status: ")) << outcome.out;
        for (const char* bit : {"Field device has more status available",
                                "Field device has malfunctioned due to a hardware error or failure"})
            EXPECT_NE(status.find(bit), std::string::npos) << bit << ": " << status;
        EXPECT_EQ(printed.back(), "STATUS 9: INL.SENS.DEF.") << outcome.out;
    };
    auto write = on_device({"--trace", path("trace.txt"), "write", "HMIDAMPING=3"});
    ASSERT_EQ(write.code, 0) << write.err;
    expect_status(write);
    auto commands = traced_commands("trace.txt");
    auto written = std::find(commands.begin(), commands.end(), "AF");
    EXPECT_NE(std::find(written, commands.end(), "30"), commands.end()) << "command 48 read after the write";
    auto menu = on_device({"menu"});
    ASSERT_EQ(menu.code, 0) << menu.err;
    expect_status(menu);
}

// Texts from the device are data: shown with their control characters
// visible, in JSON as JSON escapes them.
TEST_F(CliDevice, TextsFromTheDeviceNeverReachTheTerminalAsControl) {
    const std::string hostile = "V\x1b]0;X\x07\nHOLT";
    set_in_state("COMMHARTMANUFACTID", hostile);
    auto text = on_device({"read", "COMMHARTMANUFACTID"});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(text.out, "COMMHARTMANUFACTID = V\\x1B]0;X\\x07\\x0AHOLT\n");
    auto json = on_device({"read", "COMMHARTMANUFACTID", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_NE(json.out.find("\"V\\u001b]0;X\\u0007\\nHOLT\""), std::string::npos) << json.out;
    EXPECT_EQ(Json::parse(json.out)[0]["value"], hostile);
    auto menu = on_device({"menu"});
    ASSERT_EQ(menu.code, 0) << menu.err;
    EXPECT_TRUE(contains(lines(menu.out), "      MANUFACT ID: V\\x1B]0;X\\x07\\x0AHOLT")) << menu.out;
    EXPECT_EQ(menu.out.find('\x1b'), std::string::npos);
}

// An answer a prompt's variable cannot take is refused: the method is
// aborted there, and the call fails naming the rule.
TEST_F(CliDevice, AnAnswerOutsideThePromptsLimitsIsRefused) {
    unlock();
    auto outcome = on_device({"write", "CURROUTPADJSEL=1", "--answer", "30"});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_TRUE(contains(lines(outcome.out), "  prompt: Enter meter value (VAL.CURR.ADJUST = 4.000000 mA; limits: 4 to "
                                             "25 mA) -> 30 refused: CURROUTPADJVAL: limits: 30 mA is outside 4 to 25 mA"))
        << outcome.out;
    EXPECT_EQ(lines(outcome.err),
              std::vector<std::string>{"quorvex: CURROUTPADJVAL: limits: 30 mA is outside 4 to 25 mA (the answer was "
                                       "refused and the method aborted)"});
    EXPECT_EQ(on_device({"read", "CURROUTPADJVAL"}).out, "CURROUTPADJVAL = 4.000000 mA\n");
}

// One name that cannot be read is told; the others are read.
TEST_F(CliDevice, ReadTellsWhichNameFailedAndReadsTheOthers) {
    auto outcome = on_device({"read", "tag", "polling_address", "date"});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(lines(outcome.out),
              (std::vector<std::string>{"tag = FT-101", "polling_address: not read: no command reads polling_address",
                                        "date = 2026-12-01"}));
    EXPECT_EQ(lines(outcome.err), std::vector<std::string>{"quorvex: polling_address: no command reads polling_address"});
    auto json = Json::parse(on_device({"read", "date", "--json"}).out);
    EXPECT_EQ(json[0]["value"], "2026-12-01");
    EXPECT_EQ(json[0]["status"], "read");
}

// A state file that cannot be taken is refused with one line and left as it is.
TEST_F(CliDevice, CorruptStateFileIsRefusedAndLeftAsItIs) {
    const std::string contents[] = {
        "not json",
        "",
        "{\"quorvex_device_state\": 1, \"values\": {\"NO_SUCH_ITEM\": 1}}",
        "{\"quorvex_device_state\": 1, \"values\": {\"tag\": 5}}",
        "[1, 2, 3]",
    };
    for (const auto& content : contents) {
        for (const auto& args : {std::vector<std::string>{"read", "tag"}, std::vector<std::string>{"write", "tag=X"}}) {
            std::ofstream(state(), std::ios::binary | std::ios::trunc) << content;
            auto outcome = on_device(args);
            EXPECT_EQ(outcome.code, 1) << content;
            EXPECT_EQ(outcome.out, "") << content;
            EXPECT_EQ(lines(outcome.err).size(), 1u) << content << ": " << outcome.err;
            EXPECT_NE(outcome.err.find("state file"), std::string::npos) << outcome.err;
            EXPECT_EQ(read(state()), content);
        }
    }
}

// Killed while it writes, the tool leaves a state file that loads: the old
// state or a newer one, never half of one. Each writer is killed as soon as
// the file shows its first save, while it goes on writing.
TEST_F(CliDevice, KilledWhileWritingLeavesAWholeStateFile) {
    unlock();
    std::vector<std::string> args = {QX_CLI_FILE, "--state", state(), "write"};
    for (int i = 0; i < 30; ++i) args.push_back("CURROUTPFAILSAFEMODE=" + std::to_string(i % 2));
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    int killed = 0;
    for (int round = 0; round < 4; ++round) {
        std::string before = read(state());
        pid_t writer = 0;
        ASSERT_EQ(posix_spawn(&writer, argv[0], &quiet, nullptr, argv.data(), environ), 0);
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(writer, &status, WNOHANG)) == 0 && read(state()) == before)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (ended == 0) {
            ::kill(writer, SIGKILL);
            ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        }
        if (WIFSIGNALED(status)) ++killed;
        EXPECT_NE(read(state()), before) << "round " << round << ": the writer saved nothing";
        EXPECT_NO_THROW(qx::device::ParameterStore::load(state())) << "round " << round;
    }
    posix_spawn_file_actions_destroy(&quiet);
    EXPECT_GT(killed, 0) << "every writer finished before it was killed";
}

// The trace: "> " and the request, "< " and the reply, each a whole frame
// from the delimiter to a checksum that holds; command 0 in short frames to
// the polling address, then long frames to the address it answered.
TEST_F(CliDevice, TraceShowsEveryFrameInHex) {
    auto outcome = on_device({"--trace", path("trace.txt"), "read", "tag"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    auto traced = lines(read(path("trace.txt")));
    ASSERT_GE(traced.size(), 4u) << "command 0 and the read, each with its reply";
    for (std::size_t i = 0; i < traced.size(); ++i) {
        const std::string& line = traced[i];
        bool request = i % 2 == 0;
        ASSERT_TRUE(line.starts_with(request ? "> " : "< ")) << line;
        std::vector<unsigned> bytes;
        std::istringstream hex(line.substr(2));
        for (std::string pair; hex >> pair;) {
            ASSERT_EQ(pair.size(), 2u) << line;
            bytes.push_back(std::stoul(pair, nullptr, 16));
        }
        ASSERT_GE(bytes.size(), 5u) << line;
        bool long_frame = (bytes[0] & 0x80) != 0;
        EXPECT_EQ(long_frame, i >= 2) << line;
        std::size_t header = long_frame ? 8 : 4;  // delimiter, address, command, byte count
        ASSERT_GE(bytes.size(), header + 1) << line;
        EXPECT_EQ(bytes[0] & 0x7F, request ? 0x02u : 0x06u) << line;
        EXPECT_EQ(bytes.size(), header + 1 + bytes[header - 1]) << "the byte count: " << line;
        unsigned parity = 0;
        for (unsigned byte : bytes) parity ^= byte;
        EXPECT_EQ(parity, 0u) << "the checksum: " << line;
    }
    EXPECT_EQ(traced[0].substr(2 + 3 * 2, 2), "00") << "command 0 first: " << traced[0];
}

}  // namespace
