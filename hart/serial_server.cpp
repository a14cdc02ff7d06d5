#include "hart/serial_server.h"

#include "hart/link_model.h"
#include "hart/transport_error.h"

namespace qx::hart {
namespace {

// How often the serving thread looks whether it is to stop.
constexpr std::chrono::milliseconds kStopCheck{100};

}  // namespace

SerialServer::SerialServer(const std::string& path, ip::Responder device, bool paced)
    : line_(path), device_(std::move(device)), paced_(paced), thread_([this] { serve(); }) {}

SerialServer::~SerialServer() { stop(); }

void SerialServer::stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
}

void SerialServer::serve() {
    while (!stopping_) {
        try {
            auto request = line_.receive(kStopCheck, character_time(3));
            if (!request.whole) continue;  // nothing, or a broken frame: a device stays silent
            auto reply = device_(request.bytes);
            if (!reply) continue;
            if (paced_) std::this_thread::sleep_for(character_time(kTurnaroundCharacters));
            line_.send(*reply);
            // A pseudo-terminal takes the reply at once; the loop is busy for its length.
            if (paced_) std::this_thread::sleep_for(character_time(reply->size()));
        } catch (const TransportError&) {
            // The other end went away (a pseudo-terminal closed); wait for it.
            std::this_thread::sleep_for(kStopCheck);
        }
    }
}

}  // namespace qx::hart
