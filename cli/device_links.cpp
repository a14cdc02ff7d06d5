/*
 * Wraps device links so that a send leaves a record behind: its frames as lines of text, or the
 * meter's store in its state file. Both wrappers call the inner link first and hand back its
 * result unchanged. The state file itself is taken beforehand, with a limit on the wait.
 */
#include "cli/device_links.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "cli/arguments.h"
#include "cli/concat.h"
#include "session/parsing.h"

namespace qx::cli {
namespace {

// The read operation of the module's command records.
constexpr LONG kRead = 0;

}  // namespace

std::string frame_hex(const hart::Bytes& frame) {
    // Only the leading FF bytes are skipped, so FF FF 82 FF gives "82 FF"; a frame of nothing but
    // FF gives an empty text.
    auto delimiter = std::find_if(frame.begin(), frame.end(), [](std::uint8_t byte) { return byte != 0xFF; });
    std::string text;
    for (auto byte = delimiter; byte != frame.end(); ++byte) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", *byte);
        if (!text.empty()) text += ' ';
        text += pair;
    }
    return text;
}

TraceLink::TraceLink(std::shared_ptr<session::FrameLink> link, std::ostream& out, std::filesystem::path file)
    : link_(std::move(link)), out_(out), file_(std::move(file)) {}

kernel::SendResult TraceLink::send(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction) {
    kernel::SendResult result = link_->send(exchange, command, transaction);
    // Tested after the send, so a failed trace stops the writing but never the exchange.
    if (failure_) return result;
    if (!link_->last_request().empty()) out_ << "> " << frame_hex(link_->last_request()) << '\n';
    if (!link_->last_reply().empty()) out_ << "< " << frame_hex(link_->last_reply()) << '\n';
    // A stream stays failed after a bad write, so this one test covers both lines above as well as
    // the flush.
    if (!out_.flush()) failure_ = "cannot write the trace file " + file_.string();
    return result;
}

std::shared_ptr<device::StateFile> take_state_file(const std::filesystem::path& file) {
    constexpr double kDefaultWait = 10;
    double seconds = kDefaultWait;
    if (const char* given = std::getenv("QUORVEX_STATE_WAIT")) {
        // Zero is allowed and a day is the most. Fractions survive the conversion to milliseconds:
        // 0.5 becomes 500.
        auto number = session::decimal(given);
        if (!number || *number < 0 || *number > 24 * 3600)
            throw UsageError(concat("QUORVEX_STATE_WAIT: '", given, "' is no number of seconds"));
        seconds = *number;
    }
    auto state = std::make_shared<device::StateFile>(
        file, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds)));
    // Only a notice: the state is returned and used all the same.
    if (state->interrupted())
        std::cerr << concat("quorvex: the last operation on ", file.string(), " did not finish: ", *state->interrupted(),
                            "\n");
    return state;
}

StateFileLink::StateFileLink(std::shared_ptr<kernel::DeviceLink> inner, std::shared_ptr<device::Meter> meter,
                             std::shared_ptr<device::StateFile> state)
    : inner_(std::move(inner)), meter_(std::move(meter)), state_(std::move(state)) {}

kernel::SendResult StateFileLink::send(kernel::DeviceExchange& exchange, int command,
                                       std::optional<int> transaction) {
    kernel::SendResult result = inner_->send(exchange, command, transaction);
    auto layout = exchange.command();
    // A command without a layout, or whose layout gives no operation, counts as a read and saves
    // nothing.
    bool changes = layout && layout->operation.value_or(kRead) != kRead;
    // The response code is tested before it is dereferenced; an unanswered or refused command
    // leaves the file as it was.
    if (changes && result.response_code && session::accepted(*layout, *result.response_code))
        state_->save(meter_->store());
    return result;
}

}  // namespace qx::cli
