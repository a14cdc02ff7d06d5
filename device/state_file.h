// The meter's state file as one call of a front end uses it: taken for the
// whole call, loaded, saved after every change the meter accepted, and a
// record of the operation under way beside it.
//
//     StateFile state(file, std::chrono::seconds(10));  // waits for the lock, loads
//     if (state.interrupted()) tell(*state.interrupted());
//     Meter meter(state.loaded());
//     state.begin("write SYSOPERATIONMODE=1");
//     ...                                               // after each accepted change:
//     state.save(meter.store());
//     state.end();
//     state.create_if_missing(meter.store());          // a call that went well
//
// - One process at a time: an exclusive lock (flock) on a lock file beside
//   the file, held until the object is destroyed; a second process waits
//   up to its bound, then gets DeviceBusy. The lock file is removed on
//   release; a waiter that then holds a removed one takes the new one.
// - A symbolic link is followed to its target: the lock, the temporary
//   files and the record lie beside the target, and a save replaces the
//   target, never the link.
// - A save writes a temporary file ".NAME.XXXXXX" beside the target, flushes
//   it to disk and renames it over the target, so the file is always either
//   the old or the new state; the new file keeps the old one's mode and,
//   where the process may, its owner and group. A new file gets 0666 less
//   the umask. Temporary files left by a killed process are removed when the
//   next one takes the lock.
// - A missing file gives the defaults and is only created by a save, so a
//   call refused before it changed anything leaves nothing behind.
// - begin() writes ".NAME.operation" beside the target before an operation
//   of several writes, end() removes it; a record found when the file is
//   taken is an operation that did not finish, which the record keeps
//   telling until a later operation ends.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "device/parameter_store.h"
#include "device/state_document.h"

namespace qx::device {

// Another process holds the state file and did not let go in time.
class DeviceBusy : public StateError {
public:
    explicit DeviceBusy(const std::filesystem::path& file);
};

class StateFile {
public:
    // Takes the file, waiting up to `wait` for another process to let go,
    // and loads it. Throws DeviceBusy, or StateError for a file that cannot
    // be taken, read or parsed (left as it is).
    StateFile(std::filesystem::path file, std::chrono::milliseconds wait);
    StateFile(const StateFile&) = delete;
    StateFile& operator=(const StateFile&) = delete;

    // The file as named, and the file a save replaces (links followed).
    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& target() const { return target_; }

    // The state the file held, or the defaults when there was no file.
    const ParameterStore& loaded() const { return document_.store; }
    // The operation a process began and did not end, in one printable line.
    const std::optional<std::string>& interrupted() const { return interrupted_; }

    // Replaces the file with `store`'s state, keeping the members of the
    // document this program does not know. Throws StateError, leaving the
    // file as it was.
    void save(const ParameterStore& store);
    // Saves when there is no file yet.
    void create_if_missing(const ParameterStore& store);

    void begin(std::string_view operation);
    void end();

    // Whether two names reach the same file, links followed; either may be
    // missing.
    static bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

private:
    // The exclusive lock on the lock file, released and the file removed
    // on destruction.
    class Lock {
    public:
        Lock(const std::filesystem::path& lock_file, const std::filesystem::path& file,
             std::chrono::milliseconds wait);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        std::filesystem::path path_;
        int fd_ = -1;
    };

    std::filesystem::path sibling(std::string_view suffix) const;
    void remove_stale_temporaries() const;
    void write_atomically(const std::filesystem::path& destination, const std::string& text) const;

    std::filesystem::path file_, target_;
    Lock lock_;
    std::optional<std::string> interrupted_;
    StateDocument document_;
    bool exists_ = false;
};

}  // namespace qx::device
