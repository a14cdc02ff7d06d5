#include "session/item_names.h"

#include <algorithm>
#include <numeric>

#include "session/language.h"
#include "session/parsing.h"

namespace qx::session {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Levenshtein distance over one row.
std::size_t distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string_view trimmed(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<std::string> nearest_names(const std::vector<std::string>& names, std::string_view typed,
                                       std::size_t count) {
    const std::size_t furthest = std::max<std::size_t>(2, typed.size() / 3);
    std::vector<std::pair<std::size_t, std::size_t>> near;  // distance, position in names
    for (std::size_t i = 0; i < names.size(); ++i)
        if (std::size_t d = distance(names[i], typed); d <= furthest) near.emplace_back(d, i);
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> nearest;
    for (std::size_t i = 0; i < near.size() && i < count; ++i) nearest.push_back(names[near[i].second]);
    return nearest;
}

std::vector<std::string> variables_labelled(kernel::Host& host, std::string_view label, std::string_view language) {
    label = trimmed(label);
    std::vector<std::string> chosen, any;
    if (label.empty()) return chosen;
    for (const auto& name : host.names(host::ItemKind::Variable)) {
        kernel::VariableSnapshot variable = host.variable(name);
        if (!variable.label) continue;
        if (same_letters(trimmed(in_language(*variable.label, language)), label)) chosen.push_back(name);
        else if (std::any_of(std::begin(kLanguages), std::end(kLanguages), [&](std::string_view other) {
                     return same_letters(trimmed(in_language(*variable.label, other)), label);
                 }))
            any.push_back(name);
    }
    return chosen.empty() ? any : chosen;
}

}  // namespace qx::session
