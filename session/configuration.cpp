/*
 * Turns a device configuration into JSON text and back, and names the line in most refusals.
 * Writing lays out the top level by hand and leaves each entry to the JSON library, so that an
 * entry takes one line. Reading has two steps: the parser builds the document while a callback
 * notes the lines of top-level keys and entries, then a checker walks the document and fills a
 * Configuration. The notes must be complete before the check begins, since the parsed document
 * itself holds no positions. The first refusal ends the reading, with a ConfigurationError.
 */
#include "session/configuration.h"

#include <cmath>
#include <iterator>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace qx::session {
namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

// Depths as the parser's callback gets them: the root object starts at 0, its keys come at 1, and
// an object in a list under such a key starts at 2.
constexpr std::size_t kRootDepth = 1, kEntryDepth = 2;
// Whole numbers up to this size are written without a fraction.
constexpr double kLargestWhole = 9007199254740992.0;  // 2^53

// A closed set: a misspelt field such as "lable" is refused on reading, where ignoring it would
// lose its text unnoticed.
const std::set<std::string, std::less<>> kEntryFields = {"name", "value", "text", "unit", "label"};

std::string line_text(std::size_t line) { return "line " + std::to_string(line) + ": "; }

// A whole number goes out as an integer, so 6.0 is written 6, while 0.5 stays 0.5. The size check
// guards the cast, because a double beyond the range of long long cannot be converted.
Ordered value_json(const ConfigurationValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    double number = std::get<double>(value);
    if (number == std::floor(number) && std::fabs(number) < kLargestWhole) return static_cast<long long>(number);
    return number;
}

// The ordered JSON type keeps the fields in the order they are set here; the plain one would sort
// them by name.
Ordered entry_json(const ConfigurationEntry& entry) {
    Ordered line = Ordered::object();
    line["name"] = entry.name;
    line["value"] = value_json(entry.value);
    if (!entry.text.empty()) line["text"] = entry.text;
    if (!entry.unit.empty()) line["unit"] = entry.unit;
    if (!entry.label.empty()) line["label"] = entry.label;
    return line;
}

// A changed value shows as one changed line in a diff, because each entry has its own. `last`
// drops the comma after the closing bracket, which JSON does not allow before the end of an
// object.
void add_entries(std::string& out, std::string_view key, const std::vector<ConfigurationEntry>& entries,
                 bool last) {
    out += "  \"";
    out += key;
    out += "\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out += i == 0 ? "\n    " : ",\n    ";
        // -1 asks for the compact form without line breaks. The replace handler writes a
        // replacement character for bytes that are not valid UTF-8, where the default would throw.
        out += entry_json(entries[i]).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    out += entries.empty() ? "]" : "\n  ]";
    out += last ? "\n" : ",\n";
}

// Reading: a character iterator that counts the lines it has passed, so
// that the parser's callback knows where each element begins.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // The count lives outside the iterator because iterators are copied: every copy adds to the
    // same counter. The text may be passed only once, since a second pass would count its newlines
    // again.
    CountingIterator(const char* at, std::size_t* lines) : at_(at), lines_(lines) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        // Counted as the newline is passed, so what follows it already has the new line number.
        // This reads the current character, so the end iterator must not be advanced.
        if (*at_ == '\n') ++*lines_;
        ++at_;
        return *this;
    }
    // The returned copy keeps the old position but shares the counter, which has already moved on.
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

private:
    const char* at_;
    std::size_t* lines_;
};

// Where the parser met each top-level key and each entry of the two lists.
struct Places {
    // A key met twice keeps the line of its first appearance.
    std::map<std::string, std::size_t, std::less<>> keys;
    std::map<std::string, std::vector<std::size_t>, std::less<>> entries;  // by list
};

