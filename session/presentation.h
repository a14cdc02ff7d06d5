// A variable's value as the user reads it, in the user's language: numbers
// in the variable's display format and scaled, enumerations by their entry
// texts, texts and dates as such, with the unit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "kernel/snapshots.h"
#include "session/values.h"

namespace qx::session {

struct Presented {
    std::string name, label;           // the label is the name where the variable has none
    std::variant<double, std::string> value;  // the shown number, a text variable's text, a date as YYYY-MM-DD
    std::optional<std::string> text;   // an enumeration's entry text (bit-enumerations: of the bits set)
    // The value as printed: the entry text ("undefined (N)" for a value no
    // entry describes), the text, the formatted number, or "-" for a value
    // the host never read (known() is false).
    std::string shown;
    std::string unit;
    bool valid = true, read_only = false;
    ValueStatus status = ValueStatus::NotRead;

    bool kept_in_host = false;         // a value only the host holds, known without a read

    // Whether the value shown is one the host knows: read from the device,
    // edited by the user, or held by the host alone.
    bool known() const { return status != ValueStatus::NotRead || kept_in_host; }
    // "shown unit", or "shown" without a unit; "-" for a value not known.
    std::string value_with_unit() const;
};

// The variable's value as `values` hold it now. Read-only when
// `read_only_here` (the menu entry says so) or the variable cannot be
// written. `unit`, when given, replaces the variable's own unit (the unit a
// unit relation names).
Presented present(const kernel::VariableSnapshot& variable, const Values& values, std::string_view language,
                  bool read_only_here = false, const std::optional<std::string>& unit = std::nullopt);

// `number` as the variable shows it: its entry text, formatted in its
// display format and scaled, or as a date; a text variable's number is not
// its text, so it is shown as the number.
std::string shown_number(const kernel::VariableSnapshot& variable, double number, std::string_view language);

// The text for a status, for JSON: "not read", "read", "edited".
std::string_view status_text(ValueStatus status);

// "2026-12-13" from a date's number (day * 65536 + month * 256 + year - 1900).
std::string date_text(double value);

// A text as data, never as terminal control: control characters (C0, DEL
// and the C1 range) and bytes that are not UTF-8 appear as \xNN, each byte
// of them; other characters stay as they are. For every text a terminal or
// a transcript shows.
std::string visible_text(std::string_view text);

// The number as `format` ("7.6f", "%G") prints it, without padding; %G for a
// format that is not one number conversion.
std::string formatted(double number, std::string_view format);

}  // namespace qx::session
