// The names a user types for the module's items: a registered name, a
// variable's label in its place, and the names nearest to one that is
// neither, for "did you mean ...".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/host.h"

namespace qx::session {

// The names nearest to `typed` by edit distance, letters compared without
// regard to case, at most `count`, nearest first (then in the order given);
// none further away than a third of the typed length, and at least 2.
std::vector<std::string> nearest_names(const std::vector<std::string>& names, std::string_view typed,
                                       std::size_t count = 3);

// The variables whose label is `label` (blanks around it and case aside): in
// `language` when any variable has it there, else in any of the languages.
std::vector<std::string> variables_labelled(kernel::Host& host, std::string_view label, std::string_view language);

}  // namespace qx::session
