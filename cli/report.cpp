#include "cli/report.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace qx::cli {

using namespace kernel;

JsonWriter::JsonWriter(std::string& out, int indent) : out_(out), indent_(indent) {}

void JsonWriter::open(char bracket) {
    out_ += bracket;
    empty_.push_back(1);
}

void JsonWriter::member(std::string_view key) {
    element();
    quoted(key);
    out_ += indent_ < 0 ? ":" : ": ";
}

void JsonWriter::element() {
    if (!empty_.back()) out_ += ',';
    empty_.back() = 0;
    line(empty_.size());
}

void JsonWriter::close(char bracket) {
    bool empty = empty_.back();
    empty_.pop_back();
    if (!empty) line(empty_.size());
    out_ += bracket;
}

void JsonWriter::value(const Json& json) {
    switch (json.type()) {
        case Json::value_t::object:
            open('{');
            for (const auto& [key, member_value] : json.get_ref<const Json::object_t&>()) {
                member(key);
                value(member_value);
            }
            close('}');
            break;
        case Json::value_t::array:
            open('[');
            for (const auto& element_value : json.get_ref<const Json::array_t&>()) {
                element();
                value(element_value);
            }
            close(']');
            break;
        case Json::value_t::string: quoted(json.get_ref<const std::string&>()); break;
        case Json::value_t::boolean: out_ += json.get<bool>() ? "true" : "false"; break;
        case Json::value_t::null: out_ += "null"; break;
        case Json::value_t::number_integer: whole(json.get<std::int64_t>()); break;
        case Json::value_t::number_unsigned: whole(json.get<std::uint64_t>()); break;
        default: out_ += json.dump();  // fractions, in the library's own shortest notation
    }
}

void JsonWriter::line(std::size_t depth) {
    if (indent_ < 0) return;
    out_ += '\n';
    out_.append(depth * static_cast<std::size_t>(indent_), ' ');
}

template <class Integer>
void JsonWriter::whole(Integer number) {
    char digits[24];
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

namespace {

// Whether none of the eight bytes at `at` needs escaping: no byte below
// 0x20, no quote and no backslash (bytewise tests on one word).
bool plain_block(const char* at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    auto has_below = [&](std::uint64_t w, std::uint64_t n) { return (w - kOnes * n) & ~w & kHighs; };
    return !(has_below(word, 0x20) | has_below(word ^ (kOnes * '"'), 1) | has_below(word ^ (kOnes * '\\'), 1));
}

}  // namespace

// Quotes, backslashes and control characters escaped, all else as it is;
// plain text is passed over eight bytes at a time.
void JsonWriter::quoted(std::string_view text) {
    out_ += '"';
    std::size_t plain = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        while (text.size() - at >= 8 && plain_block(text.data() + at)) at += 8;
        if (at == text.size()) break;
        auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
        out_.append(text.substr(plain, at - plain));
        plain = at + 1;
        switch (byte) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\b': out_ += "\\b"; break;
            case '\f': out_ += "\\f"; break;
            case '\n': out_ += "\\n"; break;
            case '\r': out_ += "\\r"; break;
            case '\t': out_ += "\\t"; break;
            default: {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                out_ += escaped;
            }
        }
    }
    out_.append(text.substr(plain));
    out_ += '"';
}

namespace {

Json optional(const std::optional<double>& value) { return value ? number(*value) : Json(); }

template <class T>
Json optional(const std::optional<T>& value) {
    return value ? Json(*value) : Json();
}

template <class T, class Convert>
Json list(const std::vector<T>& items, Convert convert) {
    Json result = Json::array();
    result.get_ref<Json::array_t&>().reserve(items.size());
    for (const auto& item : items) result.push_back(convert(item));
    return result;
}

template <class T, class Convert>
Json optional_list(const std::optional<std::vector<T>>& items, Convert convert) {
    return items ? list(*items, convert) : Json();
}

void add_fields(Json::object_t&) {}

template <class Value, class... Rest>
void add_fields(Json::object_t& fields, const char* key, Value&& value, Rest&&... rest) {
    fields.emplace_back(key, Json(std::forward<Value>(value)));
    add_fields(fields, std::forward<Rest>(rest)...);
}

// An object from its keys and values, in this order: object("a", 1, "b", x).
// Its room is reserved first, so that no key added copies the values added
// before it.
template <class... KeysAndValues>
Json object(KeysAndValues&&... keys_and_values) {
    static_assert(sizeof...(keys_and_values) % 2 == 0, "a value for every key");
    Json result = Json::object();
    auto& fields = result.get_ref<Json::object_t&>();
    fields.reserve(sizeof...(keys_and_values) / 2);
    add_fields(fields, std::forward<KeysAndValues>(keys_and_values)...);
    return result;
}

const auto as_is = [](const auto& value) { return Json(value); };
const auto as_number = [](double value) { return number(value); };

Json name_of(const MaybeRef& ref) { return ref ? Json(ref->name) : Json(); }
Json kind_of(const MaybeRef& ref) { return ref ? Json(ref->kind) : Json(); }

Json field(const DataField& f) {
    return object("kind", optional(f.kind), "constant", optional(f.constant), "ref", optional(f.ref), "mask",
                  optional(f.mask), "info", optional(f.info), "index", optional(f.index));
}

Json type(const VariableTypeValue& t) {
    auto entry = [](const EnumEntryValue& e) {
        return object("value", optional(e.value), "description", optional(e.description), "help", optional(e.help));
    };
    auto output_class = [](const OutputClassValue& c) {
        return object("kind", optional(c.kind), "flags", Json::array({optional(c.flags[0]), optional(c.flags[1])}));
    };
    auto bit_entry = [&](const BitEnumEntryValue& e) {
        return object("value", optional(e.value),
                      "description", optional(e.description),
                      "help", optional(e.help),
                      "status_classes", optional_list(e.status_classes, as_is),
                      "output_classes", optional_list(e.output_classes, output_class));
    };
    return object("code", optional(t.code),
                  "size", optional(t.size),
                  "display_format", optional(t.display_format),
                  "edit_format", optional(t.edit_format),
                  "min", optional(t.min),
                  "max", optional(t.max),
                  "scaling", optional(t.scaling),
                  "arithmetic_flags", optional(t.arithmetic_flags),
                  "max_enum", optional(t.max_enum),
                  "max_bit", optional(t.max_bit),
                  "entries", list(t.entries, entry),
                  "bit_entries", list(t.bit_entries, bit_entry),
                  "indexed_array", optional(t.indexed_array),
                  "index_values", optional_list(t.index_values, as_number));
}

Json diagnostics(const std::vector<std::string>& lines) { return list(lines, as_is); }

}  // namespace

