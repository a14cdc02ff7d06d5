/*
 * Turns a status value into words: an entry that shares a bit with the value gives its text,
 * low-byte bits that no entry covers are named by their mask, and device_status_line joins the
 * texts into one line.
 */
#include "session/device_status.h"

#include <cstdio>

#include "session/language.h"

namespace qx::session {

std::vector<std::string> set_bit_texts(const kernel::VariableSnapshot& variable, double value,
                                       std::string_view language) {
    auto bits = static_cast<long>(value);
    std::vector<std::string> texts;
    long described = 0;
    if (variable.type)
        for (const auto& entry : variable.type->bit_entries) {
            if (!entry.value || (bits & *entry.value) == 0) continue;
            described |= *entry.value;
            texts.push_back(in_language(entry.description.value_or(u""), language));
        }
    // Runs after the entries, when described is complete: 0x41 with an entry just for 0x40 gives
    // that entry's text, then "bit 0x01".
    for (long bit = 1; bit <= 0x80; bit <<= 1)
        if ((bits & bit) != 0 && (described & bit) == 0) {
            char text[16];
            std::snprintf(text, sizeof text, "bit 0x%02lX", bit);
            texts.emplace_back(text);
        }
    return texts;
}

std::string device_status_line(const kernel::VariableSnapshot& device_status, double value,
                               std::string_view language) {
    std::string line;
    for (const auto& text : set_bit_texts(device_status, value, language)) {
        line += line.empty() ? "device status: " : ", ";
        line += text;
    }
    return line;
}

}  // namespace qx::session
