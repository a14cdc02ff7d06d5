// What the command line gives: usage errors.
#pragma once

#include <stdexcept>

namespace qx::cli {

// A mistake in the command line.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace qx::cli