// Counts the newlines before the offset, which is clamped because the parser can report a position
// past the end. In "{\n?}" offset 2 has one newline before it, so the line is 2.
std::size_t line_of_offset(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

Json parse_json(std::string_view text, Places& places) {
    std::size_t newlines = 0;
    // The last top-level key met; an entry object that starts after it is noted under it.
    std::string list;
    auto callback = [&](int depth, Json::parse_event_t event, Json& parsed) {
        auto at = static_cast<std::size_t>(depth);
        if (event == Json::parse_event_t::key && at == kRootDepth) {
            list = parsed.get<std::string>();
            // JSON allows no raw line break inside a string, so the newlines passed by the end of
            // the key, plus one, give the line it stands on.
            places.keys.emplace(list, newlines + 1);
        } else if (event == Json::parse_event_t::object_start && at == kEntryDepth) {
            places.entries[list].push_back(newlines + 1);
        }
        // True keeps the element; false would drop it from the document.
        return true;
    };
    try {
        return Json::parse(CountingIterator(text.data(), &newlines), CountingIterator(text.data() + text.size(), &newlines),
                           callback);
    } catch (const Json::parse_error& e) {
        // The library counts bytes from 1, so the offset is one less; 0 means it knows no
        // position.
        std::size_t line = line_of_offset(text, e.byte == 0 ? 0 : e.byte - 1);
        // Running out of text is reported one past the last byte: a text of 6 bytes that breaks
        // off gives byte 7.
        if (e.byte >= text.size())
            throw ConfigurationError(line_text(line) + "the file ends before the configuration does (truncated?)");
        std::string why = e.what();
        // Cuts the library's prefix with its error number and position, which ends at the first ":
        // "; the line is already in front.
        if (auto colon = why.find(": "); colon != std::string::npos) why = why.substr(colon + 2);
        throw ConfigurationError(line_text(line) + "not JSON: " + why);
    } catch (const Json::exception& e) {  // a number too large for a double
        std::string why = e.what();
        if (auto bracket = why.find("] "); bracket != std::string::npos) why = why.substr(bracket + 2);
        // These exceptions carry no byte position, so the line comes from the newlines passed so
        // far.
        throw ConfigurationError(line_text(newlines + 1) + "not JSON: " + why);
    }
}

class Reader {
public:
    // Keeps references only, so the document and the places must outlive the reader.
    Reader(const Json& document, const Places& places) : document_(document), places_(places) {}

    Configuration read() {
        if (!document_.is_object()) throw ConfigurationError(line_text(1) + "a configuration is a JSON object");
        // Unknown keys are refused before any field is asked for, so a misspelt "parametres" is
        // reported with its line and not as a missing "parameters".
        for (const auto& [key, value] : document_.items())
            if (!kTopFields.contains(key)) throw error(key, "unknown field '" + key + "'");
        const Json& format = field("format");
        if (!format.is_string() || format.get<std::string>() != kConfigurationFormat)
            throw error("format", "not a quorvex configuration (\"format\" is not \"" + std::string(kConfigurationFormat) + "\")");
        const Json& version = field("version");
        // 1.0 is refused too, as the parser keeps a number with a fraction as floating point.
        if (!version.is_number_integer()) throw error("version", "\"version\" is no whole number");
        if (version.get<long long>() != kConfigurationVersion)
            throw error("version", "format version " + version.dump() + "; this quorvex reads version " +
                                       std::to_string(kConfigurationVersion));
        Configuration configuration;
        configuration.device = identity(field("device"));
        const Json& saved = field("saved");
        if (!saved.is_object()) throw error("saved", "\"saved\" is no object");
        configuration.saved_at = text(saved, "saved", "at");
        configuration.saved_from = text(saved, "saved", "from");
        // Shared by both lists, so a name may stand once in the whole file, not once in each list.
        std::set<std::string> names;
        configuration.parameters = entries("parameters", names);
        configuration.readings = entries("readings", names);
        return configuration;
    }

private:
    inline static const std::set<std::string, std::less<>> kTopFields = {"format", "version", "device",
                                                                         "saved", "parameters", "readings"};

    // Puts the line of the top-level key in front, so a bad field inside "device" is reported at
    // the line of "device" itself. A key without a noted place gets no line.
    ConfigurationError error(std::string_view key, const std::string& why) const {
        auto found = places_.keys.find(key);
        return ConfigurationError((found == places_.keys.end() ? std::string() : line_text(found->second)) + why);
    }
    // The reference points into the document. A missing key has no line to name.
    const Json& field(const std::string& key) const {
        auto found = document_.find(key);
        if (found == document_.end()) throw ConfigurationError("the field \"" + key + "\" is missing");
        return *found;
    }
    std::string text(const Json& object, std::string_view where, const std::string& key) const {
        auto found = object.find(key);
        if (found == object.end() || !found->is_string())
            throw error(where, "\"" + std::string(where) + "\" needs the text \"" + key + "\"");
        return found->get<std::string>();
    }
    long long whole(const Json& object, std::string_view where, const std::string& key) const {
        auto found = object.find(key);
        if (found == object.end() || !found->is_number_integer())
            throw error(where, "\"" + std::string(where) + "\" needs the whole number \"" + key + "\"");
        return found->get<long long>();
    }

    ConfigurationIdentity identity(const Json& device) const {
        if (!device.is_object()) throw error("device", "\"device\" is no object");
        return {text(device, "device", "description"), whole(device, "device", "manufacturer"),
                whole(device, "device", "device_type"),  whole(device, "device", "revision"),
                whole(device, "device", "device_id"),    text(device, "device", "tag")};
    }

    // Reads one list in file order, which the result keeps, and adds the accepted names to
    // `names`.
    std::vector<ConfigurationEntry> entries(const std::string& key, std::set<std::string>& names) const {
        const Json& list = field(key);
        if (!list.is_array()) throw error(key, "\"" + key + "\" is no list");
        const std::vector<std::size_t>* lines = nullptr;
        if (auto found = places_.entries.find(key); found != places_.entries.end()) lines = &found->second;
        std::vector<ConfigurationEntry> entries;
        for (std::size_t i = 0; i < list.size(); ++i) {
            ConfigurationEntry entry;
            // Matched by index, as the parser notes one line for each object in the list; 0 means
            // that none is known.
            entry.line = lines && i < lines->size() ? (*lines)[i] : 0;
            // Without a known line the message gives the position counted from 1: index 2 in
            // "parameters" becomes "parameters entry 3: ".
            auto refused = [&](const std::string& why) {
                return ConfigurationError((entry.line ? line_text(entry.line) : key + " entry " + std::to_string(i + 1) + ": ") + why);
            };
            const Json& item = list[i];
            if (!item.is_object()) throw refused("an entry is an object {\"name\": ..., \"value\": ...}");
            for (const auto& [field, value] : item.items())
                if (!kEntryFields.contains(field)) throw refused("unknown field '" + field + "'");
            auto name = item.find("name");
            if (name == item.end() || !name->is_string() || name->get<std::string>().empty())
                throw refused("the entry has no \"name\"");
            entry.name = name->get<std::string>();
            auto value = item.find("value");
            if (value == item.end()) throw refused(entry.name + ": no \"value\"");
            // Integers and fractions both become double, the one number type an entry holds;
            // value_json makes a whole one an integer again on writing. true, null, lists and
            // objects are refused.
            if (value->is_string()) entry.value = value->get<std::string>();
            else if (value->is_number()) entry.value = value->get<double>();
            else throw refused(entry.name + ": the value is neither a number nor a text");
            // An absent field leaves its string empty, which entry_json leaves out again on
            // writing; a present one must be a text.
            for (auto [field, into] : {std::pair{"text", &entry.text}, {"unit", &entry.unit}, {"label", &entry.label}}) {
                auto side = item.find(field);
                if (side == item.end()) continue;
                if (!side->is_string()) throw refused(entry.name + ": \"" + field + "\" is no text");
                *into = side->get<std::string>();
            }
            if (!names.insert(entry.name).second) throw refused(entry.name + " is given twice");
            entries.push_back(std::move(entry));
        }
        return entries;
    }

    const Json& document_;
    const Places& places_;
};

}  // namespace

