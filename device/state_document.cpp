#include "device/state_document.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

namespace qx::device {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFormatKey = "quorvex_device_state";
constexpr int kFormatVersion = 1;
constexpr const char* kValuesKey = "values";
constexpr const char* kValuesExpected = "an object of item names and values";
constexpr int kDeepest = 64;

StateError wrong(const std::string& key, const std::string& expected, const std::string& found) {
    return StateError(key + ": expected " + expected + ", found " + found);
}

std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// A JSON value in a few plain words, for "found ...".
std::string found(const Json& value) {
    constexpr std::size_t kShown = 40;
    switch (value.type()) {
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            return "the text " + Json(text.size() > kShown ? text.substr(0, kShown) + "..." : text).dump();
        }
        case Json::value_t::null: return "null";
        default: return value.dump();
    }
}

// The whole numbers a field of `size` bytes carries.
std::pair<double, double> wire_range(const hart::VariableShape& shape) {
    const double span = std::ldexp(1.0, 8 * shape.size);
    if (shape.type_code == hart::kInteger) return {-span / 2, span / 2 - 1};
    return {0, span - 1};
}

// What a value of `item` must be, for "expected ...".
std::string expected(const ItemDef& item) {
    const auto size = std::to_string(item.shape.size);
    switch (item.shape.type_code) {
        case hart::kAscii: return "a text of at most " + size + " characters";
        case hart::kPackedAscii: return "a text of at most " + size + " characters from space to underscore";
        case hart::kEnumerated: return "one of the values 0 to " + number_text(item.max);
        case hart::kFloat:
            if (std::isinf(item.min) && std::isinf(item.max)) return "a finite number";
            return "a number from " + number_text(item.min) + " to " + number_text(item.max);
        default: {
            auto [low, high] = wire_range(item.shape);
            return "a whole number from " + number_text(std::max(low, item.min)) + " to " +
                   number_text(std::min(high, item.max));
        }
    }
}

// The text's bytes as the characters U+0000 to U+00FF, in UTF-8.
std::string latin1_to_utf8(const std::string& bytes) {
    std::string text;
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | byte >> 6);
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

// The reverse of latin1_to_utf8 for valid UTF-8; the first character above
// U+00FF, if there is one, in `beyond`.
std::string utf8_to_latin1(const std::string& text, std::uint32_t& beyond) {
    std::string bytes;
    beyond = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t j = 1; j < length && i + j < text.size(); ++j)
            code = code << 6 | (static_cast<unsigned char>(text[i + j]) & 0x3F);
        if (code > 0xFF) {
            beyond = code;
            return bytes;
        }
        bytes += static_cast<char>(code);
        i += length;
    }
    return bytes;
}

// The value of one item of "values", set in `store`.
void take(ParameterStore& store, const ItemDef& item, const Json& value) {
    const std::string key = quoted(kValuesKey) + "." + quoted(item.name);
    if (is_text(item) ? !value.is_string() : !value.is_number()) throw wrong(key, expected(item), found(value));
    hart::FieldValue taken;
    if (is_text(item)) {
        std::uint32_t beyond = 0;
        taken = utf8_to_latin1(value.get_ref<const std::string&>(), beyond);
        if (beyond != 0) {
            char character[16];
            std::snprintf(character, sizeof character, "U+%04X", static_cast<unsigned>(beyond));
            throw wrong(key, expected(item), std::string("the character ") + character);
        }
    } else {
        taken = value.get<double>();
    }
    try {
        store.set(item.name, std::move(taken));
    } catch (const std::invalid_argument&) {
        throw wrong(key, expected(item), found(value));
    }
}

// Where a byte offset of the text lies, as "line L, column C".
std::string line_and_column(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

StateDocument StateDocument::parse(std::string_view text) {
    const std::string object_expected =
        std::string("a JSON object {") + quoted(kFormatKey) + ": 1, " + quoted(kValuesKey) + ": {...}}";
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw StateError("the file is empty: expected " + object_expected);
    // Nesting is bounded: writing a document back recurses once a level.
    auto bounded = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kDeepest) throw StateError("nested deeper than " + std::to_string(kDeepest) + " levels");
        return true;
    };
    Json document;
    try {
        document = Json::parse(text, bounded);
    } catch (const Json::parse_error& e) {
        // The parser's position counts the character it stopped at, or the
        // end of the text, from 1.
        const std::size_t at = e.byte == 0 ? 0 : e.byte - 1;
        throw StateError(std::string("not JSON: ") + (at >= text.size() ? "cut short" : "a syntax error") + " at " +
                         line_and_column(text, at));
    } catch (const Json::out_of_range&) {
        throw StateError("not JSON this program reads: a number too large for any value");
    }
    if (!document.is_object()) throw StateError("expected " + object_expected + ", found " + found(document));
    auto format = document.find(kFormatKey);
    if (format == document.end()) throw StateError(quoted(kFormatKey) + " is missing (expected 1)");
    if (*format != kFormatVersion) throw wrong(quoted(kFormatKey), "1", found(*format));
    auto values = document.find(kValuesKey);
    if (values == document.end())
        throw StateError(quoted(kValuesKey) + " is missing (expected " + kValuesExpected + ")");
    if (!values->is_object()) throw wrong(quoted(kValuesKey), kValuesExpected, found(*values));

    StateDocument state;
    for (const auto& [name, value] : values->items()) {
        const ItemDef* item = ParameterStore::item(name);
        if (!item) throw StateError(quoted(kValuesKey) + ": the meter has no item " + Json(name).dump());
        take(state.store, *item, value);
    }
    document.erase(kFormatKey);
    document.erase(kValuesKey);
    state.others = document.dump();
    return state;
}

StateDocument StateDocument::read(const std::filesystem::path& file) {
    auto unreadable = [&] { return StateError("cannot read the state file " + file.string() + ": " + std::strerror(errno)); };
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw unreadable();
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            StateError error = unreadable();
            ::close(fd);
            throw error;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    try {
        return parse(text);
    } catch (const StateError& e) {
        throw StateError("state file " + file.string() + ": " + e.what());
    }
}

std::string StateDocument::text() const {
    Json values = Json::object();
    for (const ItemDef* item : ParameterStore::items()) {
        const hart::FieldValue& value = store.get(item->name);
        if (const auto* text = std::get_if<std::string>(&value)) {
            values[item->name] = latin1_to_utf8(*text);
        } else {
            const double number = std::get<double>(value);
            if (!std::isfinite(number))
                throw StateError(std::string(item->name) + ": " + number_text(number) + " cannot be saved");
            values[item->name] = number;
        }
    }
    Json document = {{kFormatKey, kFormatVersion}, {kValuesKey, std::move(values)}};
    Json kept = Json::parse(others);
    for (auto& [key, value] : kept.items()) document[key] = std::move(value);
    return document.dump(2) + "\n";
}

}  // namespace qx::device
