// The JSON forms of the host's snapshots, key for key as `quorvex dump`
// documents them: every key present, null for what the module never set.
#pragma once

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
//         json.value(to_json(item));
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

private:
    void line(std::size_t depth);
    void quoted(std::string_view text);
    template <class Integer>
    void whole(Integer number);

    std::string& out_;
    int indent_;
    std::vector<char> empty_;  // per object or array under way: nothing in it yet (a char, not a bit, each)
};

// The text of `document`, written whole by a JsonWriter.
std::string json_text(const Json& document, int indent = -1);

// A number as JSON: whole numbers without a fraction.
Json number(double value);

Json to_json(const kernel::VariableSnapshot& variable);
Json to_json(const kernel::CommandSnapshot& command);
Json to_json(const kernel::MenuSnapshot& menu);
Json to_json(const kernel::MethodSnapshot& method);
Json to_json(const kernel::ArraySnapshot& array);
Json to_json(const kernel::CollectionSnapshot& collection);
Json to_json(const kernel::RefreshRelationSnapshot& relation);
Json to_json(const kernel::UnitRelationSnapshot& relation);

}  // namespace qx::cli
