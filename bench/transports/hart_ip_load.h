// Load on the HART-IP server, bounded in clients and time, on loopback: each
// client opens a session, reads as an upload does, writes, closes, and does
// it again; beside them peers that send garbage, hang up in the middle of a
// request, or hold a session idle. Each client asks with a command of its
// own among those the meter does not implement (the reply carries the
// command back) and writes a message of its own (the reply echoes it), so a
// reply that reached the wrong client shows. The benchmark and a test run it.
#pragma once

#include <algorithm>
#include <atomic>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "device/meter.h"
#include "hart/frame.h"
#include "hart/hart_ip_client.h"
#include "hart/hart_ip_server.h"
#include "tests/hart_ip_raw_peer.h"

namespace qx::bench {

struct LoadSettings {
    int clients = 32;
    std::chrono::milliseconds duration{3000};
    int fault_peers = 2;  // of each kind: garbage, hang-up, idle
};

// Latencies in buckets 2 % apart from 1 us to about 10 s: counted without
// allocating, so the load's own bookkeeping does not grow with its length.
class Latencies {
public:
    void add(double us) {
        auto bucket = us <= 1 ? 0 : static_cast<std::size_t>(std::log(us) / std::log(kRatio));
        ++counts_[std::min(bucket, counts_.size() - 1)];
    }
    void add(const Latencies& other) {
        for (std::size_t i = 0; i < counts_.size(); ++i) counts_[i] += other.counts_[i];
    }
    // The latency below which a share `p` of the exchanges lies, to within 2 %.
    double percentile(double p) const {
        std::size_t total = 0, seen = 0;
        for (auto count : counts_) total += count;
        for (std::size_t i = 0; i < counts_.size(); ++i)
            if ((seen += counts_[i]) > static_cast<std::size_t>(p * static_cast<double>(total)))
                return std::pow(kRatio, static_cast<double>(i));
        return 0;
    }

private:
    static constexpr double kRatio = 1.02;
    std::array<std::size_t, 820> counts_{};
};

struct LoadFigures {
    std::size_t requests = 0, answered = 0, wrong = 0, failed_sessions = 0;
    Latencies latencies;
    double seconds = 0;
    long rss_kb_early = 0, rss_kb_late = 0;
    std::size_t peers_after = 0, sessions_after = 0;
};

inline long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

namespace load {

using Bytes = std::vector<std::uint8_t>;

// One client's loop until the deadline; its figures go to `figures`.
inline void client_loop(int index, bool udp, std::uint16_t port, hart::LongAddress meter,
                        std::chrono::steady_clock::time_point deadline, LoadFigures& figures, std::mutex& mutex) {
    LoadFigures mine;
    auto own_command = static_cast<std::uint8_t>(100 + index);  // not implemented by the meter
    Bytes message(24);
    for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<std::uint8_t>(index * 7 + i);
    while (std::chrono::steady_clock::now() < deadline) {
        try {
            hart::ip::ClientOptions options;
            options.port = port;
            options.udp = udp;
            hart::ip::Client client(options);
            auto ask = [&](const hart::Frame& request, auto check) {
                auto bytes = hart::encode_frame(request);
                auto started = std::chrono::steady_clock::now();
                auto result = client.exchange(bytes);
                mine.latencies.add(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count());
                ++mine.requests;
                if (result.outcome != hart::Exchanged::Outcome::Reply) return;
                ++mine.answered;
                try {
                    if (!check(hart::decode_frame(result.reply))) ++mine.wrong;
                } catch (const hart::FrameError&) {
                    ++mine.wrong;
                }
            };
            ask({hart::PollingAddress{0}, 0, std::nullopt, {}}, [](const hart::Frame& r) { return r.command == 0; });
            for (std::uint8_t command : {std::uint8_t{1}, std::uint8_t{3}, std::uint8_t{13}, std::uint8_t{48}})
                ask({meter, command, std::nullopt, {}}, [command](const hart::Frame& r) { return r.command == command; });
            ask({meter, own_command, std::nullopt, {}}, [own_command](const hart::Frame& r) {
                return r.command == own_command && r.status->response_code == device::response::kNotImplemented;
            });
            ask({meter, 17, std::nullopt, message}, [&message](const hart::Frame& r) {
                return r.command == 17 && (r.status->response_code != 0 || r.data == message);
            });
        } catch (const hart::TransportError&) {
            ++mine.failed_sessions;
        }
    }
    std::lock_guard lock(mutex);
    figures.requests += mine.requests;
    figures.answered += mine.answered;
    figures.wrong += mine.wrong;
    figures.failed_sessions += mine.failed_sessions;
    figures.latencies.add(mine.latencies);
}

// Garbage, hang-ups in the middle of a request, idle sessions, until the deadline.
inline void fault_loop(int kind, bool udp, std::uint16_t tcp_port, std::uint16_t udp_port,
                       std::chrono::steady_clock::time_point deadline) {
    std::mt19937 random(static_cast<unsigned>(kind * 2 + udp));
    std::optional<test::RawPeer> idle;
    std::uint16_t port = udp ? udp_port : tcp_port;
    while (std::chrono::steady_clock::now() < deadline) {
        try {
            if (kind == 0) {
                test::RawPeer peer(port, udp);
                Bytes junk(1 + random() % 64);
                for (auto& byte : junk) byte = static_cast<std::uint8_t>(random());
                peer.send(junk);
            } else if (kind == 1) {
                // A UDP peer cannot hang up: this one is TCP whatever it was given.
                test::RawPeer peer(tcp_port, false);
                peer.send(peer.initiate());
                peer.receive();
                auto request = hart::ip::encode(peer.request(hart::ip::message_id::kTokenPassingPdu, {0x82, 0x26}));
                peer.send(std::span(request).first(request.size() / 2));
            } else if (!idle) {
                idle.emplace(port, udp);
                idle->send(idle->initiate(std::chrono::milliseconds(500)));
                idle->receive();
            }
        } catch (const std::exception&) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace load

// Serves the meter and loads it; half the clients on TCP, half on UDP.
inline LoadFigures run_load(const LoadSettings& settings) {
    device::Meter meter;
    std::mutex meter_mutex;
    hart::ip::ServerOptions options;
    options.port = 0;
    options.limits.sessions = static_cast<std::size_t>(settings.clients + 3 * settings.fault_peers);
    options.unopened_close = std::chrono::milliseconds(500);
    hart::ip::Server server(options, [&](std::span<const std::uint8_t> request) {
        std::lock_guard lock(meter_mutex);
        return meter.answer(request);
    });
    LoadFigures figures;
    std::mutex mutex;
    auto started = std::chrono::steady_clock::now();
    auto deadline = started + settings.duration;
    std::vector<std::thread> threads;
    for (int i = 0; i < settings.clients; ++i) {
        bool udp = i % 2 == 1;
        threads.emplace_back(load::client_loop, i, udp, udp ? server.udp_port() : server.tcp_port(), meter.address(),
                             deadline, std::ref(figures), std::ref(mutex));
    }
    for (int kind = 0; kind < 3; ++kind)
        for (int i = 0; i < settings.fault_peers; ++i) {
            bool udp = i % 2 == 1;
            threads.emplace_back(load::fault_loop, kind, udp, server.tcp_port(), server.udp_port(), deadline);
        }
    // Memory once every thread has warmed up, and again near the end.
    std::this_thread::sleep_until(started + settings.duration / 4);
    figures.rss_kb_early = resident_kb();
    std::this_thread::sleep_until(deadline - settings.duration / 20);
    figures.rss_kb_late = resident_kb();
    for (auto& thread : threads) thread.join();
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Every peer is let go: closed sessions at once, hung-up ones when TCP
    // notices, garbage without a trace.
    for (int i = 0; i < 200 && (server.peers() > 0 || server.open_sessions() > 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    figures.peers_after = server.peers();
    figures.sessions_after = server.open_sessions();
    return figures;
}

}  // namespace qx::bench
