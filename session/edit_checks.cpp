/*
 * Decides whether a value may be given to a variable and words the reason when it may not. Each
 * rule is a function that returns a reason or nothing, and the table kEditRules fixes their order.
 * check walks the table and throws EditRefused at the first reason, so later rules can count on
 * earlier ones having passed. check_edit applies the whole table, while check_value leaves out the
 * two rules about the variable's present state. allowed_values and offered_entries word the same
 * limits and choices as hints, from the same snapshot.
 */
#include "session/edit_checks.h"

#include <cfloat>
#include <cmath>

#include "host/variables.h"
#include "session/language.h"
#include "session/presentation.h"
#include "session/transcript.h"

namespace qx::session {
namespace {

using host::TypeCode;
using Refusal = std::optional<std::string>;

// A variable without a type, or a type without a code, gets code 0 here instead of failing.
TypeCode code_of(const kernel::VariableSnapshot& variable) {
    return static_cast<TypeCode>(variable.type ? variable.type->code.value_or(0) : 0);
}
bool is_text(TypeCode code) { return code == TypeCode::Ascii || code == TypeCode::PackedAscii; }
bool is_number(TypeCode code) {
    return code == TypeCode::Float || code == TypeCode::Integer || code == TypeCode::Unsigned;
}

// The value as the user reads it: scaled, with the unit.
std::string shown(const kernel::VariableSnapshot& variable, double number, const EditContext& context) {
    // Values and limits are kept and compared unscaled; scaling is applied just for the wording.
    // With scaling 0.1, a stored 50 reads as 5.
    double scaling = variable.type ? variable.type->scaling.value_or(1) : 1;
    std::string text = number_text(number * scaling);
    // A unit in the context wins over the variable's own, even when it is empty.
    std::string unit = context.unit ? *context.unit : in_language(variable.unit.value_or(u""), context.language);
    // A unit of a single blank counts as no unit, so the number stands alone.
    if (!unit.empty() && unit != " ") {
        text += ' ';
        text += unit;
    }
    return text;
}

// The text passes through visible_text because control_character quotes texts that do hold control
// characters.
std::string quoted(std::string_view text) {
    std::string out = "'";
    out += visible_text(text);
    out += "'";
    return out;
}

// -------------------------------------------------------------- the rules

Refusal not_writable(const kernel::VariableSnapshot& variable, const ParsedValue&, const EditContext& context) {
    // Refuses on an explicit false alone: when the handling is not known, the edit passes this
    // rule.
    if (!variable.handling || variable.handling->write != false) return std::nullopt;
    std::string reason = "not writable now";
    if (context.access_locked) {
        reason += "; the device is locked: enter the access code first (write ";
        reason += kAccessCodeVariable;
        reason += "=CODE)";
    }
    return reason;
}

// As with handling, an unknown validity does not refuse; it takes an explicit false.
Refusal not_valid(const kernel::VariableSnapshot& variable, const ParsedValue&, const EditContext&) {
    if (variable.valid != false) return std::nullopt;
    return "not valid now";
}

// Whole numbers in the bytes of an integer type; floats in single precision.
Refusal outside_type(const kernel::VariableSnapshot& variable, const ParsedValue& value, const EditContext&) {
    TypeCode code = code_of(variable);
    if (is_text(code) || code == TypeCode::Date) return std::nullopt;
    double number = value.number;
    if (code == TypeCode::Float) {
        // NaN and infinities are refused here, before the limits rule compares the number. Loss of
        // precision is no reason to refuse: 0.1 passes although a float only approximates it.
        if (std::isfinite(number) && std::fabs(number) <= FLT_MAX) return std::nullopt;
        return number_text(number) + " does not fit a float";
    }
    int bytes = variable.type->size.value_or(1);
    bool is_signed = code == TypeCode::Integer;
    // One bit goes to the sign of a signed type. Two signed bytes give top 32768 and the range
    // -32768 to 32767; one unsigned byte gives top 256 and 0 to 255.
    double top = std::ldexp(1.0, 8 * bytes - (is_signed ? 1 : 0));
    double low = is_signed ? -top : 0, high = top - 1;
    if (number == std::floor(number) && number >= low && number <= high) return std::nullopt;
    return number_text(number) + " is no whole number from " + number_text(low) + " to " + number_text(high) +
           " (" + (is_signed ? "signed" : "unsigned") + ", " + std::to_string(bytes) +
           (bytes == 1 ? " byte)" : " bytes)");
}

// "0 to 100 s": the unit once, after the range; none without limits.
std::optional<std::string> range(const kernel::VariableSnapshot& variable, const EditContext& context) {
    if (!is_number(code_of(variable))) return std::nullopt;
    const auto& type = *variable.type;
    // The limits are scaled like the value: 0 and 1000 with scaling 0.1 and unit s read "0 to 100
    // s".
    if (type.min && type.max)
        return number_text(*type.min * type.scaling.value_or(1)) + " to " + shown(variable, *type.max, context);
    if (type.min) return "the range from " + shown(variable, *type.min, context);
    if (type.max) return "the range up to " + shown(variable, *type.max, context);
    return std::nullopt;
}

Refusal outside_limits(const kernel::VariableSnapshot& variable, const ParsedValue& value,
                       const EditContext& context) {
    if (!is_number(code_of(variable))) return std::nullopt;
    const auto& type = *variable.type;
    // Both limits are inclusive, and a missing one does not bound its side. NaN would compare
    // false on both sides, which is why the type rule has to come earlier.
    bool below = type.min && value.number < *type.min, above = type.max && value.number > *type.max;
    if (!below && !above) return std::nullopt;
    // range has a value here: the type is a number and at least one limit is set, or neither below
    // nor above could be true.
    return shown(variable, value.number, context) + " is outside " + *range(variable, context);
}

// Covers the types whose values come from a list. Other types, and an index type without a list,
// pass.
Refusal not_offered(const kernel::VariableSnapshot& variable, const ParsedValue& value, const EditContext& context) {
    TypeCode code = code_of(variable);
    const auto& type = variable.type.value_or(kernel::VariableTypeValue{});
    auto as_whole = static_cast<long long>(value.number);
    // The cast drops a fraction, so 1.5 becomes 1 and no longer equals the value; without this
    // test it would match entry 1.
    bool whole = value.number == static_cast<double>(as_whole);
    if (code == TypeCode::Enumerated) {
        for (const auto& entry : type.entries)
            if (entry.value && whole && *entry.value == as_whole) return std::nullopt;
    } else if (code == TypeCode::BitEnumerated) {
        long long offered = 0;
        for (const auto& entry : type.bit_entries) offered |= entry.value.value_or(0);
        // Any combination of offered bits passes, including 0. With entries 0x01 and 0x04 offered
        // is 0x05: 0x05 passes, while 0x06 leaves 0x02 over and is refused.
        if (whole && as_whole >= 0 && (as_whole & ~offered) == 0) return std::nullopt;
    } else if (code == TypeCode::Index && type.index_values) {
        for (double index : *type.index_values)
            if (index == value.number) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return number_text(value.number) + " is not offered now; offered: " + offered_entries(variable, context.language);
}

// A text is data: a control character in it would act on the terminal that
// shows it. C0, DEL and, in UTF-8, the C1 range.
std::optional<std::string> first_control(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) return std::string(text.substr(i, 1));
        // The C1 controls are the byte pairs C2 80 to C2 9F. The lead byte must be checked too,
        // since 0x85 also ends ordinary letters such as C3 85.
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return std::string(text.substr(i, 2));
    }
    return std::nullopt;
}

// Looks at the text whatever the variable's type is, and comes before the text rule, so a control
// character is reported as such.
Refusal control_character(const kernel::VariableSnapshot&, const ParsedValue& value, const EditContext&) {
    if (!value.text) return std::nullopt;
    auto control = first_control(*value.text);
    if (!control) return std::nullopt;
    return quoted(*value.text) + " holds the control character " + visible_text(*control);
}

// Packed ASCII carries the characters from blank to underscore; lower-case
// letters go as upper case. ASCII carries the printable characters.
bool carried(char c, TypeCode code) {
    auto byte = static_cast<unsigned char>(c);
    if (code == TypeCode::PackedAscii) return (byte >= 0x20 && byte <= 0x5F) || (byte >= 'a' && byte <= 'z');
    return byte >= 0x20 && byte <= 0x7E;
}

Refusal bad_text(const kernel::VariableSnapshot& variable, const ParsedValue& value, const EditContext&) {
    TypeCode code = code_of(variable);
    if (!is_text(code) || !value.text) return std::nullopt;
    const std::string& text = *value.text;
    auto size = static_cast<std::size_t>(variable.type->size.value_or(0));
    // The size is an upper bound: with size 8, eight characters pass and nine do not, and shorter
    // texts pass. Without a size just the empty text fits.
    if (text.size() > size)
        return quoted(text) + " has " + std::to_string(text.size()) + " characters, at most " + std::to_string(size);
    for (char c : text)
        if (!carried(c, code))
            return quoted(std::string(1, c)) + " is no " +
                   (code == TypeCode::PackedAscii ? "packed-ASCII character (blank to '_', letters, digits)"
                                                  : "printable ASCII character");
    return std::nullopt;
}

// 2000 and 2024 are leap years, 1900 is not.
bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

Refusal not_a_date(const kernel::VariableSnapshot& variable, const ParsedValue& value, const EditContext&) {
    if (code_of(variable) != TypeCode::Date) return std::nullopt;
    auto number = static_cast<long>(value.number);
    // A date packs day, month and year minus 1900 into one byte each, from the high byte down:
    // 0x1D027C is 29 February 2024, as 0x7C is 124.
    int day = static_cast<int>((number >> 16) & 0xFF), month = static_cast<int>((number >> 8) & 0xFF),
        year = static_cast<int>(number & 0xFF) + 1900;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The bound of 24 bits is needed because the masks above drop higher bits unnoticed. The month
    // is tested before it indexes kDays; otherwise month 0 or 13 would read outside the array.
    bool real = number >= 0 && number < (1L << 24) && month >= 1 && month <= 12 && day >= 1 &&
                day <= kDays[month - 1] + (month == 2 && leap(year) ? 1 : 0);
    if (real) return std::nullopt;
    return date_text(value.number) + " is no calendar date";
}

}  // namespace

