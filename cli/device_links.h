// Links around the simulated meter that the command line adds: a trace of
// the frames exchanged, and the meter's state file kept current.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "device/meter.h"
#include "session/device_session.h"
#include "session/frame_link.h"

namespace qx::cli {

// The bytes of a frame from its delimiter to its checksum (the preambles
// left out) in upper-case hex, separated by blanks: "82 A6 ...".
std::string frame_hex(const hart::Bytes& frame);

// Writes one line for each frame a send exchanged, "> " and the request, then
// "< " and the reply, each flushed at once; a send that built no frame, or
// got no reply, writes what there was.
class TraceLink final : public kernel::DeviceLink {
public:
    TraceLink(std::shared_ptr<session::FrameLink> link, std::ostream& out);
    kernel::SendResult send(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction) override;

private:
    std::shared_ptr<session::FrameLink> link_;
    std::ostream& out_;
};

// The meter a state file holds: the file's state on top of the defaults; a
// missing file is created with the defaults. Throws device::StateError for a
// file that cannot be read or parsed, which is left as it is.
std::shared_ptr<device::Meter> meter_from_state(const std::filesystem::path& file);

// Saves the meter's store to the state file after every command that may
// change it (a write or a command, not a read) when the device accepts it
// (a success or warning code). Throws device::StateError when the file
// cannot be written.
class StateFileLink final : public kernel::DeviceLink {
public:
    StateFileLink(std::shared_ptr<kernel::DeviceLink> inner, std::shared_ptr<device::Meter> meter,
                  std::filesystem::path file);
    kernel::SendResult send(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction) override;

private:
    std::shared_ptr<kernel::DeviceLink> inner_;
    std::shared_ptr<device::Meter> meter_;
    std::filesystem::path file_;
};

}  // namespace qx::cli
