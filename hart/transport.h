// The seam between a host and a field device: one request frame out, one
// reply frame back, or nothing with the reason. The in-process meter, a
// HART-IP connection and a serial modem are transports; a transport never
// looks inside the frames it carries.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qx::hart {

struct Exchanged {
    enum class Outcome {
        Reply,    // `reply` holds the bytes that came back
        Timeout,  // nothing came back in time
        Error,    // the transport failed; `error` says how
    } outcome = Outcome::Timeout;
    std::vector<std::uint8_t> reply;
    std::string error;

    static Exchanged replied(std::vector<std::uint8_t> bytes) { return {Outcome::Reply, std::move(bytes), {}}; }
    static Exchanged timed_out() { return {Outcome::Timeout, {}, {}}; }
    static Exchanged failed(std::string why) { return {Outcome::Error, {}, std::move(why)}; }
};

class Transport {
public:
    virtual ~Transport() = default;
    // Sends the bytes of one request frame and waits for the device's reply.
    virtual Exchanged exchange(std::span<const std::uint8_t> request) = 0;
};

// A device in this process: whatever answers a request's bytes, or stays
// silent (a timeout).
class InProcess final : public Transport {
public:
    using Device = std::function<std::optional<std::vector<std::uint8_t>>(std::span<const std::uint8_t> request)>;
    explicit InProcess(Device device) : device_(std::move(device)) {}

    Exchanged exchange(std::span<const std::uint8_t> request) override {
        auto reply = device_(request);
        return reply ? Exchanged::replied(std::move(*reply)) : Exchanged::timed_out();
    }

private:
    Device device_;
};

}  // namespace qx::hart
