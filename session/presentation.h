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
    std::variant<double, std::string> value;  // the shown number, or a text variable's text
    std::optional<std::string> text;   // an enumeration's entry text (bit-enumerations: of the bits set)
    std::string shown;                 // the value as printed: the entry text, the text or the formatted number
    std::string unit;
    bool valid = true, read_only = false;
    ValueStatus status = ValueStatus::NotRead;

    // "shown unit", or "shown" without a unit.
    std::string value_with_unit() const;
};

// The variable's value as `values` hold it now. Read-only when
// `read_only_here` (the menu entry says so) or the variable cannot be
// written.
Presented present(const kernel::VariableSnapshot& variable, const Values& values, std::string_view language,
                  bool read_only_here = false);

// "2026-12-13" from a date's number (day * 65536 + month * 256 + year - 1900).
std::string date_text(double value);

// The number as `format` ("7.6f", "%G") prints it, without padding; %G for a
// format that is not one number conversion.
std::string formatted(double number, std::string_view format);

}  // namespace qx::session
