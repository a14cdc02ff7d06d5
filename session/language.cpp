#include "session/language.h"

#include "kernel/language.h"
#include "platform/bstr.h"

namespace qx::session {

std::string in_language(std::string_view text, std::string_view language) {
    return std::string(kernel::language_text(text, language));
}

std::string in_language(std::u16string_view text, std::string_view language) {
    return utf8(kernel::language_text(text, utf16(language)));
}

}  // namespace qx::session
