// Texts joined by appending, which GCC 12 at -O3 does not misread as
// overlapping copies (it does for "literal" + std::string).
#pragma once

#include <string>

namespace qx::cli {

template <class... Parts>
std::string concat(const Parts&... parts) {
    std::string text;
    (text += ... += parts);
    return text;
}

}  // namespace qx::cli
