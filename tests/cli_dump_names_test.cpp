// quorvex dump with --kind and --name together: a name must be an item of
// a kind asked for; one of another kind is a usage error, not an empty list.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tool_run.h"

namespace {

using Outcome = qx::test::CallOutcome;

// Runs the tool's dump with --summary put ahead of the caller's arguments, so a successful call
// prints one line of counts that a test can compare whole.
Outcome dump(const std::vector<std::string>& args) {
    // The process id keeps test processes running at once apart; calls within one process reuse
    // the same two files, so they must run one after another.
    auto base = std::filesystem::temp_directory_path() / ("quorvex_dump_names_" + std::to_string(getpid()));
    const std::filesystem::path out = base.string() + ".out", err = base.string() + ".err";
    std::vector<std::string> all = {"dump", "--summary"};
    all.insert(all.end(), args.begin(), args.end());
    Outcome outcome = qx::test::run_quorvex(all, out, err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
}

// One name of a wrong kind refuses the whole call: in the second row HMIDAMPING is a variable and
// fits, yet read_pv still gives exit code 2 and no counts. The last row puts --name before --kind,
// so the check cannot depend on argument order.
TEST(CliDumpNames, ANameMustBeOfAKindAskedFor) {
    const struct {
        std::vector<std::string> args;
        int code;
        // Both are complete expected texts, compared exactly, including the final newline.
        std::string out, err;
    } cases[] = {
        {{"--kind", "variables", "--name", "read_pv"}, 2, "",
         "quorvex: --name read_pv names one of the commands, not of the variables\n"},
        {{"--kind", "menus", "--kind", "variables", "--name", "HMIDAMPING", "--name", "read_pv"}, 2, "",
         "quorvex: --name read_pv names one of the commands, not of the menus, variables\n"},
        {{"--kind", "commands", "--name", "read_pv"}, 0, "dump: 1 commands; 0 diagnostics\n", ""},
        {{"--kind", "variables", "--kind", "commands", "--name", "read_pv"}, 0,
         "dump: 0 variables, 1 commands; 0 diagnostics\n", ""},
        {{"--name", "read_pv", "--kind", "commands", "--name", "HMIDAMPING"}, 2, "",
         "quorvex: --name HMIDAMPING names one of the variables, not of the commands\n"},
    };
    for (const auto& c : cases) {
        Outcome outcome = dump(c.args);
        EXPECT_EQ(outcome.code, c.code) << c.err;
        EXPECT_EQ(outcome.out, c.out) << c.err;
        EXPECT_EQ(outcome.err, c.err);
    }
}

}  // namespace
