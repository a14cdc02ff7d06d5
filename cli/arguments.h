// What the command line gives: usage errors and numbers.
#pragma once

#include <optional>
#include <stdexcept>
#include <string_view>

namespace qx::cli {

// A mistake in the command line.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A decimal number with an optional sign; one too small to represent reads
// as the nearest value (zero), one too large is refused.
std::optional<double> decimal(std::string_view text);

}  // namespace qx::cli
