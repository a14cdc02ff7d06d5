// Replacing a file's contents so that it always holds either the old or the
// new text: the new text goes to a temporary file ".NAME.XXXXXX" beside the
// file (created exclusively, never through a link), is flushed to disk and
// renamed over it, and the folder is flushed after the rename. A symbolic
// link is followed, so the file it names is replaced, never the link. The new
// file keeps the old one's mode, and its owner and group where this process
// may give them; a new file gets 0666 less the umask.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace qx {

// The file could not be written or reached; the message names it and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws FileError, leaving the file as it was.
void replace_file(const std::filesystem::path& file, std::string_view text);

// The file a name reaches, symbolic links followed; the name itself when it
// is no link (or nothing). Throws FileError for a link that cannot be read
// or a loop of links.
std::filesystem::path follow_links(std::filesystem::path file);

// Whether `name` is a temporary file that replacing the file called `base`
// makes: "." base "." and six letters or digits.
bool is_replacement_temporary(std::string_view name, std::string_view base);

}  // namespace qx
