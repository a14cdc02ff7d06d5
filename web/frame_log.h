// The HART frames the session exchanged, newest last, for the trace view:
// a link around the frame link that records every send's request and reply
// frames, its response code and device status, and how long it took.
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

class FrameLog final : public kernel::DeviceLink {
public:
    // `inner` performs the send (it ends in `frames`, whose last frames are
    // recorded); `answered` is told after each send whether the device
    // answered, with the send's record.
    FrameLog(std::shared_ptr<kernel::DeviceLink> inner, std::shared_ptr<session::FrameLink> frames,
             std::function<void(const Json& record)> sent);

    kernel::SendResult send(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction) override;

    // The records kept, oldest first: {"number", "command", "transaction",
    // "request", "reply" (hex, from the delimiter), "response_code",
    // "device_status", "milliseconds", "error"}.
    Json records() const;

    static constexpr std::size_t kKept = 200;

private:
    std::shared_ptr<kernel::DeviceLink> inner_;
    std::shared_ptr<session::FrameLink> frames_;
    std::function<void(const Json&)> sent_;
    mutable std::mutex mutex_;
    std::deque<Json> records_;
    std::size_t count_ = 0;
};

// "82 A6 06 ..." : the bytes in upper-case hex, separated by blanks.
std::string hex_text(const hart::Bytes& bytes);

}  // namespace qx::web
