// The meter's state file: its text read and written back whole, refusals in
// plain words, and the file as one call takes it: locked, saved atomically
// through links with its mode kept, the leftovers of a killed process
// removed, an unfinished operation told.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "device/state_file.h"

namespace {

using namespace qx::device;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The stream is a temporary, closed at the end of the statement, so the text is on disk when the
// function returns. Binary mode keeps the bytes as given.
void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Builds a state file around the inside of "values". The second argument is added after that
// object, so it must begin with its own comma: , "x": 1 gives a further member beside "values".
std::string state(const std::string& values, const std::string& others = "") {
    return R"({"quorvex_device_state": 1, "values": {)" + values + "}" + others + "}";
}

// ------------------------------------------------------------ the document

TEST(StateDocument, WritesBackWhatItReads) {
    StateDocument document;
    document.store.set("tag", std::string("FT-202"));
    document.store.set("HMIPRIVATECODE", 4321.0);
    document.store.set("TOTSUM1", 12345.678);
    // Any bytes of an ASCII text: quotes, a backslash, an escape, Latin-1.
    document.store.set("VERSIONINFODEVICENAME", std::string("\"q\" \\ \x1b[2J \xE9\xFF"));
    const std::string text = document.text();
    EXPECT_NE(text.find(R"("\"q\" \\ \u001b[2J é)" "\u00FF" R"(")"), std::string::npos) << text;
    EXPECT_TRUE(StateDocument::parse(text).store == document.store);

    // A file naming only some items keeps the defaults of the others.
    StateDocument some = StateDocument::parse(state(R"("HMISTATELOCKING": 2)"));
    EXPECT_EQ(some.store.number("HMISTATELOCKING"), 2);
    EXPECT_EQ(some.store.number("CURROUTPASSIGN"), ParameterStore().number("CURROUTPASSIGN"));
}

TEST(StateDocument, KeepsTheMembersItDoesNotKnow) {
    const std::string text = state(R"("HMIDAMPING": 7)", R"(, "written_by": "a later version", "extra": {"a": [1, 2]})");
    // Reads, changes one item, writes and reads again, so the unknown members have to pass through
    // both directions.
    StateDocument document = StateDocument::parse(text);
    document.store.set("HMIDAMPING", 8.0);
    StateDocument again = StateDocument::parse(document.text());
    EXPECT_EQ(again.store.number("HMIDAMPING"), 8);
    // The members keep their order but not their spacing: they are held as compact JSON.
    EXPECT_EQ(again.others, R"({"written_by":"a later version","extra":{"a":[1,2]}})");
}

TEST(StateDocument, RefusesInPlainWordsWhatItCannotTake) {
    const struct {
        std::string text, message;
    } cases[] = {
        {"", R"(the file is empty: expected a JSON object {"quorvex_device_state": 1, "values": {...}})"},
        {"tag=FT-101", "not JSON: a syntax error at line 1, column 2"},
        {"{\n  \"values\": {\"tag\": \"FT", "not JSON: cut short at line 2, column 24"},
        {"{\"values\": {}}}", "not JSON: a syntax error at line 1, column 15"},
        {state("", R"(, "x": )" + std::string(65, '[') + std::string(65, ']')), "nested deeper than 64 levels"},
        {"[1]", R"(expected a JSON object {"quorvex_device_state": 1, "values": {...}}, found an array)"},
        {R"({"values": {}})", R"("quorvex_device_state" is missing (expected 1))"},
        {R"({"quorvex_device_state": "1", "values": {}})", R"("quorvex_device_state": expected 1, found the text "1")"},
        {R"({"quorvex_device_state": 2, "values": {}})", R"("quorvex_device_state": expected 1, found 2)"},
        {R"({"quorvex_device_state": 1})", R"("values" is missing (expected an object of item names and values))"},
        {R"({"quorvex_device_state": 1, "values": [1]})",
         R"("values": expected an object of item names and values, found an array)"},
        {state(R"("NOSUCHITEM": 1)"), R"("values": the meter has no item "NOSUCHITEM")"},
        {state(R"("HMIPRIVATECODE": "1234")"),
         R"("values"."HMIPRIVATECODE": expected a number from 0 to 9999, found the text "1234")"},
        {state(R"("HMIPRIVATECODE": 10000)"),
         R"("values"."HMIPRIVATECODE": expected a number from 0 to 9999, found 10000)"},
        {state(R"("HMIPRIVATECODE": null)"), R"("values"."HMIPRIVATECODE": expected a number from 0 to 9999, found null)"},
        {state(R"("PROCPARADENSITYSETVAL": 1e999)"), "not JSON this program reads: a number too large for any value"},
        {state(R"("HMISTATELOCKING": 9)"), R"("values"."HMISTATELOCKING": expected one of the values 0 to 3, found 9)"},
        {state(R"("device_id": 16777216)"),
         R"("values"."device_id": expected a whole number from 0 to 16777215, found 16777216)"},
        {state(R"("device_id": 1.5)"), R"("values"."device_id": expected a whole number from 0 to 16777215, found 1.5)"},
        {state(R"("tag": 5)"), R"("values"."tag": expected a text of at most 8 characters from space to underscore, found 5)"},
        {state(R"("tag": "ABCDEFGHI")"),
         R"("values"."tag": expected a text of at most 8 characters from space to underscore, found the text "ABCDEFGHI")"},
        {state(R"("VERSIONINFODEVICENAME": "20 €")"),
         R"("values"."VERSIONINFODEVICENAME": expected a text of at most 16 characters, found the character U+20AC)"},
    };
    for (const auto& c : cases) {
        try {
            // Reaching the line after this call means the text was accepted, which counts as a
            // failure.
            StateDocument::parse(c.text);
            ADD_FAILURE() << "taken: " << c.text;
        } catch (const StateError& e) {
            // The whole message is compared, so any change of wording, such as a range or the way
            // a found value is shown, needs the same change in the table.
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
}

// A value no state file can hold is refused when saving, before anything is
// written.
TEST(StateDocument, RefusesToWriteAnInfiniteNumber) {
    StateDocument document;
    // The store itself takes infinity, but JSON has no way to write it, so the refusal comes when
    // the text is made.
    document.store.set("PROCPARADENSITYSETVAL", std::numeric_limits<double>::infinity());
    EXPECT_THROW(document.text(), StateError);
}

// ------------------------------------------------------------ the file

class StateFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time apart. A folder left by an
        // earlier process with the same id is removed first, since the tests compare the complete
        // list of entries.
        folder = fs::temp_directory_path() /
                 ("qx-device-state-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Just a path: the file does not exist until a test writes or saves it.
        file = folder / "meter.json";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Names beginning with a dot are listed too, so a lock or temporary file left behind shows up.
    // The list is sorted because a directory is read in no fixed order.
    std::vector<std::string> entries(const fs::path& where) const {
        std::vector<std::string> all;
        for (const auto& e : fs::directory_iterator(where)) all.push_back(e.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    }
    std::vector<std::string> entries() const { return entries(folder); }

    // A store of defaults with one value changed, so a test can tell by the number which save a
    // file came from.
    static ParameterStore damped(double damping) {
        ParameterStore store;
        store.set("HMIDAMPING", damping);
        return store;
    }

    fs::path folder, file;
};

TEST_F(StateFileTest, AMissingFileGivesTheDefaultsAndIsCreatedOnlyBySaving) {
    {
        // Waiting 0 ms means giving up at once if the file is held. The block ends the object, and
        // with it the lock, before the folder is looked at.
        StateFile untouched(file, 0ms);
        EXPECT_TRUE(untouched.loaded() == ParameterStore());
    }
    EXPECT_EQ(entries(), std::vector<std::string>{}) << "a call that saved nothing leaves nothing";
    {
        StateFile created(file, 0ms);
        created.create_if_missing(damped(4));
        // The second call finds the file the first one made and leaves it: the value stays 4, not
        // 5.
        created.create_if_missing(damped(5));
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"meter.json"}) << "neither the lock nor a temporary file stays";
    EXPECT_EQ(StateDocument::read(file).store.number("HMIDAMPING"), 4) << "an existing file is not replaced";
    // The process's mask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat status;
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // A new file gets the same mode as one created plainly: with a mask of 022 it is 0644.
    EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask);
}

// One holder at a time: a second one gives up at its bound with the text
// the user sees, and gets the file once the first lets go.
TEST_F(StateFileTest, OneHolderAtATime) {
    // Held by pointer so it can be released in the middle of the test. Both holders live in one
    // process, so the lock has to work between two objects and not just between processes.
    auto first = std::make_unique<StateFile>(file, 0ms);
    try {
        StateFile second(file, 20ms);
        ADD_FAILURE() << "taken twice";
    } catch (const DeviceBusy& e) {
        EXPECT_EQ(std::string(e.what()), "device busy: another process holds " + file.string());
    }
    first.reset();
    EXPECT_NO_THROW(StateFile(file, 0ms));
}

TEST_F(StateFileTest, SavingKeepsTheModeAndTheMembersItDoesNotKnow) {
    write(file, state(R"("HMIDAMPING": 1)", R"(, "note": "kept")"));
    // A new file under a mask such as 022 would not be writable by the group, so finding this mode
    // afterwards shows it was carried over from the old file.
    fs::permissions(file, fs::perms(0664));
    {
        StateFile taken(file, 0ms);
        taken.save(damped(2));
        // The second save starts from the file the first one wrote, so mode and unknown members
        // must survive a replacement twice.
        taken.save(damped(3));
    }
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0664));
    StateDocument saved = StateDocument::read(file);
    EXPECT_EQ(saved.store.number("HMIDAMPING"), 3);
    EXPECT_EQ(saved.others, R"({"note":"kept"})");
}

TEST_F(StateFileTest, SavingKeepsTheOwnerWherePermitted) {
    if (::geteuid() != 0) GTEST_SKIP() << "only a privileged process may give a file to another owner";
    write(file, state(""));
    // The ids need not belong to an existing user. A save puts a new file in place of the old one,
    // which would otherwise belong to the process that saves.
    ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
    StateFile(file, 0ms).save(damped(2));
    struct stat status;
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 4322u);
}

