// quorvex config, run as a separate program against the simulated meter in
// its state file: save, show and set without a device, diff with its exit
// status, download, and the refusals that print one line and send nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "device/access_codes.h"
#include "tests/tool_run.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using Outcome = qx::test::CallOutcome;
std::string read(const fs::path& file) { return qx::test::read_file(file); }

void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

std::size_t count_lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// A folder of its own for the meter's state file, the configurations and
// the traces.
class CliConfig : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("quorvex_cli_config_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path at(const std::string& name) const { return folder / name; }

    Outcome quorvex(const std::vector<std::string>& args) const {
        return qx::test::run_quorvex(args, at("out"), at("err"));
    }
    // On the meter of the state file, every frame traced into `trace`.
    Outcome on_device(std::vector<std::string> args, const std::string& trace = "trace") const {
        args.insert(args.begin(), {"--state", at("state.json").string(), "--trace", at(trace).string()});
        return quorvex(args);
    }
    std::string saved(const std::string& name = "a.json") const {
        Outcome outcome = on_device({"config", "save", at(name).string()});
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        return at(name).string();
    }
    // The requests a trace holds.
    std::size_t requests(const std::string& trace = "trace") const {
        std::size_t n = 0;
        std::istringstream in(read(at(trace)));
        for (std::string line; std::getline(in, line);) n += line.starts_with(">");
        return n;
    }
    // Whether a traced request is one of the writes: command 175, or the
    // standard writes 6, 17, 18, 19 (the command byte after the delimiter
    // and the five address bytes of a long frame).
    bool wrote(const std::string& trace = "trace") const {
        std::istringstream in(read(at(trace)));
        for (std::string line; std::getline(in, line);) {
            if (!line.starts_with("> ") || line.size() < 2 + 7 * 3) continue;
            int command = std::stoi(line.substr(2 + 6 * 3, 2), nullptr, 16);
            if (command == 175 || command == 6 || command == 17 || command == 18 || command == 19) return true;
        }
        return false;
    }
    std::string service_code() const { return std::to_string(qx::device::kServiceAccessCode); }

    fs::path folder;
};

TEST_F(CliConfig, SaveWritesOneParameterALineAndShowNeedsNoDevice) {
    std::string file = saved();
    std::string text = read(file);
    EXPECT_THAT(text, HasSubstr("\n    {\"name\":\"SYSUNITMASSFLOW\",\"value\":6,\"text\":\"kg/h\",\"label\":\"UNIT MASS FLOW\"},\n"));
    EXPECT_TRUE(nlohmann::json::accept(text));
    fs::remove(at("trace"));
    Outcome shown = quorvex({"--trace", at("trace").string(), "config", "show", file});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_EQ(requests(), 0u);
    EXPECT_THAT(shown.out, HasSubstr("\n  > GROUP SELECT.<\n"));
    EXPECT_THAT(shown.out, HasSubstr("\n      SUM: "));
    EXPECT_THAT(shown.out, HasSubstr(" kg\n      OVERFLOW: "));  // the totalizer's units, from the unit relations
    EXPECT_THAT(shown.out, HasSubstr("\n      OVERFLOW: 0.000000 E7 "));
    EXPECT_THAT(shown.out, HasSubstr("\n      VALUE 20mA: 5000.000000 kg/h\n"));
    Outcome german = quorvex({"config", "show", file, "totBlock5_Menu_OFFLINE", "--lang", "de", "--json"});
    ASSERT_EQ(german.code, 0) << german.err;
    auto tree = nlohmann::json::parse(german.out);
    EXPECT_EQ(tree["label"], "SUMMENZÄHLER 1");
    EXPECT_EQ(tree["entries"][0]["unit"], "kg");
}

TEST_F(CliConfig, SetEditsOfflineWithTheOnlineChecksAndDiffTellsByItsExitStatus) {
    std::string a = saved(), b = at("b.json").string();
    fs::copy_file(a, b);
    // The meter is locked; offline the access code goes into its twin.
    Outcome locked = quorvex({"config", "set", b, "HMIDAMPING=9"});
    EXPECT_EQ(locked.code, 2);
    EXPECT_THAT(locked.err, HasSubstr("(config set " + b + " HMIACCESSCODE_LOCAL=CODE)"));
    EXPECT_EQ(read(a), read(b));
    Outcome limits = quorvex({"config", "set", b, "HMIACCESSCODE_LOCAL=" + service_code(), "HMIDAMPING=900"});
    EXPECT_EQ(limits.code, 2);
    EXPECT_THAT(limits.err, HasSubstr("HMIDAMPING: limits: 900 s is outside 0 to 100 s"));
    EXPECT_EQ(read(a), read(b));  // nothing written when one edit is refused
    Outcome set = quorvex({"config", "set", b, "HMIACCESSCODE_LOCAL=" + service_code(), "HMIDAMPING=9", "tag=OTHER"});
    ASSERT_EQ(set.code, 0) << set.err;
    EXPECT_THAT(set.out, HasSubstr("access: ACCESS SERVICE\n"));
    Outcome differ = quorvex({"config", "diff", a, b});
    EXPECT_EQ(differ.code, 1);
    EXPECT_EQ(differ.out, "TAG NAME (tag): FT-101 -> OTHER\nDISPLAY DAMPING (HMIDAMPING): 5 s -> 9 s\n");
    Outcome same = quorvex({"config", "diff", a, a});
    EXPECT_EQ(same.code, 0);
    EXPECT_EQ(same.out, "");
    std::string other = at("other.json").string();
    std::string text = read(a);
    text.replace(text.find("\"revision\":6"), 12, "\"revision\":7");
    write(other, text);
    Outcome kinds = quorvex({"config", "diff", a, other});
    EXPECT_EQ(kinds.code, 1);
    EXPECT_EQ(kinds.err, "quorvex: the configuration is for manufacturer 113, device type 40, revision 6; " + other +
                             " is manufacturer 113, device type 40, revision 7\n");
}

