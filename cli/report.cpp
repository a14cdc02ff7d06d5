/*
 * Turns snapshots and JSON documents into JSON text, appended to a caller's string. JsonWriter
 * keeps a stack of the objects and arrays under way, which decides commas and indentation, so
 * calls have to nest, with member or element ahead of each value inside a bracket. Each write()
 * describes its snapshot as an object() closure that refers to the snapshot's fields, and put()
 * runs that closure straight into the writer, without building a Json tree of the snapshot first.
 * json_text walks a finished Json document instead.
 */
#include "cli/report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/bstr.h"

namespace qx::cli {

using namespace kernel;

namespace {

// A value with no fraction and within the doubles' exact integers, as that integer.
std::optional<std::int64_t> whole_number(double value) {
    // NaN fails the comparison with itself and infinity fails the limit, so the cast sees just
    // values that an int64 can hold. 9e15 lies under 2^53 (about 9.007e15), up to which a double
    // holds every integer exactly. 250.0 gives 250, 250.5 gives nothing, and -0.0 gives 0 without
    // its sign.
    double whole = std::trunc(value);
    if (whole == value && std::fabs(whole) < 9e15) return static_cast<std::int64_t>(whole);
    return std::nullopt;
}

}  // namespace

// Keeps a reference to the string, which has to outlive the writer, and appends to whatever it
// already holds.
JsonWriter::JsonWriter(std::string& out, int indent) : out_(out), indent_(indent) {}

// The 1 stands for "nothing in it yet"; the number of entries in empty_ is the depth that line()
// indents by.
void JsonWriter::open(char bracket) {
    out_ += bracket;
    empty_.push_back(1);
}

// element() puts the comma and the line break before the key. The value must follow without
// another element() call, or a comma would land between key and value.
void JsonWriter::member(std::string_view key) {
    element();
    text(key);
    out_ += ':';
    if (indent_ >= 0) out_ += ' ';
}

// Needs an object or array under way, as back() of an empty stack is undefined. The first element
// clears the flag and gets no comma; with indent 2 and two brackets open it starts a new line
// after four spaces.
void JsonWriter::element() {
    if (!empty_.back()) out_ += ',';
    empty_.back() = 0;
    line(empty_.size());
}

// The pop comes before the line break, so that the bracket lines up one level left of its
// elements. An empty object or array skips the break and stays {} or [].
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
        case Json::value_t::string: text(json.get_ref<const std::string&>()); break;
        case Json::value_t::boolean: boolean(json.get<bool>()); break;
        case Json::value_t::null: null(); break;
        case Json::value_t::number_integer: whole(json.get<std::int64_t>()); break;
        // Kept apart from the signed case: a number above the int64 maximum would come out
        // negative there.
        case Json::value_t::number_unsigned: whole(json.get<std::uint64_t>()); break;
        default: out_ += json.dump();  // fractions, in the library's own shortest notation
    }
}

void JsonWriter::boolean(bool value) { out_ += value ? "true" : "false"; }

void JsonWriter::null() { out_ += "null"; }

// Going through whole_number drops the ".0" that dump() prints for a whole double: 3.0 becomes 3.
// NaN and infinity reach dump(), which writes null.
void JsonWriter::number(double value) {
    if (auto whole_value = whole_number(value)) return whole(*whole_value);
    out_ += Json(value).dump();
}

// An indent of 0 still breaks lines, just without spaces.
void JsonWriter::line(std::size_t depth) {
    if (indent_ < 0) return;
    out_ += '\n';
    out_.append(depth * static_cast<std::size_t>(indent_), ' ');
}

