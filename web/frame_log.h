// The HART frames the session exchanged, newest last, for the trace view:
// links around the frame links of the server's connections record every
// send's request and reply frames, its response code and device status,
// and how long it took, in one log.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/interaction.h"
#include "session/frame_link.h"

namespace qx::web {

using Json = nlohmann::json;

class FrameLog {
public:
    // `sent` is told after each send, with its record, on the thread that sent.
    explicit FrameLog(std::function<void(const Json& record)> sent) : sent_(std::move(sent)) {}

    // A link that performs each send through `inner` (which ends in
    // `frames`, whose last frames are recorded) and records it here.
    std::shared_ptr<kernel::DeviceLink> link(std::shared_ptr<kernel::DeviceLink> inner,
                                             std::shared_ptr<session::FrameLink> frames);

    // The records kept, oldest first: {"number", "command", "transaction",
    // "request", "reply" (hex, from the delimiter), "response_code",
    // "device_status", "milliseconds", "error"}.
    Json records() const;

    static constexpr std::size_t kKept = 200;

private:
    class Recording;
    void add(Json record);

    std::function<void(const Json&)> sent_;
    mutable std::mutex mutex_;
    std::deque<Json> records_;
    std::size_t count_ = 0;
};

// "82 A6 06 ..." : the bytes in upper-case hex, separated by blanks.
std::string hex_text(const hart::Bytes& bytes);

}  // namespace qx::web
