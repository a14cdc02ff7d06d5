// JSON text as the library writes it, and the JSON forms of the host's
// snapshots, key for key as `quorvex dump` documents them: every key present,
// null for what the module never set.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/snapshots.h"

namespace qx::cli {

using Json = nlohmann::ordered_json;

// Writes JSON to `out` byte for byte as the library's dump(indent) writes
// it (compact for a negative indent), with texts escaped a run of plain
// characters at a time rather than character by character. A document can
// be written whole (value) or piece by piece, so that its parts need not all
// be held at once:
//
//     JsonWriter json(out, 2);
//     json.open('{');
//     json.member("items");
//     json.open('[');
//     for (const auto& item : items) {
//         json.element();
//         write(json, item);
//     }
//     json.close(']');
//     json.close('}');
class JsonWriter {
public:
    JsonWriter(std::string& out, int indent);

    // Begins an object ('{') or an array ('[').
    void open(char bracket);
    // Begins the next member of the object under way, with its key; its value follows.
    void member(std::string_view key);
    // Begins the next element of the array under way.
    void element();
    // Ends the object ('}') or array (']') under way.
    void close(char bracket);
    void value(const Json& json);

    // Single values.
    void text(std::string_view text);  // quoted and escaped
    void text(std::u16string_view text);  // the same, in UTF-8
    void boolean(bool value);
    void null();
    template <class Integer>
    void whole(Integer number) {
        char digits[24];
        out_.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    }
    void number(double value);  // as number(value) below would hold it

private:
    void line(std::size_t depth);

    std::string& out_;
    std::string utf8_;  // a UTF-16 text being written, converted
    int indent_;
    std::vector<char> empty_;  // per object or array under way: nothing in it yet (a char, not a bit, each)
};

// The text of `document`, written whole by a JsonWriter.
std::string json_text(const Json& document, int indent = -1);

// A number as JSON: whole numbers without a fraction.
Json number(double value);

// Each snapshot as one JSON object, written straight from its fields.
void write(JsonWriter& json, const kernel::VariableSnapshot& variable);
void write(JsonWriter& json, const kernel::CommandSnapshot& command);
void write(JsonWriter& json, const kernel::MenuSnapshot& menu);
void write(JsonWriter& json, const kernel::MethodSnapshot& method);
void write(JsonWriter& json, const kernel::ArraySnapshot& array);
void write(JsonWriter& json, const kernel::CollectionSnapshot& collection);
void write(JsonWriter& json, const kernel::RefreshRelationSnapshot& relation);
void write(JsonWriter& json, const kernel::UnitRelationSnapshot& relation);

}  // namespace qx::cli
