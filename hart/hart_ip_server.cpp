#include "hart/hart_ip_server.h"

// Boost 1.74's Asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>

#include <array>
#include <atomic>
#include <map>
#include <thread>

namespace qx::hart::ip {

namespace asio = boost::asio;
using asio::ip::tcp;
using asio::ip::udp;
using Clock = std::chrono::steady_clock;

struct Server::Impl {
    Impl(ServerOptions options, Responder device);
    void accept();
    void receive();
    void answer_datagram(std::span<const std::uint8_t> datagram);
    void sweep();

    ServerOptions options;
    Responder device;
    SessionSlots slots;
    std::atomic<std::size_t> peers{0};
    // Declared after what the sessions refer to, so that pending handlers
    // (which hold the connections) go first.
    asio::io_context io;
    tcp::acceptor acceptor{io};
    udp::socket datagrams{io};
    std::array<std::uint8_t, kMaximumMessage + 1> datagram{};
    udp::endpoint sender;
    struct UdpPeer {
        std::unique_ptr<ServerSession> session;
        Clock::time_point deadline;
    };
    std::map<udp::endpoint, UdpPeer> udp_peers;
    asio::steady_timer sweeper{io};
    std::thread thread;
};

namespace {

// One TCP peer: reads messages as they come, answers each in order, and is
// let go when its session closes, its stream breaks or it stays idle.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, SessionSlots& slots, const ServerOptions& options, const Responder& device,
               std::atomic<std::size_t>& peers)
        : socket_(std::move(socket)), timer_(socket_.get_executor()), session_(slots, options.limits, device),
          unopened_close_(options.unopened_close), peers_(peers) {
        ++peers_;
        boost::system::error_code ignored;  // each reply goes out as soon as it is written
        socket_.set_option(tcp::no_delay(true), ignored);
    }
    ~Connection() { --peers_; }

    void start() {
        arm(unopened_close_);
        read();
    }

private:
    void arm(std::chrono::milliseconds idle) {
        timer_.expires_after(idle);
        timer_.async_wait([self = shared_from_this()](boost::system::error_code error) {
            if (!error) self->shut();
        });
    }

    void read() {
        socket_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](boost::system::error_code error,
                                                                                  std::size_t size) {
            if (error) return self->shut();
            self->framer_.feed(std::span(self->chunk_.data(), size));
            self->answer();
        });
    }

    // Answers every whole message buffered, in one write.
    void answer() {
        bool close = false, received = false;
        out_.clear();
        while (!close) {
            auto next = framer_.next();
            ServerSession::Outcome outcome;
            if (auto* message = std::get_if<Message>(&next)) {
                outcome = session_.handle(*message);
                received = true;
            } else if (auto* broken = std::get_if<StreamFramer::Broken>(&next)) {
                outcome = session_.broken(*broken);
            } else {
                break;
            }
            if (outcome.reply) {
                auto bytes = encode(*outcome.reply);
                out_.insert(out_.end(), bytes.begin(), bytes.end());
            }
            close = outcome.close;
        }
        if (received) arm(session_.open() ? session_.inactivity() : unopened_close_);
        if (out_.empty()) return close ? shut() : read();
        asio::async_write(socket_, asio::buffer(out_), [self = shared_from_this(), close](boost::system::error_code error,
                                                                                        std::size_t) {
            if (error || close) return self->shut();
            self->read();
        });
    }

    void shut() {
        boost::system::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        timer_.cancel();
    }

    tcp::socket socket_;
    asio::steady_timer timer_;
    ServerSession session_;
    std::chrono::milliseconds unopened_close_;
    std::atomic<std::size_t>& peers_;
    StreamFramer framer_;
    std::array<std::uint8_t, 1024> chunk_{};
    std::vector<std::uint8_t> out_;
};

asio::ip::address parse_address(const std::string& text) {
    boost::system::error_code error;
    auto address = asio::ip::make_address(text, error);
    if (error) throw ServeError("'" + text + "' is not an IP address");
    return address;
}

