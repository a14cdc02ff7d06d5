// A device's configuration as a file a person can read and a version-control
// system can diff: JSON with one parameter a line.
//
//     {
//       "format": "quorvex configuration",
//       "version": 1,
//       "device": {"description":"Moranta / 40 / V2.00.0x","manufacturer":96,"device_type":40,"revision":6,"device_id":661443,"tag":"FT-101"},
//       "saved": {"at":"2027-01-03T16:41:36Z","from":"in-process meter, polling address 0"},
//       "parameters": [
//         {"name":"SYSUNITMASSFLOW","value":6,"text":"kg/h","label":"UNIT MASS FLOW"},
//         ...
//       ],
//       "readings": [
//         {"name":"TOTOVERFLOW1_LOCAL","value":0,"unit":"E7 kg","label":"OVERFLOW"},
//         ...
//       ]
//     }
//
// "parameters" are what a download writes, in the order it writes them;
// "readings" are the other values the offline menus show (measured values,
// the access state, the host's own copies), never written and never
// compared. A value is a number, or a string for a text variable and for a
// date (YYYY-MM-DD). "text", "unit" and "label" are for the reader, in
// English, and are not read back.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qx::session {

inline constexpr std::string_view kConfigurationFormat = "quorvex configuration";
inline constexpr int kConfigurationVersion = 1;

// A file that is no configuration this program reads, or a value in it that
// the device description refuses: one line, "line N: reason" where the
// place is known.
class ConfigurationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The device a configuration was taken from.
struct ConfigurationIdentity {
    std::string description;  // the device description's name, as the module gives it
    long long manufacturer = 0, device_type = 0, revision = 0, device_id = 0;
    std::string tag;
};

using ConfigurationValue = std::variant<double, std::string>;

struct ConfigurationEntry {
    std::string name;
    ConfigurationValue value;
    std::string text, unit, label;  // for the reader; "" leaves the field out
    std::size_t line = 0;           // where the file had it; 0 for an entry not read from a file
};

struct Configuration {
    ConfigurationIdentity device;
    std::string saved_at, saved_from;
    std::vector<ConfigurationEntry> parameters, readings;
};

// The file's text, ending with a newline.
std::string configuration_text(const Configuration& configuration);

// Reads a file's text. Throws ConfigurationError for text that is no JSON
// (a truncated file), another format, a newer version, a missing or
// misspelt field, a value of the wrong kind, or a name given twice.
Configuration parse_configuration(std::string_view text);

// "line 12: " for an entry read from a file, "" otherwise.
std::string place(const ConfigurationEntry& entry);

// Whether the file was taken from a device of the same kind as `other`
// (called `name` in the message): the same manufacturer, device type and
// revision (the device ID and tag may differ). Throws ConfigurationError
// naming both kinds.
void require_same_kind(const ConfigurationIdentity& file, const ConfigurationIdentity& other,
                       std::string_view name = "the device");

}  // namespace qx::session
