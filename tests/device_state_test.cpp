// The meter's state file: saved and loaded whole, never half-written, and a
// file that cannot be taken is refused and left as it is.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "device/parameter_store.h"

namespace {

using namespace qx::device;
using namespace qx::hart;
namespace fs = std::filesystem;

class StateFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("qx-device-state-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "meter.json";
    }
    void TearDown() override { fs::remove_all(folder); }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::vector<fs::path> entries() const {
        std::vector<fs::path> all;
        for (const auto& e : fs::directory_iterator(folder)) all.push_back(e.path().filename());
        return all;
    }

    fs::path folder, file;
};

TEST_F(StateFile, SavesAndLoadsTheWholeState) {
    ParameterStore store;
    store.set("tag", std::string("FT-202"));
    store.set("HMIPRIVATECODE", 4321.0);
    store.set("TOTSUM1", 12345.678);
    store.set("VERSIONINFODEVICENAME", std::string("\"quoted\" \\ text"));
    store.save(file);
    EXPECT_TRUE(ParameterStore::load(file) == store);
    EXPECT_EQ(entries(), std::vector<fs::path>{"meter.json"}) << "no temporary file stays behind";
    // A file naming only some items keeps the defaults of the others.
    write(file, R"({"quorvex_device_state": 1, "values": {"HMISTATELOCKING": 2}})");
    ParameterStore loaded = ParameterStore::load(file);
    EXPECT_EQ(loaded.number("HMISTATELOCKING"), 2);
    EXPECT_EQ(loaded.number("CURROUTPASSIGN"), ParameterStore().number("CURROUTPASSIGN"));
}

TEST_F(StateFile, RefusesFilesItCannotTakeAndLeavesThemAlone) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut short", R"({"quorvex_device_state": 1, "values": {"tag": "FT)"},
        {"not JSON", "tag=FT-101"},
        {"another document", R"({"values": {}})"},
        {"another version", R"({"quorvex_device_state": 2, "values": {}})"},
        {"values not an object", R"({"quorvex_device_state": 1, "values": [1]})"},
        {"an unknown item", R"({"quorvex_device_state": 1, "values": {"NOSUCHITEM": 1}})"},
        {"a text for a number", R"({"quorvex_device_state": 1, "values": {"HMIPRIVATECODE": "1234"}})"},
        {"a number for a text", R"({"quorvex_device_state": 1, "values": {"tag": 5}})"},
        {"a value out of range", R"({"quorvex_device_state": 1, "values": {"HMIPRIVATECODE": 10000}})"},
        {"a value the wire cannot carry", R"({"quorvex_device_state": 1, "values": {"device_id": 16777216}})"},
        {"a text too long", R"({"quorvex_device_state": 1, "values": {"tag": "ABCDEFGHI"}})"},
    };
    for (const auto& c : cases) {
        write(file, c.text);
        EXPECT_THROW(ParameterStore::load(file), StateError) << c.what;
        EXPECT_EQ(read(file), c.text) << c.what;
    }
    fs::remove(file);
    EXPECT_THROW(ParameterStore::load(file), StateError) << "a missing file";
}

TEST_F(StateFile, AFailedSaveLeavesNothingBehind) {
    ParameterStore store;
    EXPECT_THROW(store.save(folder / "missing" / "meter.json"), StateError);
    // The rename fails when a folder stands where the file should go.
    fs::create_directory(file);
    EXPECT_THROW(store.save(file), StateError);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(entries(), std::vector<fs::path>{"meter.json"}) << "the temporary file is removed";
}

// A writer killed at any moment leaves the old state or the new one, never a
// mixture: every file the reader finds loads.
TEST_F(StateFile, SurvivesAKilledWriter) {
    ParameterStore first;
    first.save(file);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(ready[0]);
        ParameterStore store;
        for (int i = 0; i < 100000; ++i) {
            store.set("TOTSUM1", static_cast<double>(i));
            store.save(file);
            if (i == 3) (void)!::write(ready[1], "x", 1);
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char signal_byte;
    ASSERT_EQ(::read(ready[0], &signal_byte, 1), 1);
    ::close(ready[0]);
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";
    ParameterStore loaded = ParameterStore::load(file);
    EXPECT_GE(loaded.number("TOTSUM1"), 3);
}

}  // namespace
