/*
 * Turns the number or text the host holds into what the user reads. present gathers label, unit,
 * flags and status, then takes text variables straight from the values and sends all others
 * through show, which picks the form by type code and applies the scaling. shown_number uses the
 * same path for a number given by the caller, so both print alike. Device texts go through
 * visible_text and display formats through formatted, because neither can be assumed to be well
 * formed.
 */
#include "session/presentation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <stdexcept>

#include "session/language.h"
#include "platform/bstr.h"

namespace qx::session {
namespace {

using host::TypeCode;

// A whole number: integers, unsigned and index values.
std::string whole(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", number);
    return text;
}

// Strips spaces only. A text of nothing but spaces must return early, as there is no first
// position to count from.
std::string trimmed(std::string text) {
    auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Compares the unscaled value and takes the first match. No result means that no entry has the
// value, while an empty text means that the entry has no description; show treats the two
// differently.
std::optional<std::string> entry_text(const kernel::VariableTypeValue& type, double value,
                                      std::string_view language) {
    for (const auto& entry : type.entries)
        if (entry.value && *entry.value == value) return in_language(entry.description.value_or(u""), language);
    return std::nullopt;
}

// Joins the texts of the entries that share a bit with the value: 5 with entries 1, 2 and 4 gives
// the texts of 1 and 4. An entry of value 0 never matches, and bits without an entry leave no
// trace in the text.
std::string bit_texts(const kernel::VariableTypeValue& type, double value, std::string_view language) {
    auto bits = static_cast<long long>(value);
    std::string text;
    for (const auto& entry : type.bit_entries) {
        if (!entry.value || (bits & *entry.value) == 0) continue;
        if (!text.empty()) text += ", ";
        text += in_language(entry.description.value_or(u""), language);
    }
    return text;
}

}  // namespace

std::string Presented::value_with_unit() const {
    if (unit.empty() || !known()) return shown;
    std::string text = shown;
    text += ' ';
    text += unit;
    return text;
}

std::string visible_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto escape = [&](std::string_view bytes) {
        for (char c : bytes) {
            char escaped[8];
            // Without the cast a negative char would be widened and print as FFFFFF1B-like digits
            // instead of two.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            out += escaped;
        }
    };
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F) escape(text.substr(i, 1));
            else out += text[i];
            ++i;
            continue;
        }
        // The lead byte only suggests a length; whether the bytes form a character is decided by
        // utf16 below. A sequence cut off by the end of the text is not decoded at all.
        std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        std::u16string decoded;
        if (i + length <= text.size()) {
            try {
                decoded = utf16(text.substr(i, length));
            } catch (const std::invalid_argument&) {
            }
        }
        if (decoded.empty()) {
            // Only one byte is escaped before trying again at the next, so a valid character right
            // after a broken lead byte is still shown as itself.
            escape(text.substr(i, 1));
            ++i;
            continue;
        }
        // C1 controls take two bytes in UTF-8, so they pass the ASCII test above and show up only
        // once decoded: U+009B becomes \xC2\x9B.
        bool control = decoded.size() == 1 && decoded[0] >= 0x80 && decoded[0] <= 0x9F;
        if (control) escape(text.substr(i, length));
        else out += text.substr(i, length);
        i += length;
    }
    return out;
}

std::string formatted(double number, std::string_view format) {
    // The pattern goes to snprintf with exactly one double, so only a single floating-point
    // conversion may pass; %s, %d or a second conversion would read arguments that are not there.
    // The percent sign is optional, as "7.6f" is accepted too.
    static const std::regex conversion("%?[-+ #0]?[0-9]{0,2}(\\.[0-9]{1,2})?[fFeEgG]");
    std::string pattern(format);
    if (!std::regex_match(pattern, conversion)) pattern = "%G";
    if (pattern.front() != '%') pattern.insert(0, 1, '%');
    char text[128];
    std::snprintf(text, sizeof text, pattern.c_str(), number);
    // A width pads with spaces: 4 in "7.2f" prints as "   4.00" and is returned as "4.00".
    return trimmed(text);
}

std::string date_text(double value) {
    // The year offset is in the lowest byte, then the month, then the day: 855166 is 13 * 65536 +
    // 12 * 256 + 126, so 2026-12-13. A number of 0 gives "1900-00-00".
    auto number = static_cast<long>(value);
    char text[16];
    std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", (number & 0xFF) + 1900, (number >> 8) & 0xFF,
                  (number >> 16) & 0xFF);
    return text;
}