// A link stays a link: the save replaces its target, beside which the lock
// and the temporary files lie; a link to nothing yet creates its target.
TEST_F(StateFileTest, SavesThroughALinkToItsTarget) {
    const fs::path elsewhere = folder / "elsewhere", target = elsewhere / "real.json";
    fs::create_directories(elsewhere);
    // The target does not exist yet, so the first save goes through a link that leads nowhere.
    fs::create_symlink(target, file);
    {
        StateFile taken(file, 0ms);
        EXPECT_EQ(taken.target(), target);
        taken.save(damped(6));
        // Looked at while the lock is held: it lies beside the real file and is named after it,
        // not after the link.
        EXPECT_EQ(entries(elsewhere), (std::vector<std::string>{".real.json.lock", "real.json"}));
    }
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(StateDocument::read(target).store.number("HMIDAMPING"), 6);
    StateFile(file, 0ms).save(damped(7));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(StateDocument::read(target).store.number("HMIDAMPING"), 7);
    EXPECT_EQ(entries(elsewhere), std::vector<std::string>{"real.json"});
}

TEST_F(StateFileTest, RemovesTheTemporaryFilesAKilledProcessLeft) {
    write(file, state(""));
    // A leftover is a dot, the file's name, a dot and exactly six characters. Three or seven
    // characters, another file's name or a missing dot in front keep a file from being removed.
    for (const char* name : {".meter.json.a1B2c3", ".meter.json.ZZZZZZ", ".meter.json.abc", ".meter.json.abcdefg",
                             ".other.json.a1B2c3", "meter.json.a1B2c3"})
        write(folder / name, "left");
    // The cleaning happens on taking the file, before anything is saved.
    StateFile taken(file, 0ms);
    EXPECT_EQ(entries(), (std::vector<std::string>{".meter.json.abc", ".meter.json.abcdefg", ".meter.json.lock",
                                                   ".other.json.a1B2c3", "meter.json", "meter.json.a1B2c3"}));
}

