#include "hart/link_model.h"

#include <thread>

namespace qx::hart {

std::chrono::microseconds character_time(std::size_t characters) {
    return std::chrono::microseconds(characters * kBitsPerCharacter * 1'000'000 / kBaud);
}

Exchanged LinkModel::exchange(std::span<const std::uint8_t> request) {
    auto started = std::chrono::steady_clock::now();
    Exchanged result = inner_.exchange(request);
    // A silent device costs the master its whole reply timeout.
    std::size_t characters = request.size() + (result.outcome == Exchanged::Outcome::Reply
                                                   ? kTurnaroundCharacters + result.reply.size()
                                                   : kReplyTimeoutCharacters);
    auto time = character_time(characters);
    line_time_ += time;
    if (mode_ == Mode::Wait) std::this_thread::sleep_until(started + time);
    return result;
}

}  // namespace qx::hart
