// The registration store of this platform: what DllRegisterServer and
// DllUnregisterServer write and remove, keyed like the Windows registry.
//
// The store is one text file of lines "key<TAB>name<TAB>value", escaped so
// that any text survives, rewritten whole on every change. It lives in a
// folder of the user's own: the file QUORVEX_REGISTRY names, else
// quorvex/registry.txt under XDG_DATA_HOME, else under HOME/.local/share.
// Without any of them there is no store: a shared folder such as the
// temporary one would let another user's link redirect the writes. The folder
// is created mode 0700 and refused when it is a link, another user's, or
// writable by others; files are opened without following links, the new
// contents are written to a temporary file created exclusively and renamed
// over the store, and a lock file beside it keeps processes one at a time.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "platform/bstr.h"
#include "platform/system.h"

namespace qx::system {

namespace {

HRESULT from_errno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        case EACCES:
        case EPERM:
        case ELOOP: return E_ACCESSDENIED;
        case ENOMEM: return E_OUTOFMEMORY;
        default: return E_FAIL;
    }
}

// An open file descriptor, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// An absolute path from the environment variable `name`; a relative one is
// no folder of the user's.
std::optional<std::filesystem::path> absolute_path_in(const char* name) {
    const char* value = std::getenv(name);
    if (!value || *value != '/') return std::nullopt;
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> store_path() {
    if (const char* explicit_path = std::getenv("QUORVEX_REGISTRY"); explicit_path && *explicit_path)
        return std::filesystem::path(explicit_path);
    if (auto data = absolute_path_in("XDG_DATA_HOME")) return *data / "quorvex" / "registry.txt";
    if (auto home = absolute_path_in("HOME")) return *home / ".local" / "share" / "quorvex" / "registry.txt";
    return std::nullopt;
}

// Creates each missing folder of `folder` with mode 0700.
HRESULT create_folders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return from_errno(errno);
    }
    return S_OK;
}

// The store file, open with its folder and holding the store's lock.
struct OpenStore {
    Descriptor folder;
    Descriptor lock;
    std::string name;
};

HRESULT open_store(bool create, OpenStore& store) {
    auto path = store_path();
    if (!path) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    auto folder = path->parent_path();
    if (folder.empty()) folder = ".";
    if (create)
        if (HRESULT hr = create_folders(folder); FAILED(hr)) return hr;

    store.folder = Descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // (a link or a file in the folder's place gives ENOTDIR)
    if (!store.folder) return errno == ENOTDIR ? E_ACCESSDENIED : from_errno(errno);
    struct stat status {};
    if (::fstat(store.folder.get(), &status) != 0) return from_errno(errno);
    if (status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) return E_ACCESSDENIED;

    store.name = path->filename().string();
    const std::string lock_name = store.name + ".lock";
    store.lock = Descriptor(::openat(store.folder.get(), lock_name.c_str(),
                                     O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!store.lock) return from_errno(errno);
    while (::flock(store.lock.get(), LOCK_EX) != 0)
        if (errno != EINTR) return from_errno(errno);
    return S_OK;
}

std::string escape(std::u16string_view text) {
    std::string out;
    for (char c : utf8(text)) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}

std::u16string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            char next = text[++i];
            out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            out += text[i];
        }
    }
    return utf16(out);
}

