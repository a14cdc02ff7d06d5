#include "device/state_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

namespace qx::device {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;
constexpr int kMostAttempts = 100;
constexpr std::size_t kRecordShown = 4096;
constexpr std::string_view kTemporarySuffix = ".XXXXXX";
constexpr auto kRetry = std::chrono::milliseconds(5);

std::string system_error(const std::string& what, const fs::path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

// The file a name reaches, symbolic links followed; the name itself when it
// is no link (or nothing).
fs::path follow_links(fs::path file) {
    for (int hops = 0; hops < kMostLinks; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(file, error))) return file;
        fs::path target = fs::read_symlink(file, error);
        if (error) throw StateError("cannot follow the link " + file.string() + ": " + error.message());
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    throw StateError("the state file " + file.string() + " is a loop of symbolic links");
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

// Up to `most` bytes of a file, "..." after them when there are more; none
// when it cannot be read.
std::optional<std::string> read_some(const fs::path& file, std::size_t most) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    std::string text(most + 1, '\0');
    std::size_t done = 0;
    for (ssize_t n = 1; n > 0 && done < text.size(); done += n > 0 ? static_cast<std::size_t>(n) : 0)
        n = ::read(fd, text.data() + done, text.size() - done);
    ::close(fd);
    text.resize(done);
    if (done > most) text.replace(most, std::string::npos, "...");
    return text;
}

// One line with the control characters and other bytes above 0x7E shown as
// \xNN.
std::string printable(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    std::string line;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            line += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        }
    }
    return line;
}

// Whether `name` is a temporary file of the state file called `base`:
// "." base "." and six letters or digits.
bool temporary_of(std::string_view name, std::string_view base) {
    if (name.size() != 1 + base.size() + kTemporarySuffix.size() || name[0] != '.' ||
        name.substr(1, base.size()) != base || name[1 + base.size()] != '.')
        return false;
    for (char c : name.substr(2 + base.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

DeviceBusy::DeviceBusy(const fs::path& file) : StateError("device busy: another process holds " + file.string()) {}

StateFile::Lock::Lock(const fs::path& lock_file, const fs::path& file, std::chrono::milliseconds wait)
    : path_(lock_file) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd_ < 0) throw StateError(system_error("cannot lock the state file", file));
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            // The holder before removed the file it released: take the one
            // that stands there now.
            struct stat held, named;
            if (::fstat(fd_, &held) == 0 && ::lstat(path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino)
                return;
        } else if (errno != EWOULDBLOCK && errno != EINTR) {
            int error = errno;
            ::close(fd_);
            errno = error;
            throw StateError(system_error("cannot lock the state file", file));
        } else if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd_);
            throw DeviceBusy(file);
        } else {
            std::this_thread::sleep_for(kRetry);
        }
        ::close(fd_);
    }
}

StateFile::Lock::~Lock() {
    ::unlink(path_.c_str());
    ::close(fd_);
}

StateFile::StateFile(fs::path file, std::chrono::milliseconds wait)
    : file_(std::move(file)),
      target_(follow_links(file_)),
      lock_(sibling(".lock"), file_, wait) {
    remove_stale_temporaries();
    if (auto record = read_some(sibling(".operation"), kRecordShown)) interrupted_ = printable(*record);
    std::error_code error;
    exists_ = fs::symlink_status(target_, error).type() != fs::file_type::not_found;
    if (!exists_) return;
    try {
        document_ = StateDocument::read(target_);
    } catch (const StateError& e) {
        if (target_ == file_) throw;
        throw StateError(std::string(e.what()) + " (through " + file_.string() + ")");
    }
}

fs::path StateFile::sibling(std::string_view suffix) const {
    std::string name = ".";
    name += target_.filename().string();
    name += suffix;
    return folder_of(target_) / name;
}

void StateFile::remove_stale_temporaries() const {
    std::error_code error;
    const std::string base = target_.filename().string();
    for (const auto& entry : fs::directory_iterator(folder_of(target_), error))
        if (temporary_of(entry.path().filename().string(), base)) ::unlink(entry.path().c_str());
}

std::pair<int, std::string> StateFile::create_temporary() const {
    // Created as any new file is (0666 less the umask), with a name that
    // no other file has: six letters or digits drawn at random.
    static constexpr std::string_view kCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        std::string suffix = ".";
        for (std::size_t i = 1; i < kTemporarySuffix.size(); ++i) suffix += kCharacters[pick(random)];
        std::string name = sibling(suffix).string();
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return {fd, name};
    }
    return {-1, {}};
}

void StateFile::write_atomically(const fs::path& destination, const std::string& text) const {
    auto [fd, temporary] = create_temporary();
    if (fd < 0) throw StateError(system_error("cannot create a temporary file beside", destination));
    // The new file takes the place of the old one as it was: its mode, and
    // its owner and group where this process may give them.
    // A change of owner clears the set-ID bits, so the mode comes after it.
    struct stat old;
    bool replaces = ::stat(destination.c_str(), &old) == 0;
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
    if (!written || ::rename(temporary.c_str(), destination.c_str()) != 0) {
        if (written) saved_errno = errno;
        ::unlink(temporary.c_str());
        errno = saved_errno;
        throw StateError(system_error("cannot write", destination));
    }
    // The rename itself reaches the disk with the folder.
    int folder_fd = ::open(folder_of(destination).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd >= 0) {
        ::fsync(folder_fd);
        ::close(folder_fd);
    }
}

void StateFile::save(const ParameterStore& store) {
    StateDocument next{store, document_.others};
    write_atomically(target_, next.text());
    document_ = std::move(next);
    exists_ = true;
}

void StateFile::create_if_missing(const ParameterStore& store) {
    if (!exists_) save(store);
}

void StateFile::begin(std::string_view operation) {
    write_atomically(sibling(".operation"), std::string(operation) + "\n");
}

void StateFile::end() { ::unlink(sibling(".operation").c_str()); }

bool StateFile::same_file(const fs::path& a, const fs::path& b) {
    std::error_code error;
    if (fs::equivalent(a, b, error)) return true;
    auto normal = [](const fs::path& file) { return fs::absolute(follow_links(file)).lexically_normal(); };
    return normal(a) == normal(b);
}

}  // namespace qx::device
