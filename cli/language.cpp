/*
 * Copies the text kernel::language_text picks into a string of its own.
 */
#include "cli/language.h"

#include "kernel/language.h"

namespace qx::cli {

std::string in_language(std::string_view text, std::string_view language) {
    return std::string(kernel::language_text(text, language));
}

}  // namespace qx::cli