namespace {

// Whether none of the eight bytes at `at` needs escaping: no byte below
// 0x20, no quote and no backslash (bytewise tests on one word).
bool plain_block(const char* at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    std::uint64_t word;
    // memcpy reads the word at any alignment; the caller guarantees that eight bytes are there.
    std::memcpy(&word, at, sizeof word);
    // The subtraction sets the top bit of a byte below n, and ~w drops bytes that had it set
    // already, so UTF-8 bytes from 0x80 up do not count as low. A borrow can mark a further byte
    // wrongly, but it starts at a byte that really is low, so the result is zero exactly when no
    // byte is below n.
    auto has_below = [&](std::uint64_t w, std::uint64_t n) { return (w - kOnes * n) & ~w & kHighs; };
    // The xor turns each quote or backslash into a zero byte, the one value below 1: 0x22 ^ 0x22
    // is 0, and 0 - 1 sets the top bit.
    return !(has_below(word, 0x20) | has_below(word ^ (kOnes * '"'), 1) | has_below(word ^ (kOnes * '\\'), 1));
}

// Without the cast, a byte such as 0xC3 would be negative where char is signed and pass for a
// control character.
bool plain_byte(char c) { return static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\'; }

// How many bytes from the start of `text` need no escaping: eight at a time,
// and a short rest as one word padded with plain bytes.
std::size_t plain_prefix(std::string_view text) {
    std::size_t at = 0;
    while (text.size() - at >= 8 && plain_block(text.data() + at)) at += 8;
    // With five bytes left, three 'a' fill the word, so nothing past the end of the text is read.
    // An empty rest is all padding and passes too. When the word fails, the loop below finds the
    // exact byte.
    if (text.size() - at < 8) {
        char rest[8];
        std::memset(rest, 'a', sizeof rest);
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), rest);
        if (plain_block(rest)) return text.size();
    }
    while (at < text.size() && plain_byte(text[at])) ++at;
    return at;
}

}  // namespace

