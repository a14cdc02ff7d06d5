#include "cli/language.h"

#include <optional>
#include <vector>

namespace qx::cli {
namespace {

struct Segment {
    std::string_view language;  // empty for the untagged segment
    std::string_view text;
};

// Whether a tag "|xx|" begins at `at`.
bool tag_at(std::string_view text, std::size_t at) {
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    return at + 4 <= text.size() && text[at] == '|' && lower(text[at + 1]) && lower(text[at + 2]) &&
           text[at + 3] == '|';
}

// The segments in the order written; an empty untagged segment is no segment.
std::vector<Segment> segments(std::string_view text) {
    std::vector<Segment> result;
    Segment current;
    std::size_t start = 0, at = 0;
    auto close = [&](std::size_t end) {
        current.text = text.substr(start, end - start);
        if (!current.language.empty() || !current.text.empty()) result.push_back(current);
    };
    while (at < text.size()) {
        if (!tag_at(text, at)) {
            ++at;
            continue;
        }
        close(at);
        current.language = text.substr(at + 1, 2);
        at += 4;
        start = at;
    }
    close(text.size());
    return result;
}

}  // namespace

std::string in_language(std::string_view text, std::string_view language) {
    auto all = segments(text);
    auto find = [&](std::string_view wanted) -> std::optional<std::string_view> {
        for (const auto& segment : all)
            if (segment.language == wanted) return segment.text;
        return std::nullopt;
    };
    if (auto chosen = find(language)) return std::string(*chosen);
    if (auto english = find("en")) return std::string(*english);
    if (auto untagged = find("")) return std::string(*untagged);
    return all.empty() ? std::string() : std::string(all.front().text);
}

}  // namespace qx::cli
