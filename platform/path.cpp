/*
 * Cuts a path at its last separator; a path without one gives an empty text.
 */
#include "platform/path.h"

namespace qx {

std::u16string folder_of(std::u16string_view path) {
    auto separator = path.find_last_of(u"\\/");
    if (separator == std::u16string_view::npos) return {};
    auto folder = path.substr(0, separator);
    // "C:\a.txt" cuts to "C:", so the separator is kept to give "C:\".
    if (folder.empty() || (folder.size() == 2 && folder[1] == u':')) folder = path.substr(0, separator + 1);
    return std::u16string(folder);
}

}  // namespace qx
