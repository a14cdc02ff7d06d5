#include "platform/posix/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>

namespace qx {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;
constexpr int kMostAttempts = 100;
constexpr std::size_t kRandomCharacters = 6;

FileError failure(const std::string& what, const fs::path& file) {
    return FileError(what + " " + file.string() + ": " + std::strerror(errno));
}

fs::path folder_of(const fs::path& file) { return file.parent_path().empty() ? fs::path(".") : file.parent_path(); }

// Writes all of `text` to `fd`, then flushes it to disk.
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

// A new file beside `target` with a name no other file has, created as any
// new file is (0666 less the umask); -1 when none could be made.
std::pair<int, std::string> create_temporary(const fs::path& target) {
    static constexpr std::string_view kCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        std::string name = ".";
        name += target.filename().string();
        name += '.';
        for (std::size_t i = 0; i < kRandomCharacters; ++i) name += kCharacters[pick(random)];
        std::string path = (folder_of(target) / name).string();
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return {fd, path};
    }
    return {-1, {}};
}

}  // namespace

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

bool is_replacement_temporary(std::string_view name, std::string_view base) {
    if (name.size() != 2 + base.size() + kRandomCharacters || name[0] != '.' || name.substr(1, base.size()) != base ||
        name[1 + base.size()] != '.')
        return false;
    for (char c : name.substr(2 + base.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

void replace_file(const fs::path& file, std::string_view text) {
    const fs::path target = follow_links(file);
    auto [fd, temporary] = create_temporary(target);
    if (fd < 0) throw failure("cannot create a temporary file beside", target);
    // The new file takes the place of the old one as it was: its mode, and
    // its owner and group where this process may give them. A change of
    // owner clears the set-ID bits, so the mode comes after it.
    struct stat old;
    bool replaces = ::stat(target.c_str(), &old) == 0;
    if (replaces && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither is permitted: the file becomes this process's own.
    }
    if (replaces) ::fchmod(fd, old.st_mode & 07777);
    bool written = write_all(fd, text);
    int saved_errno = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        saved_errno = errno;
    }
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        if (written) saved_errno = errno;
        ::unlink(temporary.c_str());
        errno = saved_errno;
        throw failure("cannot write", target);
    }
    // The rename itself reaches the disk with the folder.
    int folder_fd = ::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd >= 0) {
        ::fsync(folder_fd);
        ::close(folder_fd);
    }
}

}  // namespace qx
