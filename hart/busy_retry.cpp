/*
 * Passes a request through the wrapped transport and repeats it while the decoded reply carries
 * the busy code, so the caller sees just the last result.
 */
#include "hart/busy_retry.h"

#include <thread>

#include "hart/frame.h"

namespace qx::hart {
namespace {

bool busy(const Exchanged& result) {
    if (result.outcome != Exchanged::Outcome::Reply) return false;
    try {
        auto frame = decode_frame(result.reply);
        return frame.status && frame.status->response_code == kBusy;
    } catch (const FrameError&) {
        return false;  // not ours to judge: the host checks the reply
    }
}

}  // namespace

Exchanged BusyRetry::exchange(std::span<const std::uint8_t> request) {
    Exchanged result = inner_->exchange(request);
    // attempt counts exchanges already made: attempts_ of 3 allows two repeats.
    for (int attempt = 1; attempt < attempts_ && busy(result); ++attempt) {
        std::this_thread::sleep_for(pause_);
        result = inner_->exchange(request);
    }
    return result;
}

}  // namespace qx::hart
