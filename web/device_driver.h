// One device session for every browser tab, driven from one thread: the
// session's thread makes the connection (host objects stay on the thread
// that made them), takes the tabs' requests one after another, refreshes
// the measured values the tabs show, and tells every tab what changed.
//
// A request while a method dialog is open is answered at once with "busy";
// the dialog itself is answered through answer(), and a run is aborted at
// any time through abort(). When the last tab leaves
// during a method, the method is aborted (its abort methods run). A device
// that stops answering leaves the session standing: requests fail with the
// reason, the connection shows "no answer", and the next answer restores it;
// a device never reached is tried again.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "hart/transport.h"
#include "session/connection.h"

namespace qx::web {

using Json = nlohmann::json;

// Where the device is and what the caller wraps around the frame link.
struct DeviceSource {
    std::string description;  // shown with the connection: "simulated meter", "hart-ip://..."
    // The transport for the next connection attempt; throws when the device
    // cannot be reached. Called on the session's thread.
    std::function<hart::Transport&()> transport;
    // Links around the frame link (a state file); none keeps it.
    std::function<std::shared_ptr<kernel::DeviceLink>(std::shared_ptr<session::FrameLink>)> wrap;
    int polling_address = 0;
    // Around a flow of several writes (a download), which a stop in the
    // middle leaves recorded where the caller keeps the device's state.
    std::function<void(const std::string& operation)> begins;
    std::function<void()> ends;
    void operation_begins(const std::string& operation) const {
        if (begins) begins(operation);
    }
    void operation_ends() const {
        if (ends) ends();
    }
};

struct DriverTiming {
    std::chrono::milliseconds live{1000};   // measured values shown are read again this often
    std::chrono::milliseconds retry{3000};  // a device not reached is tried again this often
};

class DeviceDriver {
public:
    using Reply = std::function<void(Json)>;
    // `publish` sends an event to every tab; called from the session's thread.
    DeviceDriver(DeviceSource source, std::function<void(const Json&)> publish, DriverTiming timing = {});
    ~DeviceDriver();  // aborts a method in progress and stops the thread
    DeviceDriver(const DeviceDriver&) = delete;
    DeviceDriver& operator=(const DeviceDriver&) = delete;

    // A tab's request {"op": ..., ...}; `reply` gets the answer once: from
    // the session's thread, or at once when a method dialog is open.
    void request(std::uint64_t tab, Json request, Reply reply);
    // A tab's answer to dialog `dialog`; false when that dialog is not open.
    bool answer(std::uint64_t dialog, Json answer);
    // A tab's Abort of the method run in progress, at once: its open dialog
    // is answered with abort, or else the run is aborted at its next send or
    // dialog, and a download stops writing. False when nothing runs.
    bool abort();

    void tab_opened(std::uint64_t tab);
    void tab_closed(std::uint64_t tab);
    // The dialog open now, for a tab that connects while it is.
    std::optional<Json> open_dialog() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qx::web
