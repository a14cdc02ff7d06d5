// The tool and the simulated meter's state file, run as separate programs:
// concurrent calls lose no accepted write, a busy file is told, refused
// calls create nothing, the file is saved as it was (through a link, with
// its mode and the members this program does not know), and a damaged file,
// a trace that cannot be written and an unfinished operation are told in
// one line each.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "device/state_file.h"
#include "tests/item_walk.h"
#include "tests/tool_run.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using qx::device::StateDocument;
using qx::device::StateFile;

using Outcome = qx::test::CallOutcome;
std::string read(const fs::path& file) { return qx::test::read_file(file); }

// The tool as a process of its own, its output in files of `outputs`, with
// `wait` as QUORVEX_STATE_WAIT when given.
class Call {
public:
    Call(const std::vector<std::string>& args, const fs::path& outputs, std::optional<std::string> wait = {}) {
        static int calls = 0;
        const std::string name = std::to_string(++calls);
        out_ = outputs / (name + ".out");
        err_ = outputs / (name + ".err");
        std::vector<std::string> all = {QX_CLI_FILE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable)
            if (!std::string_view(*variable).starts_with("QUORVEX_STATE_WAIT=")) variables.emplace_back(*variable);
        if (wait) variables.push_back("QUORVEX_STATE_WAIT=" + *wait);
        std::vector<char*> envp;
        for (auto& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }

    pid_t pid() const { return pid_; }
    // Whether it ended by now, without waiting.
    bool ended() {
        if (!status_ && pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        }
        return status_.has_value();
    }
    Outcome finish() {
        if (!status_) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            status_ = status;
        }
        return {WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1, read(out_), read(err_)};
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    fs::path out_, err_;
};

class CliState : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("quorvex_cli_state_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        folder = root_ / "device";
        outputs = root_ / "outputs";
        fs::create_directories(folder);
        fs::create_directories(outputs);
        state = folder / "meter.json";
    }
    void TearDown() override { fs::remove_all(root_); }

    Outcome on_device(std::vector<std::string> args, std::optional<std::string> wait = {}) const {
        args.insert(args.begin(), {"--state", state.string()});
        return Call(args, outputs, wait).finish();
    }
    void unlock() const {
        auto outcome = on_device({"write", "HMIACCESSCODE=" + std::to_string(QX_SERVICE_ACCESS_CODE)});
        ASSERT_EQ(outcome.code, 0) << outcome.err;
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> all;
        for (const auto& e : fs::directory_iterator(folder)) all.push_back(e.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    }
    qx::device::ParameterStore saved() const { return StateDocument::read(state).store; }

    fs::path root_, folder, outputs, state;
};

// N processes at once, each writing its own variable, M rounds; a call that
// exits 0 has its write in the file, one that does not got "busy" and wrote
// nothing. Half the rounds wait not at all for the lock, half as long as the
// tool waits by default.
TEST_F(CliState, ConcurrentWritersLoseNoAcceptedWrite) {
    unlock();
    const struct {
        const char* name;
        double value(int round) const { return is_mode ? round % 4 : round + 1; }
        bool is_mode;
    } writers[] = {{"HMIDAMPING", false},
                   {"SYSPARAFLOWDAMPING", false},
                   {"SYSPARADENSITYDAMPING", false},
                   {"HMIPRIVATECODE", false},
                   {"CURROUTPFAILSAFEMODE", true}};
    constexpr int kRounds = 8;
    const std::string busy = "quorvex: device busy: another process holds " + state.string() + "\n";
    int lost = 0;
    for (int round = 0; round < kRounds; ++round) {
        const qx::device::ParameterStore before = saved();
        const std::optional<std::string> wait = round % 2 == 0 ? std::optional<std::string>("0") : std::nullopt;
        std::vector<Call> calls;
        for (const auto& writer : writers) {
            const std::string assignment = writer.name + std::string("=") + std::to_string(writer.value(round));
            calls.emplace_back(std::vector<std::string>{"--state", state.string(), "write", assignment}, outputs, wait);
        }
        std::vector<Outcome> outcomes;
        for (Call& call : calls) outcomes.push_back(call.finish());
        const qx::device::ParameterStore now = saved();
        int accepted = 0;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const Outcome& outcome = outcomes[i];
            const double expected = outcome.code == 0 ? writers[i].value(round) : before.number(writers[i].name);
            if (outcome.code == 0) {
                ++accepted;
                EXPECT_EQ(outcome.err, "") << writers[i].name;
            } else {
                EXPECT_EQ(outcome.code, 1) << writers[i].name << ": " << outcome.err;
                EXPECT_EQ(outcome.err, busy) << writers[i].name;
                EXPECT_EQ(outcome.out, "") << writers[i].name;
            }
            if (now.number(writers[i].name) != expected) ++lost;
        }
        EXPECT_GE(accepted, 1) << "round " << round << ": someone holds the file first";
    }
    EXPECT_EQ(lost, 0) << "accepted writes missing from the file, or refused ones in it";
    qx::test::record_figure("state_file_cases", kRounds * std::size(writers));
    qx::test::record_figure("lost_writes", static_cast<std::size_t>(lost));
}

