// Configurations through the session layer: the file format and its
// refusals, what a configuration holds and in which order a download writes
// it, offline work without a device, and the download against the simulated
// meter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "device/access_codes.h"
#include "device/meter.h"
#include "hart/frame.h"
#include "hart/transport.h"
#include "session/configuration.h"
#include "session/configuration_diff.h"
#include "session/configuration_scope.h"
#include "session/device_configuration.h"
#include "session/edit_checks.h"
#include "session/offline_configuration.h"
#include "tests/other_access_codes.h"

namespace {

using qx::device::Meter;
using qx::device::ParameterStore;
using qx::session::Configuration;
using qx::session::ConfigurationEntry;
using qx::session::ConfigurationError;
using qx::session::Connection;
using qx::session::OfflineConfiguration;
using ::testing::HasSubstr;

// The meter in this process, keeping the command number of every request.
class RecordingTransport final : public qx::hart::Transport {
public:
    explicit RecordingTransport(Meter& meter) : meter_(meter) {}
    // The command number is kept before the meter answers, so a request that ends in a timeout is
    // recorded too. An empty reply from the meter stands for that timeout.
    qx::hart::Exchanged exchange(std::span<const std::uint8_t> request) override {
        commands.push_back(qx::hart::decode_frame(request).command);
        auto reply = meter_.answer(request);
        return reply ? qx::hart::Exchanged::replied(std::move(*reply)) : qx::hart::Exchanged::timed_out();
    }
    // Grows over the whole test and across its connections. A test that cares about one step notes
    // the size first and looks at what comes after it.
    std::vector<int> commands;

private:
    // Held by reference, so the meter has to outlive the transport.
    Meter& meter_;
};

// The commands that change what the device holds.
const std::set<int> kWrites = {6, 17, 18, 19, 175};

// Looks at the commands from index `from` on, where `from` is the size of the record noted
// earlier. With 12 commands noted and 15 now, the last three are checked. It must not exceed the
// present size.
bool writes_among(const std::vector<int>& commands, std::size_t from) {
    return std::any_of(commands.begin() + static_cast<std::ptrdiff_t>(from), commands.end(),
                       [](int command) { return kWrites.contains(command); });
}

// Keeps the order of the entries, which the tests on the download order depend on.
std::vector<std::string> names(const std::vector<ConfigurationEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& entry : entries) out.push_back(entry.name);
    return out;
}

// A missing name fails the test here but does not end it; the result is then the size of the list,
// one past the last valid position.
std::ptrdiff_t position(const std::vector<std::string>& order, const std::string& name) {
    auto found = std::find(order.begin(), order.end(), name);
    EXPECT_NE(found, order.end()) << name << " is not among the parameters";
    return found - order.begin();
}

// Returns a reference into the configuration, so assigning to it edits the entry in place.
// Parameters are searched before readings, and an unknown name throws, which ends the test rather
// than editing nothing.
ConfigurationEntry& entry(Configuration& configuration, const std::string& name) {
    for (auto* list : {&configuration.parameters, &configuration.readings})
        for (auto& held : *list)
            if (held.name == name) return held;
    throw std::invalid_argument(name + " is not held");
}

// A meter whose clock stands still, reached by a new connection for each
// task, as each call of a front end makes one.
class Configurations : public ::testing::Test {
protected:
    // The meter and the transport belong to the fixture, so what one connection changed on the
    // device is still there for the next.
    std::unique_ptr<Connection> connect() {
        auto connection = std::make_unique<Connection>();
        connection->open(transport, {});
        return connection;
    }
    // The temporary connection lives until the end of the full expression, so it is still open
    // while the capture runs.
    Configuration save() { return qx::session::capture(*connect(), "test"); }
    // A change on the device without the edit actions.
    static void change(Connection& connection, const std::string& name, const std::string& typed) {
        // A text goes into the connection's values first and is sent from there, with 0 as the
        // number argument; a number is passed to the send directly. The assertions leave this
        // function but not the test that called it.
        qx::session::ParsedValue value = connection.check_edit(name, typed);
        if (value.text) connection.values().edit_text(name, *value.text);
        auto outcome = connection.session().send_value(name, value.text ? 0 : value.number);
        ASSERT_TRUE(outcome.response_code) << name;
        ASSERT_EQ(*outcome.response_code, 0) << name;
    }
    // Reads the meter's store directly, so checking the lock adds nothing to the recorded
    // commands.
    double lock() const { return meter.store().number("HMISTATELOCKING"); }

