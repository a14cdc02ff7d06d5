// Running the built quorvex from a test, as a user's shell would: what it
// printed and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qx::test {

// A file's whole text; "" when it cannot be read.
inline std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct CallOutcome {
    int code;  // -1 when the tool did not exit by itself
    std::string out, err;
};

// Runs the tool with `args`, each quoted for the shell; its standard output
// goes to `out` and its standard error to `err`, which are read back where
// they are files (not, say, /dev/full).
inline CallOutcome run_quorvex(const std::vector<std::string>& args, const std::filesystem::path& out,
                           const std::filesystem::path& err) {
    std::string command = QX_CLI_FILE;
    for (const auto& arg : args) command += " '" + arg + "'";
    command += " >'" + out.string() + "' 2>'" + err.string() + "'";
    int status = std::system(command.c_str());
    auto text_of = [](const std::filesystem::path& file) {
        return std::filesystem::is_regular_file(file) ? read_file(file) : std::string();
    };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text_of(out), text_of(err)};
}

}  // namespace qx::test
