// Replacing a file's contents so that it always holds either the old or the
// new text: the new text goes to a temporary file ".NAME.XXXXXX" beside the
// file, is flushed to disk and renamed over it; the folder is flushed after
// the rename. A symbolic link is followed, so the file it names is replaced,
// never the link. The new file keeps the old one's mode; a new file gets
// 0666 less the umask.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace qx::session {

// The file could not be written; the message names it and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws FileError, leaving the file as it was.
void replace_file(const std::filesystem::path& file, std::string_view text);

}  // namespace qx::session
