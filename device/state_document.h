// The text of the meter's state file: a JSON object
//
//     {"quorvex_device_state": 1, "values": {NAME: VALUE, ...}}
//
// VALUE a number, or for a text item a string whose characters are the
// text's bytes (U+0000 to U+00FF, as ISO Latin-1 reads them). Reading takes
// the values it names on top of the defaults; members of the object other
// than these two are kept as they stand and written back, so that a file a
// later version wrote keeps what this one does not know.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "device/parameter_store.h"

namespace qx::device {

struct StateDocument {
    ParameterStore store;
    // The document's other members, as the text of a JSON object.
    std::string others = "{}";

    // Throws StateError saying which key is wrong and what it should hold.
    static StateDocument parse(std::string_view text);
    // The file's text, parsed; a StateError names the file.
    static StateDocument read(const std::filesystem::path& file);

    // The whole document, values ordered by name, indented. Throws
    // StateError for a value no state file can hold (an infinite number).
    std::string text() const;
};

}  // namespace qx::device
