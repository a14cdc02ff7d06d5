// Multi-language texts as the user reads them: a text is an optional
// untagged segment (English) followed by segments "|xx|translation".
#pragma once

#include <string>
#include <string_view>

namespace qx::session {

// The languages a user may choose.
inline constexpr std::string_view kLanguages[] = {"en", "de", "fr", "it"};

// The segment of `text` in `language` as kernel::language_text picks it
// (else English, else the first there is), as a string of its own.
std::string in_language(std::string_view text, std::string_view language);
// The same for a host text, whose chosen segment alone is converted to UTF-8.
std::string in_language(std::u16string_view text, std::string_view language);

}  // namespace qx::session
