#include "session/presentation.h"

#include <cmath>
#include <cstdio>
#include <regex>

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

std::string trimmed(std::string text) {
    auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<std::string> entry_text(const kernel::VariableTypeValue& type, double value,
                                      std::string_view language) {
    for (const auto& entry : type.entries)
        if (entry.value && *entry.value == value) return in_language(entry.description.value_or(u""), language);
    return std::nullopt;
}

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
    if (unit.empty()) return shown;
    std::string text = shown;
    text += ' ';
    text += unit;
    return text;
}

std::string formatted(double number, std::string_view format) {
    static const std::regex conversion("%?[-+ #0]?[0-9]{0,2}(\\.[0-9]{1,2})?[fFeEgG]");
    std::string pattern(format);
    if (!std::regex_match(pattern, conversion)) pattern = "%G";
    if (pattern.front() != '%') pattern.insert(0, 1, '%');
    char text[128];
    std::snprintf(text, sizeof text, pattern.c_str(), number);
    return trimmed(text);
}

std::string date_text(double value) {
    auto number = static_cast<long>(value);
    char text[16];
    std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", (number & 0xFF) + 1900, (number >> 8) & 0xFF,
                  (number >> 16) & 0xFF);
    return text;
}

Presented present(const kernel::VariableSnapshot& variable, const Values& values, std::string_view language,
                  bool read_only_here) {
    const double value = values.number(variable.name);
    Presented p;
    p.status = values.status(variable.name);
    p.name = variable.name;
    p.label = variable.label && !variable.label->empty() ? in_language(*variable.label, language) : variable.name;
    p.unit = in_language(variable.unit.value_or(u""), language);
    p.valid = variable.valid.value_or(true);
    p.read_only = read_only_here || (variable.handling && variable.handling->write == false);

    const kernel::VariableTypeValue type = variable.type.value_or(kernel::VariableTypeValue{});
    double scaling = type.scaling.value_or(1);
    switch (static_cast<TypeCode>(type.code.value_or(static_cast<LONG>(TypeCode::Float)))) {
        case TypeCode::Ascii:
        case TypeCode::PackedAscii:
            p.shown = values.text(variable.name);
            p.value = p.shown;
            return p;
        case TypeCode::Date:
            p.shown = date_text(value);
            p.value = value;
            return p;
        case TypeCode::Enumerated:
            p.text = entry_text(type, value, language);
            break;
        case TypeCode::BitEnumerated:
            p.text = bit_texts(type, value, language);
            break;
        case TypeCode::Integer:
        case TypeCode::Unsigned:
        case TypeCode::Index:
            p.shown = whole(value * scaling);
            break;
        case TypeCode::Float:
            p.shown = formatted(value * scaling, type.display_format ? utf8(*type.display_format) : "%G");
            break;
    }
    p.value = value * scaling;
    if (p.text) p.shown = p.text->empty() ? whole(value) : *p.text;
    else if (p.shown.empty()) p.shown = whole(value);
    return p;
}

}  // namespace qx::session