    // Declared before the transport, which binds a reference to it: members are built in this
    // order and destroyed in reverse. The clock function returns 0 at every call, so no measured
    // time passes between two saves.
    Meter meter{ParameterStore{}, [] { return 0.0; }};
    RecordingTransport transport{meter};
};

// ------------------------------------------------------------ the format

TEST_F(Configurations, TheTextReadsBackAsItWasWrittenWithOneParameterALine) {
    Configuration saved = save();
    std::string text = qx::session::configuration_text(saved);
    Configuration read = qx::session::parse_configuration(text);
    // Comparing the texts covers all that the format writes, without a field-by-field comparison
    // of the two configurations.
    EXPECT_EQ(qx::session::configuration_text(read), text);
    // Each entry on the line the reader was told.
    std::vector<std::string> lines;
    // Splits the text into lines without their newline. It counts on a newline at the very end:
    // without one, find gives npos and the next start would wrap round to 0.
    for (std::size_t at = 0, next; at < text.size(); at = next + 1) {
        next = text.find('\n', at);
        lines.push_back(text.substr(at, next - at));
    }
    for (const auto& held : read.parameters) {
        ASSERT_LT(held.line - 1, lines.size());
        EXPECT_THAT(lines[held.line - 1], HasSubstr("\"name\":\"" + held.name + "\"")) << held.line;
    }
}

