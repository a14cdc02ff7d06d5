// A connection to the meter as a front end uses it: the fields of one
// command written in one exchange, the progress of its uploads, the prompts
// of method runs with their answers checked, and the device's texts shown
// as data.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "device/meter.h"
#include "hart/transport.h"
#include "session/connection.h"
#include "session/edit_checks.h"

namespace {

using qx::device::Meter;
using qx::device::ParameterStore;
using qx::session::Connection;
using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

// The meter in this process, keeping the command number of each request.
class MeterTransport final : public qx::hart::Transport {
public:
    explicit MeterTransport(Meter& meter) : meter_(meter) {}
    qx::hart::Exchanged exchange(std::span<const std::uint8_t> request) override {
        // Preambles, the delimiter, the address (one byte short, five long),
        // then the command.
        std::size_t delimiter = 0;
        while (request[delimiter] == 0xFF) ++delimiter;
        commands.push_back(request[delimiter + ((request[delimiter] & 0x80) != 0 ? 6 : 2)]);
        auto reply = meter_.answer(request);
        return reply ? qx::hart::Exchanged::replied(std::move(*reply)) : qx::hart::Exchanged::timed_out();
    }
    std::vector<int> commands;

private:
    Meter& meter_;
};

class Connected : public ::testing::Test {
protected:
    void SetUp() override { meter.store().set("HMISTATELOCKING", 1.0); }  // customer access
    void open(qx::session::ConnectionSettings settings = {}) {
        connection.open(transport, std::move(settings));
        transport.commands.clear();
    }
    std::size_t sent(int command) const {
        return static_cast<std::size_t>(std::count(transport.commands.begin(), transport.commands.end(), command));
    }

    Meter meter{ParameterStore{}, [] { return 0.0; }};
    MeterTransport transport{meter};
    Connection connection;
};

bool has_line(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// ---------------------------------------------------------------------------
// The fields of one command in one exchange

TEST_F(Connected, AssignmentsGroupByTheCommandThatCarriesThem) {
    open();
    using Names = std::vector<std::vector<std::string>>;
    const struct {
        std::vector<std::string> variables;
        Names groups;
    } cases[] = {
        // Command 18 carries the tag, the descriptor and the date.
        {{"tag", "descriptor", "date"}, {{"tag", "descriptor", "date"}}},
        // A field of the command joins the group of its command, wherever it comes.
        {{"tag", "message", "date"}, {{"tag", "date"}, {"message"}}},
        // A variable assigned again starts a group of its own, which later
        // fields of the command join.
        {{"tag", "tag", "descriptor"}, {{"tag"}, {"tag", "descriptor"}}},
        // Parameters by index go one a send.
        {{"HMIDAMPING", "SYSPARAFLOWDAMPING"}, {{"HMIDAMPING"}, {"SYSPARAFLOWDAMPING"}}},
        // The host's own variables are edited one by one.
        {{"HMIACCESSCODE_LOCAL", "HMIACCESSCODE_LOCAL"}, {{"HMIACCESSCODE_LOCAL"}, {"HMIACCESSCODE_LOCAL"}}},
    };
    for (const auto& c : cases) {
        std::vector<Connection::Assignment> assignments;
        for (const auto& name : c.variables) assignments.emplace_back(name, "1");
        Names groups;
        for (const auto& group : connection.write_groups(assignments)) {
            groups.emplace_back();
            for (const auto& [name, value] : group) groups.back().push_back(name);
        }
        EXPECT_EQ(groups, c.groups) << c.variables.front() << "...";
    }
}

TEST_F(Connected, ThreeFieldsOfOneCommandGoInOneWriteNamedInOneLine) {
    open();
    auto groups = connection.write_groups({{"tag", "ft-202"}, {"descriptor", "hello"}, {"date", "2027-01-05"}});
    ASSERT_EQ(groups.size(), 1u);
    auto outcome = connection.write(groups.front());
    ASSERT_EQ(outcome.response_code, 0);
    EXPECT_EQ(outcome.edited, (Lines{"tag", "descriptor", "date"}));
    EXPECT_EQ(sent(18), 1u);
    EXPECT_EQ(meter.store().get("tag"), qx::hart::FieldValue(std::string("FT-202")));
    EXPECT_EQ(meter.store().get("descriptor"), qx::hart::FieldValue(std::string("HELLO")));
    EXPECT_EQ(meter.store().number("date"), 5 * 65536 + 1 * 256 + 127);
    // The old values are those the device had, read first; texts too.
    Lines lines = connection.transcript();
    EXPECT_TRUE(has_line(lines,
                         "command 18: 0 No specific error; tag 'FT-101' -> 'FT-202', descriptor 'CORIOLIS MASS' -> "
                         "'HELLO', date 2026-12-01 -> 2027-01-05"))
        << ::testing::PrintToString(lines);
}

TEST_F(Connected, ARefusedWriteOfSeveralFieldsLeavesEachAsTheDeviceHasIt) {
    meter.store().set("HMISTATELOCKING", 0.0);  // locked: the device refuses command 18
    open();
    auto outcome = connection.write(std::vector<Connection::Assignment>{{"tag", "NEW"}, {"descriptor", "OTHER"}});
    ASSERT_TRUE(outcome.response_code);
    EXPECT_NE(*outcome.response_code, 0);
    EXPECT_EQ(sent(18), 1u);
    EXPECT_EQ(connection.values().text("tag"), "FT-101");
    EXPECT_EQ(connection.values().text("descriptor"), "CORIOLIS MASS");
    EXPECT_EQ(connection.values().status("tag"), qx::session::ValueStatus::Read);
}

// ---------------------------------------------------------------------------
// Progress

TEST_F(Connected, TheProgressOfAConnectionsUploadsNeverRunsBackwards) {
    std::vector<std::pair<std::size_t, std::size_t>> shown;
    qx::session::ConnectionSettings settings;
    settings.progress = [&](std::size_t done, std::size_t total) { shown.emplace_back(done, total); };
    open(std::move(settings));
    connection.upload_standard_list();
    std::size_t first = shown.size();
    connection.upload("root_menu");
    ASSERT_GT(first, 0u);
    ASSERT_GT(shown.size(), first);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i].first, shown[i - 1].first) << i;
        EXPECT_GE(shown[i].second, shown[i - 1].second) << i;
        EXPECT_LE(shown[i].first, shown[i].second) << i;
    }
    EXPECT_EQ(shown.back().first, shown.back().second);
}

