#include "cli/meter_serve.h"

#include <signal.h>

#include <iostream>
#include <memory>
#include <mutex>

#include "cli/arguments.h"
#include "cli/listen.h"
#include "device/state_file.h"
#include "device/meter.h"
#include "hart/hart_ip_server.h"
#include "hart/serial_server.h"

namespace qx::cli {
namespace {

// HOST:PORT, HOST, or [IPv6]:PORT.
hart::ip::ServerOptions listen_address(const std::string& text, std::size_t sessions) {
    hart::ip::ServerOptions options;
    options.limits.sessions = sessions;
    ListenAddress address = cli::listen_address(text);
    options.address = address.host;
    if (address.port) options.port = *address.port;
    return options;
}

// How long to wait for another process to let go of the state file.
constexpr std::chrono::seconds kStateWait{10};

// How often the state file is brought up to date while serving. The store
// moves with every request (the totalizers count on), so saving after each
// one would mean a flush to disk per request.
constexpr std::chrono::seconds kSaveInterval{1};

// The meter behind both servers, one request at a time; its state file.
class ServedMeter {
public:
    explicit ServedMeter(const std::optional<std::filesystem::path>& file)
        : state_(file ? std::make_unique<device::StateFile>(*file, kStateWait) : nullptr),
          meter_(state_ ? device::Meter(state_->loaded()) : device::Meter()), saved_(meter_.store()) {}

    std::optional<std::vector<std::uint8_t>> answer(std::span<const std::uint8_t> request) {
        std::lock_guard lock(mutex_);
        return meter_.answer(request);
    }

    // Saves the store when it changed since the last save.
    void save_if_changed() {
        std::lock_guard lock(mutex_);
        if (state_ && !(meter_.store() == saved_)) save();
    }

    std::optional<std::string> interrupted() const { return state_ ? state_->interrupted() : std::nullopt; }

    void finish() {
        std::lock_guard lock(mutex_);
        if (state_) save();
    }

private:
    void save() {
        state_->save(meter_.store());
        saved_ = meter_.store();
    }

    std::mutex mutex_;
    std::unique_ptr<device::StateFile> state_;  // taken while serving
    device::Meter meter_;
    device::ParameterStore saved_;
};

}  // namespace

CLI::App* add_meter_serve(CLI::App& app, MeterServeOptions& options) {
    auto* meter = app.add_subcommand("meter", "The simulated meter.");
    meter->require_subcommand(1);
    auto* serve = meter->add_subcommand("serve", "Serves the simulated meter over HART-IP and a serial line.");
    serve->add_option("--listen", options.listen, "HART-IP on HOST:PORT, TCP and UDP (default 127.0.0.1:5094)");
    serve->add_option("--state", options.state,
                      "The meter keeps its parameters in FILE (created with the defaults when missing)");
    serve->add_option("--serial", options.serial, "Also answer on the serial port or pseudo-terminal PTY");
    serve->add_flag("--paced", options.paced, "The serial line takes the time of 1200 baud");
    serve->add_option("--sessions", options.sessions, "HART-IP sessions open at once (default 8)")
        ->check(CLI::Range(1, 1024));
    return serve;
}

void meter_serve(const MeterServeOptions& options, std::ostream& out) {
    auto server_options = listen_address(options.listen, options.sessions);
    // The signals are taken here, by sigtimedwait, and by no other thread: the
    // servers' threads inherit the mask.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    ServedMeter meter(options.state);
    if (auto interrupted = meter.interrupted())
        std::cerr << "quorvex: the last operation on " << options.state->string() << " did not finish: " << *interrupted
                  << "\n";
    auto device = [&meter](std::span<const std::uint8_t> request) { return meter.answer(request); };
    hart::ip::Server server(server_options, device);
    std::unique_ptr<hart::SerialServer> serial;
    if (options.serial) serial = std::make_unique<hart::SerialServer>(*options.serial, device, options.paced);
    out << "serving the meter on HART-IP " << server_options.address << " TCP port " << server.tcp_port()
        << ", UDP port " << server.udp_port();
    if (options.serial) out << ", and on the serial line " << *options.serial;
    out << std::endl;

    const timespec interval{kSaveInterval.count(), 0};
    while (sigtimedwait(&stop_signals, nullptr, &interval) < 0) meter.save_if_changed();
    server.stop();
    if (serial) serial->stop();
    meter.finish();
    out << "stopped" << std::endl;
}

}  // namespace qx::cli