// The order decides which reason the user sees when several rules refuse.
const EditRule kEditRules[8] = {
    {"handling", not_writable},   {"validity", not_valid},
    {"type", outside_type},       {"limits", outside_limits},
    {"enumeration", not_offered}, {"control characters", control_character},
    {"text", bad_text},           {"date", not_a_date},
};

namespace {

void check(const kernel::VariableSnapshot& variable, const ParsedValue& value, const EditContext& context,
           bool with_access) {
    for (const EditRule& rule : kEditRules) {
        // The rules on present state are recognised by their function, so a new rule of that kind
        // has to be named here as well, or check_value would apply it.
        if (!with_access && (rule.refusal == not_writable || rule.refusal == not_valid)) continue;
        if (Refusal reason = rule.refusal(variable, value, context))
            throw EditRefused(variable.name + ": " + rule.name + ": " + *reason);
    }
}

}  // namespace

void check_edit(const kernel::VariableSnapshot& variable, const ParsedValue& value, const EditContext& context) {
    check(variable, value, context, true);
}

// Judges the value alone, for a variable that may be locked or invalid at the moment.
void check_value(const kernel::VariableSnapshot& variable, const ParsedValue& value, const EditContext& context) {
    check(variable, value, context, false);
}

std::string allowed_values(const kernel::VariableSnapshot& variable, const EditContext& context) {
    TypeCode code = code_of(variable);
    // These types are described by their choices and never reach the limits; an empty list gives
    // an empty hint.
    if (code == TypeCode::Enumerated || code == TypeCode::BitEnumerated || code == TypeCode::Index) {
        std::string offered = offered_entries(variable, context.language);
        return offered.empty() ? "" : "choices: " + offered;
    }
    if (auto limits = range(variable, context)) return "limits: " + *limits;
    if (is_text(code)) return "at most " + std::to_string(variable.type->size.value_or(0)) + " characters";
    return "";
}

std::string offered_entries(const kernel::VariableSnapshot& variable, std::string_view language) {
    std::string list;
    // Builds "0 Off, 1 On"; an entry without a description shows its number alone, as index values
    // do.
    auto add = [&](long long value, const std::string& text) {
        if (!list.empty()) list += ", ";
        list += std::to_string(value);
        if (!text.empty()) {
            list += ' ';
            list += text;
        }
    };
    auto described = [&](const auto& description) { return in_language(description.value_or(u""), language); };
    if (!variable.type) return list;
    for (const auto& entry : variable.type->entries)
        if (entry.value) add(*entry.value, described(entry.description));
    for (const auto& entry : variable.type->bit_entries)
        if (entry.value) add(*entry.value, described(entry.description));
    if (variable.type->index_values)
        for (double index : *variable.type->index_values) add(static_cast<long long>(index), "");
    return list;
}

}  // namespace qx::session