// ---------------------------------------------------------------------------
// Prompts

TEST_F(Connected, PromptsShowLabelValueUnitAndWhatIsAllowedAndTakeOnlyThat) {
    open();
    auto transcript = connection.transcript_log();
    const struct {
        const char* variable;
        double current;
        std::string answer;
        std::optional<double> entered;
        std::string line;
    } cases[] = {
        {"CURROUTPADJVAL", 4, "4.02", 4.02,
         "prompt: Enter (VAL.CURR.ADJUST = 4.000000 mA; limits: 4 to 25 mA) -> 4.020000 mA"},
        {"CURROUTPADJVAL", 4, "25.5", std::nullopt,
         "prompt: Enter (VAL.CURR.ADJUST = 4.000000 mA; limits: 4 to 25 mA) -> 25.5 refused: CURROUTPADJVAL: limits: "
         "25.5 mA is outside 4 to 25 mA"},
        // An entry by its text, in any language and case; one not offered is refused.
        {"CURROUTPFAILSAFEMODE", 0, "max. strom", 1,
         "prompt: Enter (FAILSAFE MODE = MIN. CURRENT; choices: 0 MIN. CURRENT, 1 MAX. CURRENT, 2 HOLD VALUE, 3 ACTUAL "
         "VALUE) -> MAX. CURRENT"},
        {"CURROUTPFAILSAFEMODE", 0, "7", std::nullopt,
         "prompt: Enter (FAILSAFE MODE = MIN. CURRENT; choices: 0 MIN. CURRENT, 1 MAX. CURRENT, 2 HOLD VALUE, 3 ACTUAL "
         "VALUE) -> 7 refused: CURROUTPFAILSAFEMODE: enumeration: 7 is not offered now; offered: 0 MIN. CURRENT, 1 "
         "MAX. CURRENT, 2 HOLD VALUE, 3 ACTUAL VALUE"},
        {"CURROUTPADJVAL", 4, "four", std::nullopt,
         "prompt: Enter (VAL.CURR.ADJUST = 4.000000 mA; limits: 4 to 25 mA) -> four refused: CURROUTPADJVAL: 'four' "
         "is no number"},
    };
    for (const auto& c : cases) {
        auto user = connection.answering_user({c.answer}, std::nullopt, "en");
        EXPECT_EQ(user->enter_value("Enter", c.variable, c.current), c.entered) << c.answer;
        // The prompt's line, after the reads its limits and validity needed.
        Lines lines = transcript->take();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.line) << c.answer;
    }
    EXPECT_EQ(transcript->refusals().size(), 3u);
    // Answers used up: the shown value stays; in German.
    auto user = connection.answering_user({}, std::nullopt, "de");
    EXPECT_EQ(user->enter_value("|en|Enter|de|Eingabe", "CURROUTPADJVAL", 4), 4);
    EXPECT_EQ(transcript->take().back(),
              "prompt: Eingabe (WERT STROMABGL. = 4.000000 mA; limits: 4 to 25 mA) -> 4.000000 mA");
}

// ---------------------------------------------------------------------------
// Texts from the device are data

TEST_F(Connected, ControlCharactersInTheDevicesTextsAreShownVisiblyAndNeverTakenIn) {
    const std::string hostile = "VARN\x1b[2J\nHOLT\x7f";
    meter.store().set("COMMHARTMANUFACTID", hostile);
    open();
    connection.session().read("COMMHARTMANUFACTID");
    auto shown = connection.present("COMMHARTMANUFACTID", "en");
    EXPECT_EQ(shown.shown, "VARN\\x1B[2J\\x0AHOLT\\x7F");
    EXPECT_EQ(std::get<std::string>(shown.value), hostile) << "the value itself is kept, for JSON";
    for (const auto& line : connection.transcript()) {
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    // A text with a control character is refused before anything is sent.
    transport.commands.clear();
    for (const char* text : {"FT\x1b[2J", "A\tB", "A\xc2\x9b" "B"}) {
        EXPECT_THROW(connection.write("tag", text), qx::session::EditRefused) << text;
        EXPECT_THROW(connection.write("message", text), qx::session::EditRefused) << text;
    }
    EXPECT_TRUE(transport.commands.empty());
}

TEST(VisibleText, ControlsAndBytesThatAreNoUtf8BecomeEscapes) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"plain text", "plain text"},
        {"\x1b]0;title\x07", "\\x1B]0;title\\x07"},
        {"line\r\nnext", "line\\x0D\\x0Anext"},
        {"m\xc2\xb3/h", "m\xc2\xb3/h"},          // ³ stays
        {"\xc2\x9b" "31m", "\\xC2\\x9B31m"},     // the C1 control sequence introducer
        {"\xc1\x88", "\\xC1\\x88"},              // an overlong form
        {"caf\xe9", "caf\\xE9"},                 // Latin-1, no UTF-8
        {"\xe2\x82", "\\xE2\\x82"},              // cut short
    };
    for (const auto& c : cases) EXPECT_EQ(qx::session::visible_text(c.text), c.shown) << c.shown;
}

}  // namespace