TEST(ConfigurationFormat, DamagedFilesAreRefusedWithTheLineAndTheReason) {
    const std::string good =
        "{\n"
        "  \"format\": \"quorvex configuration\",\n"
        "  \"version\": 1,\n"
        "  \"device\": {\"description\":\"d\",\"manufacturer\":1,\"device_type\":2,\"revision\":3,\"device_id\":4,\"tag\":\"T\"},\n"
        "  \"saved\": {\"at\":\"now\",\"from\":\"here\"},\n"
        "  \"parameters\": [\n"
        "    {\"name\":\"HMIDAMPING\",\"value\":5},\n"
        "    {\"name\":\"tag\",\"value\":\"T\"}\n"
        "  ],\n"
        "  \"readings\": []\n"
        "}\n";
    // The undamaged text has to be accepted first; otherwise the refusals below could come from
    // something other than the damage.
    ASSERT_NO_THROW(qx::session::parse_configuration(good));
    // Makes one damaged copy by changing the first occurrence. The searched text must occur in the
    // good file, since replace throws out_of_range when find returned npos.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        std::string text, message;
    } cases[] = {
        {good.substr(0, good.find("{\"name\":\"tag\"") + 12), "line 8: the file ends before the configuration does"},
        {replaced("\"value\":5}", "\"value\":5"), "line 8: not JSON"},
        {replaced("\"version\": 1", "\"version\": 1e999"), "line 3: not JSON: number overflow parsing '1e999'"},
        {replaced("quorvex configuration", "other"), "line 2: not a quorvex configuration"},
        {replaced("\"version\": 1", "\"version\": 2"), "line 3: format version 2; this quorvex reads version 1"},
        {replaced("\"revision\":3,", ""), "line 4: \"device\" needs the whole number \"revision\""},
        {replaced("\"value\":5}", "\"value\":5,\"colour\":\"red\"}"), "line 7: unknown field 'colour'"},
        {replaced("\"value\":5}", "\"value\":[5]}"), "line 7: HMIDAMPING: the value is neither a number nor a text"},
        {replaced("{\"name\":\"tag\"", "{\"name\":\"HMIDAMPING\""), "line 8: HMIDAMPING is given twice"},
        {replaced("  \"readings\": []\n", "  \"readings\": [], \"extra\": 1\n"), "line 10: unknown field 'extra'"},
    };
    // A case fails if the text is accepted or if the message lacks the expected part. An exception
    // of another type is not caught here and fails the test as well.
    for (const auto& c : cases) {
        try {
            qx::session::parse_configuration(c.text);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const ConfigurationError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

// ------------------------------------------------ what it holds, the order

TEST_F(Configurations, ParametersAreWhatAHostMayWriteAndTheRestAreReadings) {
    // The meter is saved in its default state, with the lock closed. The split into parameters and
    // readings must therefore not depend on what could be written at this moment.
    Configuration saved = save();
    std::vector<std::string> parameters = names(saved.parameters), readings = names(saved.readings);
    for (const char* name : {"SYSUNITMASSFLOW", "HMIDAMPING", "tag", "date", "CURROUTPFAILSAFEMODE"})
        EXPECT_NE(std::ranges::find(parameters, name), parameters.end()) << name;
    // The lock state, measured values, the host's own copies, values that
    // the offline menus show read-only, actions and the access code.
    for (const char* name : {"HMISTATELOCKING", "MEASVARMASSFLOW", "TOTOVERFLOW1_LOCAL", "TOTOVERFLOW1_UNIT",
                             "CURROUTPSIMMODE", "SENSCORIOLISPARAC0", "PROCPARAZEROPOINTADJ"}) {
        EXPECT_EQ(std::ranges::find(parameters, name), parameters.end()) << name;
        EXPECT_NE(std::ranges::find(readings, name), readings.end()) << name;
    }
    // Checks just that these are no parameters; whether they appear among the readings is left
    // open.
    for (const char* name : {"HMIACCESSCODE", "TOTRST1", "TOTALLRST"})
        EXPECT_EQ(std::ranges::find(parameters, name), parameters.end()) << name;
}

TEST_F(Configurations, UnitsAndAssignmentsAreWrittenBeforeTheValuesMeasuredInThem) {
    std::vector<std::string> order = names(save().parameters);
    // In each pair the first name must be written before the second. If a range came before its
    // unit, the later unit change would convert the value just written and the device would end up
    // with another one.
    const std::pair<const char*, const char*> before[] = {
        {"SYSUNITMASSFLOW", "HMIHUNDREDPERCENTMASSFLOW"},    // a unit change converts the value
        {"SYSUNITMASSFLOW", "CURROUTPASSIGNEDVAL20MA"},
        {"CURROUTPASSIGN", "CURROUTPASSIGNEDVAL20MA"},       // the assignment decides the unit
        {"PROCPARAASSIGNLOWFLOW", "PROCPARALOWFLOWCUTONVAL"},
        {"TOTASSIGN1", "TOTUNITMASS1"},                      // valid for a mass totalizer
        {"HMIASSIGNLINE", "HMIASSIGNLINE2"},                 // the entries offered follow the line
    };
    for (const auto& [first, then] : before) EXPECT_LT(position(order, first), position(order, then)) << first << " " << then;
}

TEST_F(Configurations, TheOrderFollowsTheDescriptionNotTheOrderGiven) {
    // Kept in a variable because the capture and the ordering both need this connection's host.
    auto connection = connect();
    std::vector<std::string> order = names(qx::session::capture(*connection, "test").parameters);
    // The same names back to front: an ordering that leaned on its input would not give the
    // original sequence again.
    std::vector<std::string> reversed(order.rbegin(), order.rend());
    EXPECT_EQ(qx::session::download_order(connection->host(), reversed), order);
}

// -------------------------------------------------------------- offline

TEST_F(Configurations, LoadingRefusesWhatTheDescriptionRefusesWithTheEntrysLine) {
    // Written out and parsed again so that the entries carry the line numbers that the refusals
    // name.
    Configuration saved = qx::session::parse_configuration(qx::session::configuration_text(save()));
    const struct {
        const char* name;
        qx::session::ConfigurationValue value;
        const char* message;
    } cases[] = {
        {"HMIDAMPING", 500.0, "HMIDAMPING: limits: 500 s is outside 0 to 100 s"},
        {"CURROUTPFAILSAFEMODE", 77.0, "CURROUTPFAILSAFEMODE: enumeration: 77 is not offered now; offered: 0 MIN. CURRENT, 1 MAX. CURRENT, "
                                         "2 HOLD VALUE, 3 ACTUAL VALUE"},
        {"tag", 7.0, "tag: a number where it takes a text"},
        {"date", std::string("2027-02-30"), "date: date: 2027-02-30 is no calendar date"},
        {"HMIDAMPING", std::string("5"), "HMIDAMPING: a text where it takes a number"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one bad value cannot cause the refusal expected of
        // the next.
        Configuration edited = saved;
        entry(edited, c.name).value = c.value;
        try {
            // The checks run in the constructor, so a configuration with a bad value never becomes
            // an offline one.
            OfflineConfiguration offline(edited);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const ConfigurationError& e) {
            // The whole message is compared, with the line taken from the edited entry itself, so
            // the test holds no fixed line numbers.
            EXPECT_EQ(e.what(), "line " + std::to_string(entry(edited, c.name).line) + ": " + c.message);
        }
    }
    // Beyond bad values, a parameter name the description does not know and a description of
    // another device are refused too.
    Configuration renamed = saved;
    entry(renamed, "HMIDAMPING").name = "HMIDAMPINX";
    EXPECT_THROW(OfflineConfiguration{renamed}, ConfigurationError);
    Configuration other = saved;
    other.device.description = "Another / 1";
    EXPECT_THROW(OfflineConfiguration{other}, ConfigurationError);
}

TEST_F(Configurations, TheOfflineTreeShowsTheFilesValuesWithTheUnitsOfTheUnitRelations) {
    OfflineConfiguration offline(save());
    qx::session::MenuNode totalizer = offline.tree("totBlock5_Menu_OFFLINE", "en");
    // Collects the variables of this one menu level by name; entries without a variable are
    // skipped.
    std::map<std::string, qx::session::Presented> shown;
    for (const auto& node : totalizer.entries)
        if (node.variable) shown.emplace(node.name, *node.variable);
    // Ends the test here if an entry is missing, because at() below would throw.
    ASSERT_TRUE(shown.contains("TOTSUM1") && shown.contains("TOTOVERFLOW1_LOCAL"));
    EXPECT_EQ(shown.at("TOTSUM1").unit, "kg");  // TOTSUM1_relation: the mass unit of totalizer 1
    EXPECT_TRUE(shown.at("TOTSUM1").known());
    EXPECT_THAT(shown.at("TOTOVERFLOW1_LOCAL").unit, HasSubstr("E7 "));  // TOTOVERFLOW1_UNIT_relation
    // A variable the file does not hold is not known.
    qx::session::MenuNode measured = offline.tree("measVarBlock5_Menu_OFFLINE", "en");
    auto volume = std::ranges::find(measured.entries, std::string("MEASVARVOLFLOW"), &qx::session::MenuNode::name);
    ASSERT_NE(volume, measured.entries.end());
    EXPECT_FALSE(volume->variable->known());
}

TEST_F(Configurations, OfflineEditsHaveTheOnlineChecksAndTheTwinsActions) {
    OfflineConfiguration offline(save());  // saved while the device is locked
    // The saved lock state applies offline as well: the value would be fine, but the edit is
    // refused until the access code is entered.
    EXPECT_THROW(offline.set("SYSUNITMASSFLOW", "t/h"), qx::session::EditRefused);
    // The offline access check of the description opens it.
    offline.set("HMIACCESSCODE_LOCAL", std::to_string(qx::device::kServiceAccessCode));
    EXPECT_EQ(offline.host().value("HMISTATELOCKING"), 2);
    offline.set("SYSUNITMASSFLOW", "t/h");
    // The host holds the number of the enumeration entry, while the edited configuration further
    // down also carries its text, "t/h".
    EXPECT_EQ(offline.host().value("SYSUNITMASSFLOW"), 10);
    // The twin's post-edit action carries the value over to the parameter.
    auto edit = offline.set("HMIHUNDREDPERCENTMASSFLOW_LOCAL", "4000");
    EXPECT_EQ(edit.methods_run, std::vector<std::string>{"post_edit_HMIHUNDREDPERCENTMASSFLOW_LOCAL"});
    EXPECT_EQ(offline.host().value("HMIHUNDREDPERCENTMASSFLOW"), 4000);
    // An action that needs the device does not complete offline.
    edit = offline.set("HMIASSIGNLINE", "MASS FLOW");
    EXPECT_EQ(edit.needs_device, std::vector<std::string>{"SetOpMode"});
    // The two kinds of refusal differ: a value outside the limits, here 500 with at most 100
    // allowed, gives EditRefused, while a name that is no parameter of the configuration gives
    // ConfigurationError.
    EXPECT_THROW(offline.set("HMIDAMPING", "500"), qx::session::EditRefused);
    EXPECT_THROW(offline.set("MEASVARMASSFLOW", "5"), ConfigurationError);  // a reading
    EXPECT_THROW(offline.set("TOTRST1", "1"), ConfigurationError);          // not in the configuration
    // Takes the edits back out as a configuration. The hundred percent value was never set by its
    // own name, so finding 4000 there shows that the twin's action reached the result.
    Configuration edited = offline.configuration();
    EXPECT_EQ(std::get<double>(entry(edited, "HMIHUNDREDPERCENTMASSFLOW").value), 4000);
    EXPECT_EQ(entry(edited, "SYSUNITMASSFLOW").text, "t/h");
}

TEST_F(Configurations, DiffListsTheParametersThatDifferWithTheirValuesAndUnits) {
    Configuration saved = save();
    Configuration edited = saved;
    entry(edited, "HMIDAMPING").value = 9.0;
    entry(edited, "CURROUTPFAILSAFEMODE").value = 0.0;
    entry(edited, "MEASVARMASSFLOW").value = 1.0;  // a reading: not compared
    // Three offline configurations from two sources: the first and the last hold the same data, so
    // comparing them must give nothing.
    OfflineConfiguration first(saved), second(edited), same(saved);
    auto differences = qx::session::configuration_differences(first, second);
    // Three entries were edited but two differences are expected, since the reading does not
    // count. The assertion also guards the indexing below.
    ASSERT_EQ(differences.size(), 2u);
    EXPECT_EQ(differences[0].name, "HMIDAMPING");
    EXPECT_EQ(differences[0].label, "DISPLAY DAMPING");
    EXPECT_EQ(differences[0].first, "5 s");
    EXPECT_EQ(differences[0].second, "9 s");
    EXPECT_EQ(differences[1].second, "MIN. CURRENT (0)");
    EXPECT_TRUE(qx::session::configuration_differences(first, same).empty());
}

// ------------------------------------------------------------- download

struct LockCase {
    const char* name;
    // The value put into HMISTATELOCKING before the download, and expected there again afterwards.
    double level;
};

class RoundTrip : public Configurations, public ::testing::WithParamInterface<LockCase> {};

// Save; change parameters of every kind and the lock; download; the device
// holds the saved configuration again and the lock the state it had before
// the download.
TEST_P(RoundTrip, ADownloadRestoresEveryParameterAndKeepsTheLock) {
    // Customer access is needed for the changes below; a locked device would refuse them.
    meter.store().set("HMISTATELOCKING", 1.0);
    Configuration saved = save();
    {
        auto connection = connect();
        // Changing the tag alone still sends all three fields, so the other two must hold the
        // device's values first.
        connection->upload_standard_list();  // the tag, descriptor and date travel together
        const std::pair<const char*, const char*> changes[] = {
            {"SYSUNITMASSFLOW", "t/h"},   {"SYSUNITMASS", "t"},          {"HMIASSIGNLINE2", "DISPL. FLOW DIR."},
            {"CURROUTPASSIGN", "DENSITY"}, {"HMIDAMPING", "9"},           {"SYSPARAFLOWDAMPING", "2"},
            {"CURROUTPTIMECONST", "3"},    {"tag", "CHANGED"},            {"descriptor", "OTHER"},
            {"message", "HELLO"},          {"CURROUTPFAILSAFEMODE", "0"}, {"HMILANGUAGE", "1"},
            {"TOTMODE1", "2"},             {"date", "2027-01-02"},
        };
        for (const auto& [name, value] : changes) change(*connection, name, value);
    }
    // Set after the changes, and directly in the store. The file was saved at level 1, so with 0
    // or 2 the test can tell the lock state before the download from the one in the file.
    meter.store().set("HMISTATELOCKING", GetParam().level);
    Configuration changed = save();
    {
        // The 14 typed changes give 18 differences: the device itself altered the two ends of the
        // current output's range, the hundred percent value and the low flow value.
        OfflineConfiguration a(saved), b(changed);
        std::vector<std::string> differing;
        for (const auto& difference : qx::session::configuration_differences(a, b)) differing.push_back(difference.name);
        // The differences come in the order of the parameters, not of the alphabet, so both lists
        // are sorted before they are compared.
        std::sort(differing.begin(), differing.end());
        // The changes, what the device converted into the new mass flow unit
        // and the range it gave the current output's new assignment.
        std::vector<std::string> expected = {"CURROUTPASSIGN",   "CURROUTPASSIGNEDVAL04MA", "CURROUTPASSIGNEDVAL20MA",
                                             "CURROUTPFAILSAFEMODE",
                                             "CURROUTPTIMECONST", "HMIASSIGNLINE2",          "HMIDAMPING",
                                             "HMIHUNDREDPERCENTMASSFLOW", "HMILANGUAGE",      "PROCPARALOWFLOWCUTONVAL",
                                             "SYSPARAFLOWDAMPING", "SYSUNITMASS",            "SYSUNITMASSFLOW",
                                             "TOTMODE1",          "date",                    "descriptor",
                                             "message",           "tag"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(differing, expected);
    }
    auto connection = connect();
    auto outcome = qx::session::download(*connection, saved);
    EXPECT_FALSE(outcome.stopped);
    // The streamed text is evaluated just on failure, so front() is not called on an empty list.
    EXPECT_TRUE(outcome.refused.empty()) << outcome.refused.front().name;
    EXPECT_TRUE(outcome.lock_restored);
    // The parameters that did not differ are written as well, not just the 18 changed ones.
    EXPECT_EQ(outcome.written.size(), saved.parameters.size());
    EXPECT_EQ(lock(), GetParam().level);
    // Compares the file with a new save of the device, so the check rests on what the device now
    // holds and not on what the download reported.
    OfflineConfiguration a(saved), again(save());
    for (const auto& difference : qx::session::configuration_differences(a, again))
        ADD_FAILURE() << difference.name << ": " << difference.first.value_or("-") << " -> "
                      << difference.second.value_or("-");
}

INSTANTIATE_TEST_SUITE_P(LockStates, RoundTrip,
                         ::testing::Values(LockCase{"locked", 0}, LockCase{"customer", 1}, LockCase{"service", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Configurations, AWriteProtectedDeviceStopsTheDownloadAtInitWithNothingWritten) {
    Configuration saved = save();
    meter.store().set("write_protect", 1.0);
    auto connection = connect();
    // Noted after the connection is open, so its own traffic stays out of the check.
    std::size_t before = transport.commands.size();
    auto outcome = qx::session::download(*connection, saved);
    ASSERT_TRUE(outcome.stopped);
    EXPECT_EQ(*outcome.stopped, "Download aborted, device is in write protect mode.");
    EXPECT_TRUE(outcome.written.empty());
    EXPECT_FALSE(writes_among(transport.commands, before));
    EXPECT_TRUE(outcome.lock_restored);
    // Set back for the next download.
    EXPECT_EQ(connection->host().value(qx::session::kAbortProcess), 0);
}

TEST_F(Configurations, AConfigurationOfAnotherRevisionIsRefusedBeforeAnythingIsSent) {
    Configuration saved = save();
    // The device has revision 6, so the file now claims 7, as the expected message says.
    saved.device.revision += 1;
    auto connection = connect();
    std::size_t before = transport.commands.size();
    try {
        qx::session::download(*connection, saved);
        ADD_FAILURE() << "downloaded";
    } catch (const ConfigurationError& e) {
        EXPECT_THAT(e.what(), HasSubstr("revision 7; the device is"));
    }
    // Not even a read may have been sent: the comparison needs nothing beyond what the open
    // connection knows already.
    EXPECT_EQ(transport.commands.size(), before);
}

TEST_F(Configurations, ARefusedWriteIsListedWithItsCodeAndTheOthersAreStillWritten) {
    Configuration saved = save();
    // Hand-edited: a sensor coefficient only service access may write.
    auto reading = std::ranges::find(saved.readings, std::string("SENSCORIOLISPARAC0"), &ConfigurationEntry::name);
    ASSERT_NE(reading, saved.readings.end());
    // Copies the reading to the end of the parameters. The download opens the lock with customer
    // access, which is not enough for this one.
    saved.parameters.push_back(*reading);
    auto outcome = qx::session::download(*connect(), saved);
    ASSERT_EQ(outcome.refused.size(), 1u);
    EXPECT_EQ(outcome.refused[0].name, "SENSCORIOLISPARAC0");
    EXPECT_EQ(outcome.refused[0].response_code, 7);
    // The size includes the entry added above, so one less means that everything else was written.
    EXPECT_EQ(outcome.written.size(), saved.parameters.size() - 1);
    EXPECT_TRUE(outcome.lock_restored);
}

TEST_F(Configurations, AnInterruptedDownloadStillRestoresTheLock) {
    // Starts at service level so that the restored state, 2, differs from the customer level, 1,
    // that the download works with.
    meter.store().set("HMISTATELOCKING", 2.0);
    Configuration saved = save();
    qx::session::DownloadSettings settings;
    std::size_t asked = 0;
    // The first four questions are answered with no: one before pre-download and three before
    // writes. The fifth, ahead of the fourth write, stops the download, which leaves three
    // parameters written.
    settings.interrupted = [&] { return ++asked > 4; };  // once before pre-download, then before each write
    std::vector<std::optional<double>> told;
    // Called with the earlier lock state once the lock has been opened, and with no value once it
    // is restored. A front end can thus keep the state for a later repair.
    settings.lock_open = [&](std::optional<double> before) {
        told.push_back(before);
        if (before) {
            EXPECT_EQ(lock(), 1);  // opened with the customer code
        }
    };
    auto outcome = qx::session::download(*connect(), saved, settings);
    EXPECT_TRUE(outcome.interrupted);
    EXPECT_EQ(outcome.written.size(), 3u);
    EXPECT_TRUE(outcome.lock_restored);
    EXPECT_EQ(lock(), 2);
    EXPECT_EQ(told, (std::vector<std::optional<double>>{2.0, std::nullopt}));
}

TEST_F(Configurations, AnInterruptionBeforePreDownloadLeavesTheLockUntouched) {
    Configuration saved = save();
    qx::session::DownloadSettings settings;
    settings.interrupted = [] { return true; };
    std::size_t before = transport.commands.size();
    auto outcome = qx::session::download(*connect(), saved, settings);
    // The lock counts as restored although it was never opened, because there was nothing to put
    // back.
    EXPECT_TRUE(outcome.interrupted);
    EXPECT_TRUE(outcome.lock_restored);
    EXPECT_FALSE(writes_among(transport.commands, before));
}

// A download that stopped after pre-download leaves the lock open; running
// post-download again with the state it saved restores it.
TEST_F(Configurations, PostDownloadAgainRestoresTheLockAPreDownloadOpened) {
    auto connection = connect();
    // Runs pre-download by itself, which leaves the device as a broken-off download would: the
    // lock has gone from 0 to 1 and nothing has closed it.
    ASSERT_FALSE(connection->session().run(qx::session::kPreDownload).aborted);
    ASSERT_EQ(lock(), 1);
    auto later = connect();
    // The new connection did not run pre-download and cannot know the earlier state, so the caller
    // passes it in, here 0 for locked.
    EXPECT_TRUE(qx::session::finish_download(*later, 0));
    EXPECT_EQ(lock(), 0);
}

}  // namespace
