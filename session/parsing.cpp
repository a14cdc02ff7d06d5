/*
 * Turns typed text into the number or text the host stores. parse_value branches on the variable's
 * type: texts pass through, dates are packed, and anything else is tried as a number by decimal
 * before the entry texts are searched with same_letters. It throws ValueError where nothing fits,
 * and it checks neither limits nor whether a number is among the entries.
 */
#include "session/parsing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "hart/data_codec.h"
#include "session/edit_checks.h"
#include "session/language.h"

namespace qx::session {

std::optional<double> decimal(std::string_view text) {
    // from_chars takes no leading plus, so one is dropped; "+-5" keeps its plus and is refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be consumed, so "4.5 mA" or a trailing space gives no number.
    if (text.empty() || end != text.data() + text.size()) return std::nullopt;
    // Out of range: the text has the form of a number, which strtod reads as
    // infinite (too large) or as the nearest small value.
    if (error == std::errc::result_out_of_range) number = std::strtod(std::string(text).c_str(), nullptr);
    else if (error != std::errc()) return std::nullopt;
    // Catches the infinity strtod returned, and also "inf" and "nan", which from_chars accepts.
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

bool same_letters(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

ParsedValue parse_value(const kernel::VariableSnapshot& variable, std::string_view text) {
    auto type = variable.type.value_or(kernel::VariableTypeValue{});
    auto code = static_cast<host::TypeCode>(type.code.value_or(0));
    auto refused = [&](std::string_view why) {
        std::string message = variable.name;
        message += ": '";
        message += text;
        message += "' ";
        message += why;
        return ValueError(message);
    };
    if (code == host::TypeCode::Ascii || code == host::TypeCode::PackedAscii) return {std::string(text)};
    if (code == host::TypeCode::Date) {
        int year = 0, month = 0, day = 0, length = 0;
        std::string given(text);
        // %n stores how many characters were consumed, so "2026-12-13x" fails with 10 against 11.
        bool read = std::sscanf(given.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &length) == 3 &&
                    static_cast<std::size_t>(length) == given.size();
        // The year is stored as an offset from 1900 in one byte, hence 0 to 255.
        if (!read || year < 1900 || year > 2155 || month < 1 || month > 12 || day < 1 || day > 31)
            throw refused("is no date from 1900-01-01 to 2155-12-31");
        return {std::nullopt, hart::date_value(day, month, year)};
    }
    if (auto number = decimal(text)) {
        double scaling = type.scaling.value_or(1);
        // With scaling 0.5 a typed 25 is stored as 50; a scaling of 0 would divide by zero, so the
        // number is then kept as typed.
        return {std::nullopt, scaling != 0 ? *number / scaling : *number};
    }
    for (const auto& entry : type.entries)
        for (std::string_view language : kLanguages)
            if (entry.value && same_letters(in_language(entry.description.value_or(u""), language), text))
                return {std::nullopt, static_cast<double>(*entry.value)};
    if (type.entries.empty()) throw refused("is no number");
    throw refused("is neither a number nor one of its values; offered: " + offered_entries(variable, "en"));
}

}  // namespace qx::session
