// Links around the simulated meter that the command line adds: a trace of
// the frames exchanged, and the meter's state file kept current.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "device/meter.h"
#include "device/state_file.h"
#include "session/device_session.h"
#include "session/frame_link.h"

namespace qx::cli {

// The bytes of a frame from its delimiter to its checksum (the preambles
// left out) in upper-case hex, separated by blanks: "82 A6 ...".
std::string frame_hex(const hart::Bytes& frame);

// Writes one line for each frame a send exchanged, "> " and the request, then
// "< " and the reply, each flushed at once; a send that built no frame, or
// got no reply, writes what there was. A trace that cannot be written stops
// there and gives its failure; the exchange goes on, so that what the
// device accepted is still saved.
class TraceLink final : public kernel::DeviceLink {
public:
    TraceLink(std::shared_ptr<session::FrameLink> link, std::ostream& out, std::filesystem::path file);
    kernel::SendResult send(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction) override;

    // "cannot write the trace file FILE" once a line could not be written.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    std::shared_ptr<session::FrameLink> link_;
    std::ostream& out_;
    std::filesystem::path file_;
    std::optional<std::string> failure_;
};

// The meter's state file taken for the call (device::StateFile), waiting for
// another process as long as the environment's QUORVEX_STATE_WAIT says (in
// seconds; 10 when unset). An operation an earlier call did not finish is
// told on stderr. Throws device::DeviceBusy, device::StateError, or
// UsageError for a QUORVEX_STATE_WAIT that is no number of seconds.
std::shared_ptr<device::StateFile> take_state_file(const std::filesystem::path& file);

// Saves the meter's store to the state file after every command that may
// change it (a write or a command, not a read) when the device accepts it
// (a success or warning code). Throws device::StateError when the file
// cannot be written.
class StateFileLink final : public kernel::DeviceLink {
public:
    StateFileLink(std::shared_ptr<kernel::DeviceLink> inner, std::shared_ptr<device::Meter> meter,
                  std::shared_ptr<device::StateFile> state);
    kernel::SendResult send(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction) override;

private:
    std::shared_ptr<kernel::DeviceLink> inner_;
    std::shared_ptr<device::Meter> meter_;
    std::shared_ptr<device::StateFile> state_;
};

}  // namespace qx::cli