// Quotes, backslashes and control characters escaped, all else as it is,
// a run of plain bytes at a time.
void JsonWriter::text(std::string_view text) {
    out_ += '"';
    // Each round copies the plain run, escapes the byte that ended it and drops both. For a"b the
    // first round writes a and \", then b is plain to its end and the loop stops.
    for (std::size_t plain; (plain = plain_prefix(text)) < text.size(); text.remove_prefix(plain + 1)) {
        out_.append(text.substr(0, plain));
        switch (auto byte = static_cast<unsigned char>(text[plain])) {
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
    // The loop ends on a rest with nothing to escape, possibly an empty one.
    out_.append(text);
    out_ += '"';
}

void JsonWriter::text(std::u16string_view text) {
    // append_utf8 adds to what is there, so the previous text has to go first; as a member, the
    // string can reuse its capacity from text to text.
    utf8_.clear();
    append_utf8(utf8_, text);
    // The parameter hides the method's name, hence this->.
    this->text(std::string_view(utf8_));
}

// The snapshots' JSON objects are written through put(): a value of any
// field type, or a lazy object() or list() that writes itself when put.
namespace {

template <class T>
concept Writes = std::invocable<const T&, JsonWriter&>;

// The C++ type of a value picks its JSON form. A bare string literal given as a value would print
// true, because the built-in conversion to bool wins over the one to string_view.
void put(JsonWriter& json, std::string_view text) { json.text(text); }
void put(JsonWriter& json, std::u16string_view text) { json.text(text); }
void put(JsonWriter& json, bool value) { json.boolean(value); }
void put(JsonWriter& json, double value) { json.number(value); }
// The bool overload above wins over this template, so true is not written as 1.
template <std::integral Integer>
void put(JsonWriter& json, Integer number) { json.whole(number); }
void put(JsonWriter& json, const Writes auto& writer) { writer(json); }
// Declared ahead of their bodies, so that an optional of a vector and a vector of optionals both
// find the overload they need.
template <class T>
void put(JsonWriter& json, const std::optional<T>& value);
template <class T, std::size_t N>
void put(JsonWriter& json, const std::array<T, N>& items);
template <class T>
void put(JsonWriter& json, const std::vector<T>& items);

template <class T>
void put(JsonWriter& json, const std::optional<T>& value) {
    if (value)
        put(json, *value);
    else
        json.null();
}

template <class Items>
void put_each(JsonWriter& json, const Items& items, const auto& convert) {
    json.open('[');
    for (const auto& item : items) {
        json.element();
        put(json, convert(item));
    }
    json.close(']');
}

const auto as_is = [](const auto& value) -> const auto& { return value; };

template <class T, std::size_t N>
void put(JsonWriter& json, const std::array<T, N>& items) {
    put_each(json, items, as_is);
}

template <class T>
void put(JsonWriter& json, const std::vector<T>& items) {
    put_each(json, items, as_is);
}

// An object from its keys and values, in this order: object("a", 1, "b", x).
// It refers to the values it is given, and holds the temporaries among them
// (nested objects and lists), until it is put.
template <class... KeysAndValues>
auto object(KeysAndValues&&... keys_and_values) {
    static_assert(sizeof...(keys_and_values) % 2 == 0, "a value for every key");
    // An lvalue argument deduces to a reference type and is stored as a reference; an rvalue
    // deduces to a plain type and is moved in.
    return [fields = std::tuple<KeysAndValues...>(std::forward<KeysAndValues>(keys_and_values)...)](
               JsonWriter& json) {
        json.open('{');
        // Member counts the pairs: for object("a", 1, "b", x) it is 0 and 1, taking fields 0 and
        // 1, then 2 and 3. The comma fold runs left to right, so each key comes right before its
        // value.
        [&]<std::size_t... Member>(std::index_sequence<Member...>) {
            ((json.member(std::get<2 * Member>(fields)), put(json, std::get<2 * Member + 1>(fields))), ...);
        }(std::make_index_sequence<sizeof...(KeysAndValues) / 2>());
        json.close('}');
    };
}

// The items as an array, each converted to what is put for it.
template <class T, class Convert>
auto list(const std::vector<T>& items, Convert convert) {
    // The items are held by reference and must outlive the closure. convert is copied, as the
    // caller's lambda may be a local that is gone when this runs.
    return [&items, convert](JsonWriter& json) { put_each(json, items, convert); };
}

// The converted value, or null when there is none.
template <class T, class Convert>
auto optional(const std::optional<T>& value, Convert convert) {
    return [&value, convert](JsonWriter& json) {
        if (value)
            put(json, convert(*value));
        else
            json.null();
    };
}

auto name_of(const MaybeRef& ref) {
    return optional(ref, [](const RefValue& r) -> const std::string& { return r.name; });
}
auto kind_of(const MaybeRef& ref) {
    return optional(ref, [](const RefValue& r) { return r.kind; });
}

auto field(const DataField& f) {
    return object("kind", f.kind, "constant", f.constant, "ref", f.ref, "mask", f.mask, "info", f.info, "index", f.index);
}

auto type(const VariableTypeValue& t) {
    auto entry = [](const EnumEntryValue& e) {
        return object("value", e.value, "description", e.description, "help", e.help);
    };
    auto output_class = [](const OutputClassValue& c) { return object("kind", c.kind, "flags", c.flags); };
    // Captures by copy because the closures that type() returns run after its own locals are gone.
    auto bit_entry = [=](const BitEnumEntryValue& e) {
        return object("value", e.value,
                      "description", e.description,
                      "help", e.help,
                      "status_classes", e.status_classes,
                      "output_classes", optional(e.output_classes, [=](const auto& classes) {
                          return list(classes, output_class);
                      }));
    };
    return object("code", t.code,
                  "size", t.size,
                  "display_format", t.display_format,
                  "edit_format", t.edit_format,
                  "min", t.min,
                  "max", t.max,
                  "scaling", t.scaling,
                  "arithmetic_flags", t.arithmetic_flags,
                  "max_enum", t.max_enum,
                  "max_bit", t.max_bit,
                  "entries", list(t.entries, entry),
                  "bit_entries", list(t.bit_entries, bit_entry),
                  "indexed_array", t.indexed_array,
                  "index_values", t.index_values);
}

}  // namespace

// Shares whole_number with JsonWriter::number, so a value prints alike through a Json document and
// straight from the writer.
Json number(double value) {
    if (auto whole = whole_number(value)) return *whole;
    return value;
}

void write(JsonWriter& json, const VariableSnapshot& v) {
    const auto& a = v.actions;
    auto handling = [](const Handling& h) { return object("read", h.read, "write", h.write); };
    // The nested closures are temporaries that live until put() returns. The order of the
    // arguments is the order of the keys in the output.
    put(json, object("name", v.name,
                     "valid", v.valid,
                     "label", v.label,
                     "help", v.help,
                     "unit", v.unit,
                     "class_flags", v.class_flags,
                     "handling", optional(v.handling, handling),
                     "type", optional(v.type, type),
                     "actions",
                     object("pre_edit", a.pre_edit,
                            "post_edit", a.post_edit,
                            "post_read", a.post_read,
                            "pre_write", a.pre_write,
                            "post_write", a.post_write),
                     "diagnostics", v.diagnostics));
}

void write(JsonWriter& json, const CommandSnapshot& c) {
    auto transaction = [](const TransactionValue& t) {
        return object("number", t.number, "request", list(t.request, field), "reply", list(t.reply, field));
    };
    auto response_code = [](const ResponseCodeValue& r) {
        return object("value", r.value, "type", r.type, "description", r.description, "help", r.help);
    };
    put(json, object("name", c.name,
                     "number", c.number,
                     "operation", c.operation,
                     "transactions", list(c.transactions, transaction),
                     "response_codes", list(c.response_codes, response_code),
                     "diagnostics", c.diagnostics));
}

void write(JsonWriter& json, const MenuSnapshot& m) {
    auto entry = [](const MenuEntryValue& e) {
        // Both keys are drawn from the same optional reference, so they are null together.
        return object("ref", name_of(e.ref), "kind", kind_of(e.ref), "qualifiers", e.qualifiers);
    };
    put(json, object("name", m.name, "label", m.label, "entries", list(m.entries, entry), "diagnostics", m.diagnostics));
}

void write(JsonWriter& json, const MethodSnapshot& m) {
    put(json, object("name", m.name,
                     "label", m.label,
                     "help", m.help,
                     "class_flags", m.class_flags,
                     "valid", m.valid,
                     "diagnostics", m.diagnostics));
}

void write(JsonWriter& json, const ArraySnapshot& a) {
    auto element = [](const ArrayElementValue& e) {
        return object("index", e.index,
                      "ref", name_of(e.ref),
                      "kind", kind_of(e.ref),
                      "description", e.description,
                      "help", e.help);
    };
    put(json, object("name", a.name,
                     "label", a.label,
                     "elements", list(a.elements, element),
                     "diagnostics", a.diagnostics));
}

void write(JsonWriter& json, const CollectionSnapshot& c) {
    auto member = [](const CollectionMemberValue& m) {
        return object("name", m.name,
                      "ref", name_of(m.ref),
                      "kind", kind_of(m.ref),
                      "description", m.description,
                      "help", m.help);
    };
    put(json, object("name", c.name,
                     "label", c.label,
                     "members", list(c.members, member),
                     "diagnostics", c.diagnostics));
}

void write(JsonWriter& json, const RefreshRelationSnapshot& r) {
    put(json, object("name", r.name, "refresh", r.refresh, "trigger", r.trigger, "diagnostics", r.diagnostics));
}

void write(JsonWriter& json, const UnitRelationSnapshot& r) {
    put(json, object("name", r.name,
                     "unit_variable", r.unit_variable,
                     "variables", r.variables,
                     "diagnostics", r.diagnostics));
}

std::string json_text(const Json& document, int indent) {
    std::string out;
    JsonWriter(out, indent).value(document);
    return out;
}

}  // namespace qx::cli
