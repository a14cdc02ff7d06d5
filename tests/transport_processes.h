// The programs the transport tests run beside themselves: a program in the
// background with its output in a file, ended by a signal to its own
// process id; a pseudo-terminal pair joined by socat; and waiting, up to a
// bound, for what a program writes.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/tool_run.h"

extern char** environ;

namespace qx::test {

class Background {
public:
    // Output and errors go to `output`; no output file: to /dev/null.
    explicit Background(std::vector<std::string> args, const std::filesystem::path& output = "/dev/null") {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Background() { stop(SIGKILL); }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    bool running() const { return pid_ > 0; }
    // Sends the signal and waits; the exit status, or -1.
    int stop(int signal) {
        if (pid_ <= 0) return -1;
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = 0;
};

// Waits, up to a bound, for `file` to hold a match of `pattern`; `text` is
// what it held last.
inline std::smatch wait_for(const std::filesystem::path& file, const std::regex& pattern, std::string& text) {
    std::smatch match;
    for (int i = 0; i < 500; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
        text = read_file(file);
        if (std::regex_search(text, match, pattern)) return match;
    }
    return match;
}

// Two pseudo-terminals joined by socat, one end for the device and one for
// the host, under a folder of their own.
class PtyPair {
public:
    PtyPair() : folder_(std::filesystem::temp_directory_path() / ("qx-pty-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
        socat_.emplace(std::vector<std::string>{"socat", "pty,raw,echo=0,link=" + device().string(),
                                                "pty,raw,echo=0,link=" + host().string()});
        for (int i = 0; i < 300 && !ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~PtyPair() {
        socat_->stop(SIGTERM);
        std::filesystem::remove_all(folder_);
    }
    bool ready() const {
        return socat_->running() && std::filesystem::exists(device()) && std::filesystem::exists(host());
    }
    std::filesystem::path device() const { return folder_ / "device"; }
    std::filesystem::path host() const { return folder_ / "host"; }

private:
    std::filesystem::path folder_;
    std::optional<Background> socat_;
};

}  // namespace qx::test
