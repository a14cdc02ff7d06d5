// Pieces of the quorvex tool on their own: the language segment a user
// reads, numbers and dates as shown, frames as traced, JSON as written.
#include <gtest/gtest.h>

#include "cli/device_links.h"
#include "cli/language.h"
#include "cli/presentation.h"
#include "cli/report.h"

namespace qx::cli {
namespace {

TEST(CliLanguage, PicksTheSegmentOfTheLanguageElseEnglishElseTheFirst) {
    const struct {
        const char* text;
        const char* language;
        const char* expected;
    } cases[] = {
        {"|en|LANGUAGE|de|SPRACHE|fr|LANGUE|it|LINGUA", "en", "LANGUAGE"},
        {"|en|LANGUAGE|de|SPRACHE|fr|LANGUE|it|LINGUA", "de", "SPRACHE"},
        {"|en|LANGUAGE|de|SPRACHE|fr|LANGUE|it|LINGUA", "it", "LINGUA"},
        // A missing segment falls back to English.
        {"|en|ENGLISH", "fr", "ENGLISH"},
        {"|en|HART output|de|HART Ausgang", "it", "HART output"},
        // Standard texts: the untagged segment is the English one.
        {"Date|fr|Date|de|Datum|kt|hiduke", "de", "Datum"},
        {"Date|fr|Date|de|Datum|kt|hiduke", "en", "Date"},
        {"Online|fr|Exploitation|de|Online|kt|onnrainn", "it", "Online"},
        // Segments in another order are found all the same.
        {"|it|ZERO ADJ. NUM.|en|ZERO ADJ. NUM.|de|ZERO ADJ. NUM.|fr|ZERO ADJ. NUM.", "en", "ZERO ADJ. NUM."},
        {"|de|AMP.REG.GAIN|fr|AMP.REG.GAIN|it|AMP.REG.GAIN|en|AMP.REG.GAIN", "fr", "AMP.REG.GAIN"},
        // Neither the language nor English: the first segment.
        {"|de|NUR DEUTSCH|fr|FRANCAIS", "it", "NUR DEUTSCH"},
        // No tags at all; bars that are no tag belong to the text.
        {"Revision #'s", "de", "Revision #'s"},
        {"a|b|c", "de", "a|b|c"},
        {"|en|A|B|de|C", "en", "A|B"},
        {"|EN|upper case is no tag", "de", "|EN|upper case is no tag"},
        {"", "de", ""},
        // An empty segment in the language is what the text says.
        {"|en|g/s|de|", "de", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(in_language(c.text, c.language), c.expected) << c.text << " in " << c.language;
}

TEST(CliPresentation, NumbersFollowTheDisplayFormatWithoutPadding) {
    const struct {
        double number;
        const char* format;
        const char* expected;
    } cases[] = {
        {12.5, "7.6f", "12.500000"},
        {3.14159, "7.2f", "3.14"},
        {42, "4.0f", "42"},
        {0.000123, "%G", "0.000123"},
        {1e21, "%G", "1E+21"},
        {-2.5, "%7.2f", "-2.50"},
        // What is not one number conversion is shown as %G, never passed to printf.
        {1.5, "%s", "1.5"},
        {1.5, "%n", "1.5"},
        {1.5, "7.2f%s", "1.5"},
        {1.5, "", "1.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatted(c.number, c.format), c.expected) << c.format;
}

TEST(CliPresentation, DatesReadAsYearMonthDay) {
    EXPECT_EQ(date_text(13 * 65536 + 12 * 256 + 126), "2026-12-13");
    EXPECT_EQ(date_text(1 * 65536 + 1 * 256 + 0), "1900-01-01");
    EXPECT_EQ(date_text(31 * 65536 + 12 * 256 + 255), "2155-12-31");
}

TEST(CliDeviceLinks, FramesAreShownFromTheDelimiterOn) {
    EXPECT_EQ(frame_hex({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0x26, 0x4E, 0x00, 0x00, 0x01, 0x00, 0x00, 0xE9}),
              "82 26 4E 00 00 01 00 00 E9");
    EXPECT_EQ(frame_hex({0x86, 0x0A}), "86 0A");
    EXPECT_EQ(frame_hex({}), "");
}

// A change counts as accepted for a success or a warning, as the command
// classes its codes; a code it does not describe only when it is 0.
TEST(CliDeviceLinks, AcceptedAreSuccessesAndWarnings) {
    kernel::CommandSnapshot command;
    for (auto [value, type] : {std::pair{0, 0}, {2, 3}, {6, 6}, {7, 4}, {8, 2}})
        command.response_codes.push_back({value, type, u"", u""});
    const struct {
        int code;
        bool accepted;
    } cases[] = {{0, true}, {8, true}, {2, false}, {6, false}, {7, false}, {99, false}};
    for (const auto& c : cases) EXPECT_EQ(accepted(command, c.code), c.accepted) << c.code;

    kernel::CommandSnapshot undescribed;
    EXPECT_TRUE(accepted(undescribed, 0));
    EXPECT_FALSE(accepted(undescribed, 8));
}

// The dump's writer gives what the JSON library's own dump gives, at every indent.
TEST(CliReport, JsonTextIsTheLibrarysDumpByteForByte) {
    std::string every_control(1, '\0');
    for (char c = 1; c < 0x20; ++c) every_control += c;
    const Json documents[] = {
        Json::object(),
        Json::array(),
        Json(nullptr),
        Json("plain"),
        Json::parse(R"({"name":"x","values":{},"list":[],"nested":[[1,[]],{"a":{"b":null}}],"flag":false,"on":true})"),
        Json{{"numbers", {0, -7, 4294967296LL, 18446744073709551615ULL, 0.1, -2.5, 1e300, 6.02214076e23, -0.0}}},
        Json{{"texts",
              {"", "\"", "1234567\"", "12345678", "say \"hi\"", "back\\slash/", every_control, "\x7F",
               "runs of eight\" plain\\ bytes\nand more, then a\x1F", "D\xC3\xA4mpfung \xE2\x82\xAC\xF0\x9F\x98\x80"}},
             {"\tkey\n", "value"}},
    };
    for (const auto& document : documents)
        for (int indent : {-1, 0, 2, 4}) EXPECT_EQ(json_text(document, indent), document.dump(indent)) << indent;
}

// Snapshots are written field by field: null for what was never set, whole
// numbers without a fraction, flags as booleans, references as name and kind.
TEST(CliReport, SnapshotsAreWrittenKeyForKey) {
    using namespace kernel;
    VariableTypeValue type;
    type.code = 4;
    type.size = 1;
    type.min = 0.5;
    type.max = 100.0;
    type.scaling = -2.0;
    type.arithmetic_flags = 3;
    type.bit_entries = {{1, u"Bit \"\u00e4\"", std::nullopt, std::vector<LONG>{0},
                         std::vector<OutputClassValue>{{7, {true, std::nullopt}}}}};
    type.index_values = std::vector<double>{1.0, 0.25};
    VariableSnapshot variable;
    variable.name = "FLOW\"1";
    variable.valid = true;
    variable.label = u"|en|Flow";
    variable.class_flags = std::vector<LONG>{2, 5};
    variable.handling = Handling{true, std::nullopt};
    variable.type = type;
    variable.actions.post_read = std::vector<std::string>{"m1"};
    variable.diagnostics = {"d"};
    MenuSnapshot menu{"root", std::nullopt, {{RefValue{"X", 3}, {1}}, {std::nullopt, {}}}, {}};

    auto written = [](const auto& snapshot) {
        std::string out;
        JsonWriter json(out, -1);
        write(json, snapshot);
        return out;
    };
    EXPECT_EQ(written(variable),
              R"({"name":"FLOW\"1","valid":true,"label":"|en|Flow","help":null,"unit":null,"class_flags":[2,5],)"
              R"("handling":{"read":true,"write":null},"type":{"code":4,"size":1,"display_format":null,)"
              R"("edit_format":null,"min":0.5,"max":100,"scaling":-2,"arithmetic_flags":3,"max_enum":null,)"
              R"("max_bit":null,"entries":[],"bit_entries":[{"value":1,"description":"Bit \"ä\"","help":null,)"
              R"("status_classes":[0],"output_classes":[{"kind":7,"flags":[true,null]}]}],"indexed_array":null,)"
              R"("index_values":[1,0.25]},"actions":{"pre_edit":null,"post_edit":null,"post_read":["m1"],)"
              R"("pre_write":null,"post_write":null},"diagnostics":["d"]})");
    EXPECT_EQ(written(menu),
              R"({"name":"root","label":null,"entries":[{"ref":"X","kind":3,"qualifiers":[1]},)"
              R"({"ref":null,"kind":null,"qualifiers":[]}],"diagnostics":[]})");
}

}  // namespace
}  // namespace qx::cli