// Laid out by hand because dump() puts either everything on one line or every field on its own.
// The order of the fields is fixed, so equal configurations give equal text.
std::string configuration_text(const Configuration& configuration) {
    const ConfigurationIdentity& device = configuration.device;
    Ordered identity = Ordered::object();
    identity["description"] = device.description;
    identity["manufacturer"] = device.manufacturer;
    identity["device_type"] = device.device_type;
    identity["revision"] = device.revision;
    identity["device_id"] = device.device_id;
    identity["tag"] = device.tag;
    Ordered saved = Ordered::object();
    saved["at"] = configuration.saved_at;
    saved["from"] = configuration.saved_from;
    auto dumped = [](const Ordered& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); };
    std::string out = "{\n";
    out += "  \"format\": " + dumped(kConfigurationFormat) + ",\n";
    out += "  \"version\": " + std::to_string(kConfigurationVersion) + ",\n";
    out += "  \"device\": " + dumped(identity) + ",\n";
    out += "  \"saved\": " + dumped(saved) + ",\n";
    add_entries(out, "parameters", configuration.parameters, false);
    add_entries(out, "readings", configuration.readings, true);
    out += "}\n";
    return out;
}

// Both locals live until read() has returned, and the result holds copies, so nothing refers to
// them afterwards.
Configuration parse_configuration(std::string_view text) {
    Places places;
    Json document = parse_json(text, places);
    return Reader(document, places).read();
}

std::string place(const ConfigurationEntry& entry) { return entry.line ? line_text(entry.line) : std::string(); }

void require_same_kind(const ConfigurationIdentity& file, const ConfigurationIdentity& other, std::string_view name) {
    // The description text is not compared either; these three numbers alone decide.
    if (file.manufacturer == other.manufacturer && file.device_type == other.device_type &&
        file.revision == other.revision)
        return;
    auto kind = [](const ConfigurationIdentity& id) {
        return "manufacturer " + std::to_string(id.manufacturer) + ", device type " + std::to_string(id.device_type) +
               ", revision " + std::to_string(id.revision);
    };
    throw ConfigurationError("the configuration is for " + kind(file) + "; " + std::string(name) + " is " + kind(other));
}

}  // namespace qx::session
