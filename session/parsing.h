// Text to value, as a user types it for a variable: the text of a text
// variable, a date as YYYY-MM-DD, or a number (in the unit shown, so divided
// by the type's scaling) or the text of one of the enumeration entries it
// offers now, in any of the languages and without regard to case.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "kernel/snapshots.h"

namespace qx::session {

// A text the variable cannot take; the message names the variable.
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ParsedValue {
    std::optional<std::string> text;  // for a text variable
    double number = 0;                // the host's number otherwise
};

// A decimal number with an optional sign; one too small to represent reads
// as the nearest value (zero), one too large is refused.
std::optional<double> decimal(std::string_view text);

// Whether two texts have the same letters, ASCII letters compared without
// regard to case.
bool same_letters(std::string_view a, std::string_view b);

ParsedValue parse_value(const kernel::VariableSnapshot& variable, std::string_view text);

}  // namespace qx::session