TEST_F(CliConfig, DownloadWritesTheFileAndADiffAgainstTheDeviceIsThenEmpty) {
    std::string a = saved();
    Outcome edited = quorvex({"config", "set", a, "HMIACCESSCODE_LOCAL=" + service_code(), "SYSUNITMASSFLOW=t/h",
                              "HMIHUNDREDPERCENTMASSFLOW_LOCAL=4", "message=NEW MESSAGE"});
    ASSERT_EQ(edited.code, 0) << edited.err;
    Outcome before = on_device({"config", "diff", a});
    EXPECT_EQ(before.code, 1);
    EXPECT_EQ(count_lines(before.out), 3u) << before.out;
    Outcome download = on_device({"config", "download", a});
    ASSERT_EQ(download.code, 0) << download.err;
    EXPECT_THAT(download.out, HasSubstr("access: LOCKED\n"));
    Outcome after = on_device({"config", "diff", a});
    EXPECT_EQ(after.code, 0) << after.out;
    Outcome read_back = on_device({"read", "HMIHUNDREDPERCENTMASSFLOW", "message"});
    EXPECT_EQ(read_back.out, "HMIHUNDREDPERCENTMASSFLOW = 4.000000 t/h\nmessage = NEW MESSAGE\n");
}

TEST_F(CliConfig, RefusedFilesPrintOneLineAndSendNothing) {
    std::string a = saved();
    std::string text = read(a);
    auto variant = [&](const std::string& name, const std::string& from, const std::string& to) {
        std::string changed = text;
        auto at_from = changed.find(from);
        EXPECT_NE(at_from, std::string::npos) << from;
        changed.replace(at_from, from.size(), to);
        write(at(name), changed);
        return at(name).string();
    };
    const struct {
        std::string file, message;
        std::size_t requests;  // command 0 for the revision, which only the device knows
    } cases[] = {
        {variant("revision.json", "\"revision\":6", "\"revision\":7"),
         "the configuration is for manufacturer 113, device type 40, revision 7; the device is manufacturer 113, "
         "device type 40, revision 6: nothing was written",
         1},
        {[&] { write(at("truncated.json"), text.substr(0, text.size() / 2)); return at("truncated.json").string(); }(),
         "the file ends before the configuration does (truncated?)", 0},
        {variant("limits.json", "{\"name\":\"HMIDAMPING\",\"value\":5", "{\"name\":\"HMIDAMPING\",\"value\":500"),
         "HMIDAMPING: limits: 500 s is outside 0 to 100 s", 0},
    };
    for (const auto& c : cases) {
        fs::remove(at("trace"));
        Outcome outcome = on_device({"config", "download", c.file});
        EXPECT_EQ(outcome.code, 1) << c.file;
        EXPECT_EQ(count_lines(outcome.err), 1u) << outcome.err;
        EXPECT_THAT(outcome.err, HasSubstr(c.message));
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(requests(), c.requests) << c.file;
    }
}

TEST_F(CliConfig, AWriteProtectedDeviceStopsAtInitDownloadWithTextA1) {
    std::string a = saved();
    auto state = nlohmann::ordered_json::parse(read(at("state.json")));
    state["values"]["write_protect"] = 1.0;
    write(at("state.json"), state.dump(2));
    Outcome outcome = on_device({"config", "download", a});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err, "quorvex: download stopped: Download aborted, device is in write protect mode.\n");
    EXPECT_THAT(outcome.out, HasSubstr("written: 0 parameters\n"));
    EXPECT_FALSE(wrote());
    EXPECT_GT(requests(), 0u);
}

// A download killed while it held the lock open leaves a note beside the
// file; the next download is refused until post-download has restored the
// lock the note names.
TEST_F(CliConfig, AnUnfinishedDownloadIsFinishedFromItsNote) {
    std::string a = saved();
    ASSERT_EQ(on_device({"run", "--internal", "__QKR__pre_download"}).code, 0);  // as a killed download leaves it
    write(at(".a.json.lock-open"), "locked\n");
    fs::remove(at("trace"));
    Outcome refused = on_device({"config", "download", a});
    EXPECT_EQ(refused.code, 1);
    EXPECT_THAT(refused.err, HasSubstr("restore it with: quorvex config post-download " + a + ", then download again"));
    EXPECT_EQ(requests(), 0u);
    Outcome finished = on_device({"config", "post-download", a});
    ASSERT_EQ(finished.code, 0) << finished.err;
    EXPECT_EQ(finished.out, "access: LOCKED\n");
    EXPECT_FALSE(fs::exists(at(".a.json.lock-open")));
    Outcome download = on_device({"config", "download", a});
    EXPECT_EQ(download.code, 0) << download.err;
    EXPECT_FALSE(fs::exists(at(".a.json.lock-open")));
}

TEST_F(CliConfig, PostDownloadRestoresTheLockItIsTold) {
    Outcome opened = on_device({"write", "HMIACCESSCODE=" + service_code()});
    ASSERT_EQ(opened.code, 0) << opened.err;
    Outcome locked = on_device({"config", "post-download", "--lock", "locked"});
    ASSERT_EQ(locked.code, 0) << locked.err;
    EXPECT_EQ(locked.out, "access: LOCKED\n");
    Outcome service = on_device({"config", "post-download", "--lock", "service"});
    EXPECT_EQ(service.out, "access: ACCESS SERVICE\n");
    Outcome wrong = on_device({"config", "post-download", "--lock", "open"});
    EXPECT_EQ(wrong.code, 2);
}

}  // namespace