namespace {

constexpr LONG kLocalClass = 12;

bool is_local(const kernel::VariableSnapshot& variable) {
    const auto& flags = variable.class_flags;
    return flags && std::find(flags->begin(), flags->end(), kLocalClass) != flags->end();
}

// The shown number and text of a number as the type has it.
struct Shown {
    double value;
    std::optional<std::string> text;
    std::string shown;
};

// Takes the host's unscaled number; entry and bit lookups use it as it is, while integers and
// floats are shown scaled. A type without a code is treated as a float.
Shown show(const kernel::VariableTypeValue& type, double value, std::string_view language) {
    double scaling = type.scaling.value_or(1);
    Shown s{value * scaling, std::nullopt, ""};
    switch (static_cast<TypeCode>(type.code.value_or(static_cast<LONG>(TypeCode::Float)))) {
        case TypeCode::Ascii:
        case TypeCode::PackedAscii:
            // Scaling has no meaning for texts and dates, so the scaled start value is put back to
            // the raw one.
            s.value = value;
            s.shown = whole(value);
            return s;
        case TypeCode::Date:
            s.value = value;
            s.shown = date_text(value);
            return s;
        case TypeCode::Enumerated:
            s.text = entry_text(type, value, language);
            // An entry without a description falls back to the number; a value of 7 that no entry
            // has reads "undefined (7)".
            s.shown = s.text ? (s.text->empty() ? whole(value) : *s.text) : "undefined (" + whole(value) + ")";
            return s;
        case TypeCode::BitEnumerated:
            s.text = bit_texts(type, value, language);
            s.shown = s.text->empty() ? whole(value) : *s.text;
            return s;
        case TypeCode::Integer:
        case TypeCode::Unsigned:
        case TypeCode::Index:
            s.shown = whole(value * scaling);
            return s;
        case TypeCode::Float:
            s.shown = formatted(value * scaling, type.display_format ? utf8(*type.display_format) : "%G");
            return s;
    }
    // Reached for a code that none of the cases names, since the cast accepts any integer.
    s.shown = whole(value);
    return s;
}

}  // namespace

std::string_view status_text(ValueStatus status) {
    switch (status) {
        case ValueStatus::NotRead:
            return "not read";
        case ValueStatus::Read:
            return "read";
        case ValueStatus::Edited:
            return "edited";
    }
    return "not read";
}

std::string shown_number(const kernel::VariableSnapshot& variable, double number, std::string_view language) {
    return show(variable.type.value_or(kernel::VariableTypeValue{}), number, language).shown;
}

Presented present(const kernel::VariableSnapshot& variable, const Values& values, std::string_view language,
                  bool read_only_here, const std::optional<std::string>& unit) {
    const double value = values.number(variable.name);
    Presented p;
    p.status = values.status(variable.name);
    p.kept_in_host = is_local(variable);
    p.name = variable.name;
    p.label = variable.label && !variable.label->empty() ? in_language(*variable.label, language) : variable.name;
    // A given unit wins even when it is empty, which shows the value without a unit.
    p.unit = unit ? *unit : in_language(variable.unit.value_or(u""), language);
    p.valid = variable.valid.value_or(true);
    // Either source is enough to make it read-only; a variable without handling information counts
    // as writable.
    p.read_only = read_only_here || (variable.handling && variable.handling->write == false);

    const kernel::VariableTypeValue type = variable.type.value_or(kernel::VariableTypeValue{});
    auto code = static_cast<TypeCode>(type.code.value_or(static_cast<LONG>(TypeCode::Float)));
    if (code == TypeCode::Ascii || code == TypeCode::PackedAscii) {
        std::string text = values.text(variable.name);
        // Only the printed form is escaped; value keeps the text exactly as the host holds it.
        p.shown = visible_text(text);
        p.value = std::move(text);
    } else {
        Shown shown = show(type, value, language);
        p.shown = shown.shown;
        p.text = shown.text;
        if (code == TypeCode::Date) p.value = p.shown;
        else p.value = shown.value;
    }
    // Must follow the branches above, which have already filled shown. value and text still carry
    // what the host holds, so callers need known() to tell whether it means anything.
    if (!p.known()) p.shown = "-";
    return p;
}

}  // namespace qx::session