// Keys compare without regard to case, like the Windows registry.
std::u16string fold(std::u16string_view key) {
    std::u16string out(key);
    for (auto& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

using Entries = std::map<std::pair<std::u16string, std::u16string>,
                         std::tuple<std::u16string, std::u16string, std::u16string>>;

// The entries of the store file; none when there is no file yet.
HRESULT load(const OpenStore& store, Entries& entries) {
    Descriptor file(::openat(store.folder.get(), store.name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file) return errno == ENOENT ? S_OK : from_errno(errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return from_errno(errno);
    if (!S_ISREG(status.st_mode)) return E_ACCESSDENIED;

    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return from_errno(errno);
        if (count == 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    std::string_view rest(text);
    while (!rest.empty()) {
        auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        auto first = line.find('\t');
        auto second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        if (second == std::string_view::npos) continue;
        auto key = unescape(line.substr(0, first));
        auto name = unescape(line.substr(first + 1, second - first - 1));
        auto value = unescape(line.substr(second + 1));
        entries[{fold(key), fold(name)}] = {key, name, value};
    }
    return S_OK;
}

HRESULT write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return from_errno(errno);
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return ::fsync(fd) == 0 ? S_OK : from_errno(errno);
}

// Writes `entries` to a new temporary file beside the store and renames it
// over the store. A file already at the temporary name (left by an
// interrupted save, or placed there) is removed, never written through.
HRESULT save(const OpenStore& store, const Entries& entries) {
    std::string text;
    for (const auto& [folded, entry] : entries)
        text += escape(std::get<0>(entry)) + '\t' + escape(std::get<1>(entry)) + '\t' + escape(std::get<2>(entry)) + '\n';

    const std::string temporary = store.name + ".tmp";
    const int folder = store.folder.get();
    auto create = [&] {
        return Descriptor(::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    };
    Descriptor file = create();
    if (!file && errno == EEXIST) {
        if (::unlinkat(folder, temporary.c_str(), 0) != 0) return from_errno(errno);
        file = create();
    }
    if (!file) return from_errno(errno);

    HRESULT hr = write_all(file.get(), text);
    if (SUCCEEDED(hr) && ::renameat(folder, temporary.c_str(), folder, store.name.c_str()) != 0) hr = from_errno(errno);
    if (FAILED(hr)) ::unlinkat(folder, temporary.c_str(), 0);
    return hr;
}

// Threads of this process take turns; the lock file orders processes.
std::mutex store_lock;

// Loads the store, lets `change` edit its entries and saves them.
template <class Change>
HRESULT change_store(Change&& change) {
    std::lock_guard guard(store_lock);
    OpenStore store;
    Entries entries;
    HRESULT hr = open_store(true, store);
    if (SUCCEEDED(hr)) hr = load(store, entries);
    if (FAILED(hr)) return hr;
    change(entries);
    return save(store, entries);
}

}  // namespace

HRESULT set_value(std::u16string_view key, std::u16string_view name, std::u16string_view value) {
    return change_store([&](Entries& entries) {
        entries[{fold(key), fold(name)}] = {std::u16string(key), std::u16string(name), std::u16string(value)};
    });
}

HRESULT delete_tree(std::u16string_view key) {
    return change_store([&](Entries& entries) {
        auto folded = fold(key);
        auto prefix = folded + u"\\";
        std::erase_if(entries, [&](const auto& entry) {
            const auto& k = entry.first.first;
            return k == folded || k.starts_with(prefix);
        });
    });
}

std::optional<std::u16string> get_value(std::u16string_view key, std::u16string_view name) {
    std::lock_guard guard(store_lock);
    OpenStore store;
    Entries entries;
    if (FAILED(open_store(false, store)) || FAILED(load(store, entries))) return std::nullopt;
    auto found = entries.find({fold(key), fold(name)});
    if (found == entries.end()) return std::nullopt;
    return std::get<2>(found->second);
}

namespace {
std::u16string type_library_key(const TypeLibrary& library) {
    return u"TypeLib\\" + guid_text(library.library) + u"\\" + utf16(std::to_string(library.major)) + u"." +
           utf16(std::to_string(library.minor));
}
}  // namespace

// Records the library under TypeLib the way the Windows registration does:
// its name, and the file that carries it for the neutral language.
HRESULT register_type_library(std::u16string_view module_file, const TypeLibrary& library) {
    auto key = type_library_key(library);
    HRESULT hr = set_value(key, u"", library.name);
    if (SUCCEEDED(hr)) hr = set_value(key + u"\\0\\posix", u"", module_file);
    return hr;
}

HRESULT unregister_type_library(const TypeLibrary& library) { return delete_tree(type_library_key(library)); }

}  // namespace qx::system
