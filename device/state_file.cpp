#include "device/state_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/posix/file_replace.h"

namespace qx::device {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRecordShown = 4096;
constexpr auto kRetry = std::chrono::milliseconds(5);

std::string system_error(const std::string& what, const fs::path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

// The file the state file's name reaches, symbolic links followed.
fs::path state_target(const fs::path& file) {
    try {
        return follow_links(file);
    } catch (const FileError& e) {
        throw StateError(std::string("the state file: ") + e.what());
    }
}

fs::path folder_of(const fs::path& file) { return file.parent_path().empty() ? fs::path(".") : file.parent_path(); }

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
      target_(state_target(file_)),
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
        if (is_replacement_temporary(entry.path().filename().string(), base)) ::unlink(entry.path().c_str());
}

void StateFile::write_atomically(const fs::path& destination, const std::string& text) const {
    try {
        replace_file(destination, text);
    } catch (const FileError& e) {
        throw StateError(e.what());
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
    auto normal = [](const fs::path& file) { return fs::absolute(state_target(file)).lexically_normal(); };
    return normal(a) == normal(b);
}

}  // namespace qx::device
