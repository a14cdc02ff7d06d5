// Multi-language texts: an optional untagged default segment, then segments
// "|xx|translation" with a two-letter language code. The same picking rule
// serves the host's UTF-16 texts and the tool's UTF-8 ones.
#pragma once

#include <optional>
#include <string_view>

namespace qx::kernel {

namespace detail {

template <class Char>
std::basic_string_view<Char> language_text(std::basic_string_view<Char> text, std::basic_string_view<Char> language) {
    using View = std::basic_string_view<Char>;
    auto is_letter = [](Char c) { return c >= Char('a') && c <= Char('z'); };
    auto is_tag = [&](std::size_t at) {
        return at + 4 <= text.size() && text[at] == Char('|') && is_letter(text[at + 1]) &&
               is_letter(text[at + 2]) && text[at + 3] == Char('|');
    };
    auto next_tag = [&](std::size_t from) {
        while (from < text.size() && !is_tag(from)) ++from;
        return from;
    };
    constexpr Char kEnglish[] = {Char('e'), Char('n')};
    std::size_t end = next_tag(0);
    View untagged = text.substr(0, end);
    std::optional<View> english, first;
    while (end < text.size()) {
        View code = text.substr(end + 1, 2);
        std::size_t begin = end + 4;
        end = next_tag(begin);
        View segment = text.substr(begin, end - begin);
        if (code == language) return segment;
        if (!english && code == View(kEnglish, 2)) english = segment;
        if (!first) first = segment;
    }
    if (english) return *english;
    if (!untagged.empty()) return untagged;
    return first.value_or(View());
}

}  // namespace detail

// The segment of `text` in `language` ("en", "de", ...); where it has none,
// the English one ("|en|", else the untagged segment); where that is missing
// too, the first segment there is. A text without tags is returned whole.
inline std::u16string_view language_text(std::u16string_view text, std::u16string_view language) {
    return detail::language_text(text, language);
}
inline std::string_view language_text(std::string_view text, std::string_view language) {
    return detail::language_text(text, language);
}

}  // namespace qx::kernel
