#include "session/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace qx::session {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;

FileError failure(const std::string& what, const fs::path& file) {
    return FileError(what + " " + file.string() + ": " + std::strerror(errno));
}

fs::path follow_links(fs::path file) {
    for (int hops = 0; hops < kMostLinks; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(file, error))) return file;
        fs::path target = fs::read_symlink(file, error);
        if (error) throw FileError("cannot follow the link " + file.string() + ": " + error.message());
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    throw FileError(file.string() + " is a loop of symbolic links");
}

bool write_all(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

void replace_file(const fs::path& file, std::string_view text) {
    const fs::path target = follow_links(file);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) throw failure("cannot create a temporary file beside", target);
    struct stat old;
    mode_t mode;
    if (::stat(target.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    bool written = write_all(fd, text);
    int saved = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        saved = errno;
    }
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        if (written) saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        throw failure("cannot write", target);
    }
    int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd >= 0) {
        ::fsync(folder_fd);
        ::close(folder_fd);
    }
}

}  // namespace qx::session
