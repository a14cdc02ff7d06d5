// The transports' figures, for make bench: the HART-IP server under load on
// loopback against a bare loopback round trip, and how long connecting to
// the meter and uploading its menu tree takes on a real 1200-baud loop.
// Exits with 1 when the load went wrong: a reply to the wrong client, a
// request lost, a peer not let go, memory that grew.
//
//     quorvex_transport_bench [CLIENTS [SECONDS]]
// Boost 1.74's Asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>

#include <cstdio>
#include <cstdlib>

#include "bench/transports/hart_ip_load.h"
#include "hart/link_model.h"
#include "session/connection.h"

namespace {

using namespace qx;
namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;

// Round trips of a message the size of a HART-IP PDU through a TCP echo on
// loopback: the floor under any server's latency.
bench::Latencies bare_round_trips(int count) {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    std::thread echo([&] {
        auto socket = acceptor.accept();
        std::array<std::uint8_t, 64> buffer{};
        boost::system::error_code error;
        while (!error) {
            auto size = socket.read_some(asio::buffer(buffer), error);
            if (!error) asio::write(socket, asio::buffer(buffer.data(), size), error);
        }
    });
    asio::ip::tcp::socket client(io);
    client.connect(acceptor.local_endpoint());
    client.set_option(asio::ip::tcp::no_delay(true));
    std::array<std::uint8_t, 20> message{};
    bench::Latencies times;
    for (int i = 0; i < count; ++i) {
        auto started = Clock::now();
        asio::write(client, asio::buffer(message));
        asio::read(client, asio::buffer(message));
        times.add(std::chrono::duration<double, std::micro>(Clock::now() - started).count());
    }
    client.close();
    echo.join();
    return times;
}

// What `quorvex menu` asks of the meter (command 0, the upload list, the
// root menu's variables), its frames charged at 1200 baud.
void loop_time_of_connect() {
    device::Meter meter;
    hart::InProcess in_process([&](std::span<const std::uint8_t> request) { return meter.answer(request); });
    struct Counting final : hart::Transport {
        explicit Counting(hart::Transport& inner) : inner(inner) {}
        hart::Exchanged exchange(std::span<const std::uint8_t> request) override {
            ++frames;
            bytes += request.size();
            auto result = inner.exchange(request);
            bytes += result.reply.size();
            return result;
        }
        hart::Transport& inner;
        std::size_t frames = 0, bytes = 0;
    } counting(in_process);
    hart::LinkModel loop(counting, hart::LinkModel::Mode::Charge);
    session::Connection connection;
    auto started = Clock::now();
    connection.open(loop, {});
    connection.upload_standard_list();
    connection.upload("root_menu");
    double here = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("quorvex menu on a 1200-baud loop: %zu frames, %zu bytes, %.1f s on the loop (%.3f s here)\n",
                counting.frames, counting.bytes, std::chrono::duration<double>(loop.line_time()).count(), here);
}

}  // namespace

int main(int argc, char** argv) {
    bench::LoadSettings settings;
    if (argc > 1) settings.clients = std::atoi(argv[1]);
    if (argc > 2) settings.duration = std::chrono::milliseconds(std::atoi(argv[2]) * 1000);

    auto bare = bare_round_trips(5000);
    double bare_p50 = bare.percentile(0.5), bare_p99 = bare.percentile(0.99);
    auto figures = bench::run_load(settings);
    double p50 = figures.latencies.percentile(0.5), p90 = figures.latencies.percentile(0.9),
           p99 = figures.latencies.percentile(0.99);
    std::size_t lost = figures.requests - figures.answered;
    long growth = figures.rss_kb_late - figures.rss_kb_early;
    std::printf("HART-IP load: %d clients (TCP and UDP) for %.1f s, with garbage, hang-ups and idle sessions beside them\n",
                settings.clients, figures.seconds);
    std::printf("  %zu requests, %.0f requests/s, %zu sessions refused\n", figures.requests,
                static_cast<double>(figures.requests) / figures.seconds, figures.failed_sessions);
    std::printf("  latency p50 %.0f us, p90 %.0f us, p99 %.0f us; bare loopback round trip p50 %.0f us, p99 %.0f us "
                "(p50 %.1fx)\n",
                p50, p90, p99, bare_p50, bare_p99, bare_p50 > 0 ? p50 / bare_p50 : 0);
    std::printf("  replies to the wrong client %zu, requests lost %zu, peers left %zu, sessions left %zu, "
                "memory %ld kB -> %ld kB\n",
                figures.wrong, lost, figures.peers_after, figures.sessions_after, figures.rss_kb_early,
                figures.rss_kb_late);
    loop_time_of_connect();
    // Memory is flat when the late figure is within a megabyte of the early one.
    bool sound = figures.wrong == 0 && lost == 0 && figures.failed_sessions == 0 && figures.peers_after == 0 &&
                 figures.sessions_after == 0 && growth < 1024;
    if (!sound) std::printf("HART-IP load: FAILED\n");
    return sound ? 0 : 1;
}