TEST_F(StateFileTest, AFailedSaveLeavesTheFileAndNothingElse) {
    // Taken while the path is still free, so it is the save that meets the folder and not the
    // opening.
    auto taken = std::make_unique<StateFile>(file, 0ms);
    fs::create_directory(file);  // the rename fails when a folder stands where the file should go
    EXPECT_THROW(taken->save(damped(2)), StateError);
    EXPECT_TRUE(fs::is_directory(file));
    taken.reset();
    EXPECT_EQ(entries(), std::vector<std::string>{"meter.json"}) << "the temporary file is removed";
    // A folder that does not exist is refused on taking the file, as there is nowhere to put the
    // lock.
    EXPECT_THROW(StateFile(folder / "missing" / "meter.json", 0ms), StateError);
}

// An operation that did not end is told by every later taker until a later
// operation ends; the record shows its control characters.
TEST_F(StateFileTest, TellsOfAnOperationThatDidNotFinish) {
    // The object ends without end(), as if the process had stopped halfway, and the record of the
    // operation stays on disk.
    StateFile(file, 0ms).begin("write SYSOPERATIONMODE=1\x1b[2J");
    // Two takers, because being told must not clear the record. The escape character comes back as
    // the four visible characters \x1B.
    for (int taker = 0; taker < 2; ++taker)
        EXPECT_EQ(StateFile(file, 0ms).interrupted(), "write SYSOPERATIONMODE=1\\x1B[2J") << taker;
    {
        StateFile next(file, 0ms);
        next.begin("write HMIDAMPING=3");
        next.save(damped(3));
        // Clears the record, the older one included. Without this call the next taker would be
        // told of this operation although its save went through.
        next.end();
    }
    EXPECT_EQ(StateFile(file, 0ms).interrupted(), std::nullopt);
    EXPECT_EQ(entries(), std::vector<std::string>{"meter.json"});
}

