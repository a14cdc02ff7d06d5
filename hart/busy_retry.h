// HART lets a master ask again when a device answers Busy (response code
// 32): this transport does so, after a pause, up to the given attempts, and
// passes every other outcome through.
#pragma once

#include <chrono>
#include <memory>

#include "hart/transport.h"

namespace qx::hart {

inline constexpr std::uint8_t kBusy = 32;

class BusyRetry final : public Transport {
public:
    BusyRetry(std::unique_ptr<Transport> inner, int attempts = 3,
              std::chrono::milliseconds pause = std::chrono::milliseconds(100))
        : inner_(std::move(inner)), attempts_(attempts), pause_(pause) {}

    Exchanged exchange(std::span<const std::uint8_t> request) override;

private:
    std::unique_ptr<Transport> inner_;
    int attempts_;
    std::chrono::milliseconds pause_;
};

}  // namespace qx::hart
