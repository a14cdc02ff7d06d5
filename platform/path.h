#pragma once

#include <string>
#include <string_view>

namespace qx {

// The folder part of a file path, without a trailing separator unless it is
// the root's own ("C:\", "/"). Both separators are accepted.
std::u16string folder_of(std::u16string_view path);

}  // namespace qx
