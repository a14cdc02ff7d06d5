// How a sub-command of the command line reaches the simulated meter: the
// in-process meter, from its state file when one is given, with the frame
// trace and the state file as links around it, the connection to it, and a
// progress bar for its longer flows.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/concat.h"
#include "cli/device_commands.h"
#include "cli/device_links.h"
#include "hart/device_locator.h"
#include "hart/transport.h"
#include "session/connection.h"

namespace qx::cli {

// A progress bar on stderr while it is a terminal, nothing otherwise; the
// line is cleared when the work is done or given up.
class ProgressBar {
public:
    explicit ProgressBar(std::string what) : what_(std::move(what)), shown_(isatty(STDERR_FILENO) == 1) {}
    ~ProgressBar() { clear(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    session::DeviceSession::Progress callback() {
        if (!shown_) return {};
        return [this](std::size_t done, std::size_t total) { draw(done, total); };
    }

private:
    void draw(std::size_t done, std::size_t total) {
        constexpr std::size_t kWidth = 30;
        std::size_t filled = total == 0 ? kWidth : std::min(done, total) * kWidth / total;
        std::string bar = concat("\r", what_, " [");
        bar.append(filled, '#');
        bar.append(kWidth - filled, ' ');
        bar += concat("] ", std::to_string(done), "/", std::to_string(total));
        width_ = bar.size();
        std::cerr << bar << std::flush;
    }

    void clear() {
        if (width_ > 0) std::cerr << concat("\r", std::string(width_, ' '), "\r") << std::flush;
    }

    std::string what_;
    bool shown_;
    std::size_t width_ = 0;
};

// The device a --device locator names; a locator that is no locator is a usage error.
inline std::unique_ptr<hart::Transport> open_device(const std::string& locator) {
    try {
        return hart::open_device(locator);
    } catch (const hart::DeviceLocatorError& error) {
        throw UsageError(error.what());
    }
}

// The device --device names, or else the in-process meter, from its state
// file when one is given; and the connection to it once the arguments are
// known to be right.
class Device {
public:
    void require(host::ItemKind kind, const std::string& name, const char* what) const {
        if (!connection_.registered(kind, name)) throw UsageError(concat("unknown ", what, " '", name, "'"));
    }

    session::Connection& open(const DeviceOptions& options, ProgressBar& progress) {
        if (options.state && options.trace && device::StateFile::same_file(*options.state, *options.trace))
            throw UsageError("--state and --trace name the same file");
        if (options.state && options.device) throw UsageError("--state is the simulated meter's, not --device's");
        if (options.device) {
            transport_ = open_device(*options.device);
        } else {
            if (options.state) state_ = take_state_file(*options.state);
            meter_ = state_ ? std::make_shared<device::Meter>(state_->loaded()) : std::make_shared<device::Meter>();
            transport_ = std::make_unique<hart::InProcess>(
                [meter = meter_](std::span<const std::uint8_t> request) { return meter->answer(request); });
        }
        if (options.trace) {
            trace_.open(*options.trace, std::ios::trunc);
            if (!trace_) throw std::runtime_error(concat("cannot write the trace file ", options.trace->string()));
        }
        session::ConnectionSettings settings;
        settings.wrap = [&](std::shared_ptr<session::FrameLink> frames) {
            std::shared_ptr<kernel::DeviceLink> link = frames;
            if (options.trace) link = trace_link_ = std::make_shared<TraceLink>(frames, trace_, *options.trace);
            if (options.state) link = std::make_shared<StateFileLink>(link, meter_, state_);
            return link;
        };
        settings.user = connection_.answering_user(options.answers, options.abort_at, options.language);
        settings.progress = progress.callback();
        settings.language = options.language;
        connection_.open(*transport_, std::move(settings));
        return connection_;
    }

    session::Connection& connection() { return connection_; }

    // An operation of several writes on the state file, which a call that
    // is killed before end() leaves recorded.
    void begin(const std::string& operation) {
        if (state_) state_->begin(operation);
    }
    void end() {
        if (state_) state_->end();
    }
    // The output of a call that went through: a state file that was missing
    // is created, and a trace that could not be written fails the call.
    CommandOutput finish(CommandOutput output) {
        if (state_) state_->create_if_missing(meter_->store());
        if (trace_link_ && trace_link_->failure()) output.failure = trace_link_->failure();
        return output;
    }

private:
    std::shared_ptr<device::StateFile> state_;  // taken for the whole call
    std::ofstream trace_;  // outlives the links that write to it
    std::shared_ptr<TraceLink> trace_link_;
    session::Connection connection_;
    std::shared_ptr<device::Meter> meter_;
    std::unique_ptr<hart::Transport> transport_;
};

}  // namespace qx::cli