template <class Socket, class Endpoint>
void bind(Socket& socket, const Endpoint& endpoint, const char* protocol) {
    boost::system::error_code error;
    socket.open(endpoint.protocol(), error);
    if (!error) socket.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) socket.bind(endpoint, error);
    if (error)
        throw ServeError(std::string("cannot listen on ") + protocol + " " + endpoint.address().to_string() + ":" +
                         std::to_string(endpoint.port()) + ": " + error.message());
}

}  // namespace

Server::Impl::Impl(ServerOptions given, Responder responder)
    : options(std::move(given)), device(std::move(responder)), slots(options.limits.sessions) {
    auto address = parse_address(options.address);
    bind(acceptor, tcp::endpoint(address, options.port), "TCP");
    boost::system::error_code error;
    acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) throw ServeError("cannot listen on TCP: " + error.message());
    bind(datagrams, udp::endpoint(address, options.port), "UDP");
    accept();
    receive();
    sweep();
    thread = std::thread([this] { io.run(); });
}

void Server::Impl::accept() {
    acceptor.async_accept([this](boost::system::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (!error) std::make_shared<Connection>(std::move(socket), slots, options, device, peers)->start();
        accept();
    });
}

void Server::Impl::receive() {
    datagrams.async_receive_from(asio::buffer(datagram), sender,
                                 [this](boost::system::error_code error, std::size_t size) {
                                     if (error == asio::error::operation_aborted) return;
                                     if (!error) answer_datagram(std::span(datagram.data(), size));
                                     receive();
                                 });
}

// A datagram is one message: its byte count must be its size.
void Server::Impl::answer_datagram(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, kHeaderSize> padded{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), kHeaderSize), padded.begin());
    Header header = *decode_header(padded);
    auto [place, fresh] = udp_peers.try_emplace(sender);
    UdpPeer& peer = place->second;
    if (fresh) {
        peer.session = std::make_unique<ServerSession>(slots, options.limits, device);
        ++peers;
    }
    ServerSession::Outcome outcome;
    if (bytes.size() < kHeaderSize || header.byte_count < kHeaderSize)
        outcome = peer.session->broken({header, status::kTooFewDataBytes});
    else if (bytes.size() > kMaximumMessage || header.byte_count > kMaximumMessage)
        outcome = peer.session->broken({header, status::kTooLarge});
    else if (header.byte_count != bytes.size())
        outcome = peer.session->broken(
            {header, header.byte_count > bytes.size() ? status::kTooFewDataBytes : status::kTooLarge});
    else
        outcome = peer.session->handle(Message{header, {bytes.begin() + kHeaderSize, bytes.end()}});
    outcome.close = outcome.close && !peer.session->open();
    if (outcome.reply) {
        auto out = encode(*outcome.reply);
        boost::system::error_code ignored;
        datagrams.send_to(asio::buffer(out), sender, 0, ignored);
    }
    // A peer without a session is not kept: garbage from many endpoints
    // leaves nothing behind.
    if (!peer.session->open()) {
        udp_peers.erase(place);
        --peers;
    } else {
        peer.deadline = Clock::now() + peer.session->inactivity();
    }
}

void Server::Impl::sweep() {
    auto now = Clock::now();
    for (auto peer = udp_peers.begin(); peer != udp_peers.end();) {
        if (peer->second.deadline <= now) {
            peer = udp_peers.erase(peer);
            --peers;
        } else {
            ++peer;
        }
    }
    sweeper.expires_after(std::max(options.limits.shortest / 2, std::chrono::milliseconds(10)));
    sweeper.async_wait([this](boost::system::error_code error) {
        if (!error) sweep();
    });
}

Server::Server(ServerOptions options, Responder device)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(device))) {}

Server::~Server() { stop(); }

void Server::stop() {
    if (!impl_->thread.joinable()) return;
    impl_->io.stop();
    impl_->thread.join();
}

std::uint16_t Server::tcp_port() const { return impl_->acceptor.local_endpoint().port(); }
std::uint16_t Server::udp_port() const { return impl_->datagrams.local_endpoint().port(); }
std::size_t Server::open_sessions() const { return impl_->slots.open(); }
std::size_t Server::peers() const { return impl_->peers.load(); }

}  // namespace qx::hart::ip
