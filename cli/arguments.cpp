#include "cli/arguments.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace qx::cli {

std::optional<double> decimal(std::string_view text) {
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || end != text.data() + text.size()) return std::nullopt;
    // Out of range: the text has the form of a number, which strtod reads as
    // infinite (too large) or as the nearest small value.
    if (error == std::errc::result_out_of_range) number = std::strtod(std::string(text).c_str(), nullptr);
    else if (error != std::errc()) return std::nullopt;
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace qx::cli
