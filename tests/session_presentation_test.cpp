// Pieces of the session layer on their own: the language segment a user
// reads, numbers and dates as shown, and which response codes leave a
// command's work done.
#include <gtest/gtest.h>

#include "session/device_session.h"
#include "session/language.h"
#include "session/presentation.h"

namespace qx::session {
namespace {

TEST(SessionLanguage, PicksTheSegmentOfTheLanguageElseEnglishElseTheFirst) {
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

TEST(SessionPresentation, NumbersFollowTheDisplayFormatWithoutPadding) {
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

TEST(SessionPresentation, DatesReadAsYearMonthDay) {
    EXPECT_EQ(date_text(13 * 65536 + 12 * 256 + 126), "2026-12-13");
    EXPECT_EQ(date_text(1 * 65536 + 1 * 256 + 0), "1900-01-01");
    EXPECT_EQ(date_text(31 * 65536 + 12 * 256 + 255), "2155-12-31");
}

TEST(SessionResponses, AcceptedAreSuccessesAndWarnings) {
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

}  // namespace
}  // namespace qx::session