Json number(double value) {
    double whole = std::trunc(value);
    if (whole == value && std::fabs(whole) < 9e15) return static_cast<std::int64_t>(whole);
    return value;
}

Json to_json(const VariableSnapshot& v) {
    const auto& a = v.actions;
    return object("name", v.name,
                  "valid", optional(v.valid),
                  "label", optional(v.label),
                  "help", optional(v.help),
                  "unit", optional(v.unit),
                  "class_flags", optional_list(v.class_flags, as_is),
                  "handling",
                  v.handling ? object("read", optional(v.handling->read), "write", optional(v.handling->write)) : Json(),
                  "type", v.type ? type(*v.type) : Json(),
                  "actions",
                  object("pre_edit", optional_list(a.pre_edit, as_is),
                         "post_edit", optional_list(a.post_edit, as_is),
                         "post_read", optional_list(a.post_read, as_is),
                         "pre_write", optional_list(a.pre_write, as_is),
                         "post_write", optional_list(a.post_write, as_is)),
                  "diagnostics", diagnostics(v.diagnostics));
}

Json to_json(const CommandSnapshot& c) {
    auto transaction = [](const TransactionValue& t) {
        return object("number", optional(t.number), "request", list(t.request, field), "reply", list(t.reply, field));
    };
    auto response_code = [](const ResponseCodeValue& r) {
        return object("value", optional(r.value),
                      "type", optional(r.type),
                      "description", optional(r.description),
                      "help", optional(r.help));
    };
    return object("name", c.name,
                  "number", optional(c.number),
                  "operation", optional(c.operation),
                  "transactions", list(c.transactions, transaction),
                  "response_codes", list(c.response_codes, response_code),
                  "diagnostics", diagnostics(c.diagnostics));
}

Json to_json(const MenuSnapshot& m) {
    auto entry = [](const MenuEntryValue& e) {
        return object("ref", name_of(e.ref), "kind", kind_of(e.ref), "qualifiers", list(e.qualifiers, as_is));
    };
    return object("name", m.name,
                  "label", optional(m.label),
                  "entries", list(m.entries, entry),
                  "diagnostics", diagnostics(m.diagnostics));
}

Json to_json(const MethodSnapshot& m) {
    return object("name", m.name,
                  "label", optional(m.label),
                  "help", optional(m.help),
                  "class_flags", optional_list(m.class_flags, as_is),
                  "valid", optional(m.valid),
                  "diagnostics", diagnostics(m.diagnostics));
}

Json to_json(const ArraySnapshot& a) {
    auto element = [](const ArrayElementValue& e) {
        return object("index", optional(e.index),
                      "ref", name_of(e.ref),
                      "kind", kind_of(e.ref),
                      "description", optional(e.description),
                      "help", optional(e.help));
    };
    return object("name", a.name,
                  "label", optional(a.label),
                  "elements", list(a.elements, element),
                  "diagnostics", diagnostics(a.diagnostics));
}

Json to_json(const CollectionSnapshot& c) {
    auto member = [](const CollectionMemberValue& m) {
        return object("name", optional(m.name),
                      "ref", name_of(m.ref),
                      "kind", kind_of(m.ref),
                      "description", optional(m.description),
                      "help", optional(m.help));
    };
    return object("name", c.name,
                  "label", optional(c.label),
                  "members", list(c.members, member),
                  "diagnostics", diagnostics(c.diagnostics));
}

Json to_json(const RefreshRelationSnapshot& r) {
    return object("name", r.name,
                  "refresh", list(r.refresh, as_is),
                  "trigger", list(r.trigger, as_is),
                  "diagnostics", diagnostics(r.diagnostics));
}

Json to_json(const UnitRelationSnapshot& r) {
    return object("name", r.name,
                  "unit_variable", optional(r.unit_variable),
                  "variables", list(r.variables, as_is),
                  "diagnostics", diagnostics(r.diagnostics));
}

std::string json_text(const Json& document, int indent) {
    std::string out;
    JsonWriter(out, indent).value(document);
    return out;
}

}  // namespace qx::cli