TEST_F(StateFileTest, TellsWhetherTwoNamesReachOneFile) {
    write(file, state(""));
    // A relative link, which counts from its own folder and not from the working directory.
    fs::create_symlink("meter.json", folder / "link.json");
    // Neither new.json nor the folder sub exists, so names have to be compared even where there is
    // no file to look up.
    const struct {
        fs::path a, b;
        bool same;
    } cases[] = {
        {file, file, true},
        {file, folder / "." / "meter.json", true},
        {file, folder / "link.json", true},
        {folder / "new.json", folder / "sub" / ".." / "new.json", true},
        {file, folder / "new.json", false},
        {folder / "new.json", folder / "other.json", false},
    };
    for (const auto& c : cases) EXPECT_EQ(StateFile::same_file(c.a, c.b), c.same) << c.a << " " << c.b;
}

// A writer killed at any moment leaves the old state or the new one, never a
// mixture: every file the reader finds loads.
TEST_F(StateFileTest, SurvivesAKilledWriter) {
    // Gives the reader a complete file from the start, however early the writer dies.
    StateFile(file, 0ms).save(ParameterStore());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(ready[0]);
        StateFile taken(file, 0ms);
        ParameterStore store;
        // Far more saves than fit in the time before the kill, so the signal is likely to land in
        // the middle of one.
        for (int i = 0; i < 100000; ++i) {
            store.set("TOTSUM1", static_cast<double>(i));
            taken.save(store);
            // Signals after the save of 3 is complete, which is why the reader may insist on at
            // least 3.
            if (i == 3) (void)!::write(ready[1], "x", 1);
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char signal_byte;
    // The parent has closed its own writing end, so if the child dies early this read returns 0
    // and the test fails instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &signal_byte, 1), 1);
    ::close(ready[0]);
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    // If the child had ended by itself, no save would have been cut off and the test would prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";
    // Taken without waiting: the lock file is still there, but a killed process no longer holds
    // the lock. Taking the file also removes the half-written temporary one.
    StateFile next(file, 0ms);
    EXPECT_GE(next.loaded().number("TOTSUM1"), 3);
    EXPECT_EQ(entries(), (std::vector<std::string>{".meter.json.lock", "meter.json"})) << "its temporary file is gone";
}

}  // namespace