TEST_F(CliState, AHeldStateFileMakesTheCallBusy) {
    unlock();
    const std::string before = read(state);
    {
        StateFile held(state, 0ms);
        for (const char* wait : {"0", "0.05"}) {
            Outcome outcome = on_device({"write", "HMIDAMPING=9"}, wait);
            EXPECT_EQ(outcome.code, 1) << wait;
            EXPECT_EQ(outcome.out, "") << wait;
            EXPECT_EQ(outcome.err, "quorvex: device busy: another process holds " + state.string() + "\n") << wait;
        }
        Outcome outcome = on_device({"read", "tag"}, "forever");
        EXPECT_EQ(outcome.code, 2);
        EXPECT_EQ(outcome.err, "quorvex: QUORVEX_STATE_WAIT: 'forever' is no number of seconds\n");
    }
    EXPECT_EQ(read(state), before);
    EXPECT_EQ(on_device({"write", "HMIDAMPING=9"}).code, 0) << "free again";
}

// A call refused for a usage error, before or after it reached the device,
// creates no state file, no lock and no record.
TEST_F(CliState, RefusedCallsCreateNothing) {
    fs::create_symlink("meter.json", folder / "link.json");
    // The message begins with this.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"write", "NOSUCHVARIABLE=1"}, "unknown variable 'NOSUCHVARIABLE'"},
        {{"write", "HMIDAMPING=fast"}, "HMIDAMPING: 'fast'"},
        {{"--trace", state.string(), "read", "tag"}, "--state and --trace name the same file"},
        {{"--trace", (folder / "link.json").string(), "read", "tag"}, "--state and --trace name the same file"},
        {{"--trace", (folder / "." / "meter.json").string(), "read", "tag"}, "--state and --trace name the same file"},
    };
    for (const auto& c : cases) {
        Outcome outcome = on_device(c.args);
        EXPECT_EQ(outcome.code, 2) << c.message;
        EXPECT_TRUE(outcome.err.starts_with("quorvex: " + c.message)) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_EQ(entries(), std::vector<std::string>{"link.json"}) << c.message;
    }
    ASSERT_EQ(on_device({"read", "tag"}).code, 0);
    EXPECT_EQ(entries(), (std::vector<std::string>{"link.json", "meter.json"})) << "a call that went well creates it";
}

// Written through a link to its target, with the target's mode, the members
// this program does not know, and no temporary file a killed process left.
TEST_F(CliState, SavesTheFileAsItWas) {
    unlock();
    const fs::path elsewhere = root_ / "elsewhere", target = elsewhere / "real.json";
    fs::create_directories(elsewhere);
    std::string text = read(state);
    text.insert(text.rfind('}'), ",\n  \"site\": \"hall 3\"\n");
    std::ofstream(target, std::ios::binary) << text;
    fs::remove(state);
    fs::permissions(target, fs::perms(0664));
    fs::create_symlink(target, state);
    std::ofstream(elsewhere / ".real.json.Xy12Zq") << "left by a killed process";

    Outcome outcome = on_device({"write", "HMIDAMPING=12"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_TRUE(fs::is_symlink(state));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0664));
    StateDocument document = StateDocument::read(target);
    EXPECT_EQ(document.store.number("HMIDAMPING"), 12);
    EXPECT_EQ(document.others, R"({"site":"hall 3"})");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(elsewhere)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"real.json"});
}

TEST_F(CliState, ADamagedStateFileIsToldInPlainWords) {
    const std::string damaged = R"({"quorvex_device_state": 1, "values": {"HMIPRIVATECODE": "1234"}})";
    std::ofstream(state, std::ios::binary) << damaged;
    Outcome outcome = on_device({"read", "tag"});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err, "quorvex: state file " + state.string() +
                               R"(: "values"."HMIPRIVATECODE": expected a number from 0 to 9999, found the text "1234")"
                               "\n");
    EXPECT_EQ(read(state), damaged);
}

// A trace that cannot be written fails the call with one line; what the
// device accepted is saved all the same.
TEST_F(CliState, ATraceThatCannotBeWrittenFailsTheCall) {
    unlock();
    Outcome outcome = on_device({"--trace", "/dev/full", "write", "HMIDAMPING=21"});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err, "quorvex: cannot write the trace file /dev/full\n");
    EXPECT_EQ(saved().number("HMIDAMPING"), 21);
}

// The record an operation leaves when it does not finish is told, with the
// operation, by every call until one finishes; a call killed during a write
// of many values leaves it.
TEST_F(CliState, AnUnfinishedOperationIsToldByTheNextCalls) {
    unlock();
    std::vector<std::string> args = {"--state", state.string(), "write"};
    for (int i = 0; i < 30; ++i) args.push_back("CURROUTPFAILSAFEMODE=" + std::to_string(i % 2));
    std::string operation = "write";
    for (std::size_t i = 3; i < args.size(); ++i) operation += " " + args[i];
    const std::string told = "quorvex: the last operation on " + state.string() + " did not finish: " + operation + "\n";

    int killed = 0;
    for (int round = 0; round < 4 && killed == 0; ++round) {
        qx::test::record_figure("state_file_cases", 1);
        const std::string before = read(state);
        Call writer(args, outputs);
        while (!writer.ended() && read(state) == before) std::this_thread::sleep_for(1ms);
        if (!writer.ended()) ::kill(writer.pid(), SIGKILL);
        if (writer.finish().code != -1) continue;
        ++killed;
        for (int call = 0; call < 2; ++call) {
            Outcome next = on_device({"read", "tag"});
            EXPECT_EQ(next.code, 0);
            EXPECT_EQ(next.out, "tag = FT-101\n");
            EXPECT_EQ(next.err, told) << "call " << call;
        }
        ASSERT_EQ(on_device({"write", "HMIDAMPING=2"}).err, told);
        EXPECT_EQ(on_device({"read", "tag"}).err, "") << "a finished operation removes the record";
    }
    EXPECT_GT(killed, 0) << "every writer finished before it was killed";
}

}  // namespace
