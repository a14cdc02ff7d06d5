#include "cli/serve.h"

#include <signal.h>

#include <memory>

#include "cli/arguments.h"
#include "cli/listen.h"
#include "cli/device_links.h"
#include "device/meter.h"
#include "hart/device_locator.h"
#include "web/web_server.h"

namespace qx::cli {
namespace {

// HOST:PORT, HOST, or [IPv6]:PORT, as --listen gives it.
web::WebOptions listen_on(const std::string& text) {
    web::WebOptions options;
    ListenAddress address = listen_address(text);
    options.address = address.host;
    if (address.port) options.port = *address.port;
    return options;
}

// The simulated meter in this process, from its state file when one is
// given; the state file is saved after every change the meter accepts.
class InProcessMeter {
public:
    explicit InProcessMeter(const std::optional<std::filesystem::path>& file)
        : state_(file ? take_state_file(*file) : nullptr),
          meter_(state_ ? std::make_shared<device::Meter>(state_->loaded()) : std::make_shared<device::Meter>()),
          transport_([meter = meter_](std::span<const std::uint8_t> request) { return meter->answer(request); }) {}

    web::DeviceSource source() {
        web::DeviceSource source;
        source.description = "simulated meter";
        source.transport = [this]() -> hart::Transport& { return transport_; };
        if (state_) {
            source.wrap = [this](std::shared_ptr<session::FrameLink> frames) -> std::shared_ptr<kernel::DeviceLink> {
                return std::make_shared<StateFileLink>(frames, meter_, state_);
            };
            source.begins = [this](const std::string& operation) { state_->begin(operation); };
            source.ends = [this] { state_->end(); };
        }
        return source;
    }

    // A state file that was missing is created once the server stops.
    void finish() {
        if (state_) state_->create_if_missing(meter_->store());
    }

private:
    std::shared_ptr<device::StateFile> state_;
    std::shared_ptr<device::Meter> meter_;
    hart::InProcess transport_;
};

// A device reached through a transport: opened again for each connection
// attempt, so that a device that went away is found once it is back.
class RemoteDevice {
public:
    explicit RemoteDevice(std::string locator) : locator_(std::move(locator)) {}

    web::DeviceSource source() {
        web::DeviceSource source;
        source.description = locator_;
        source.transport = [this]() -> hart::Transport& {
            transport_ = hart::open_device(locator_);
            return *transport_;
        };
        return source;
    }

private:
    std::string locator_;
    std::unique_ptr<hart::Transport> transport_;
};

}  // namespace

CLI::App* add_serve(CLI::App& app, ServeOptions& options) {
    auto* serve = app.add_subcommand("serve", "Serves the device in the browser (the web host).");
    serve->add_option("--listen", options.listen,
                      "The page on HOST:PORT (default 127.0.0.1:8080); another address than loopback asks for a token");
    auto* device = serve->add_option("--device", options.device,
                                     "The device: hart-ip://HOST[:PORT][?udp] or serial:PATH (default: the simulated meter)");
    serve->add_option("--state", options.state,
                      "The simulated meter keeps its parameters in FILE (created with the defaults when missing)")
        ->excludes(device);
    return serve;
}

void serve(const ServeOptions& options, std::ostream& out) {
    web::WebOptions web_options = listen_on(options.listen);
    if (!web::is_loopback(web_options.address)) web_options.token = web::make_token();
    if (options.device) {
        try {
            hart::parse_device_locator(*options.device);
        } catch (const hart::DeviceLocatorError& error) {
            throw UsageError(std::string("--device: ") + error.what());
        }
    }
    // The signals are taken here, by sigwait, and by no other thread: the
    // server's threads inherit the mask.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    std::optional<InProcessMeter> meter;
    std::optional<RemoteDevice> remote;
    web::DeviceSource source = options.device ? remote.emplace(*options.device).source()
                                              : meter.emplace(options.state).source();
    web::WebServer server(web_options, std::move(source));
    std::string host = web_options.address.find(':') != std::string::npos ? "[" + web_options.address + "]"
                                                                          : web_options.address;
    out << "serving the device on http://" << host << ":" << server.port() << "/";
    if (web_options.token) out << "?token=" << *web_options.token;
    out << std::endl;

    int signal = 0;
    sigwait(&stop_signals, &signal);
    server.stop();
    if (meter) meter->finish();
    out << "stopped" << std::endl;
}

}  // namespace qx::cli
