/*
 * Carries HART frames to a HART-IP server over TCP or UDP. The constructor connects, starts the
 * one thread that runs the io_context and opens a session; exchange posts a request to that thread
 * and blocks on a future. There start numbers the request and files it in pending, transmit sends
 * it, read and dispatch match an arriving message to it by sequence number, and the timer set by
 * arm resends or gives up. end settles all waiting requests when the session is over. Destruction
 * closes the session first and then stops the thread.
 */
#include "hart/hart_ip_client.h"

// Boost 1.74's Asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>

#include <array>
#include <deque>
#include <future>
#include <map>
#include <optional>
#include <thread>
#include <variant>

#include "hart/frame.h"

namespace qx::hart::ip {

namespace asio = boost::asio;
using asio::ip::tcp;
using asio::ip::udp;

namespace {

std::string seconds(std::chrono::milliseconds time) {
    auto text = std::to_string(time.count() / 1000.0);
    // to_string gives six decimals: 2500 ms is 2.500000 and shrinks to 2.5, while 2000 ms shrinks
    // to "2." and loses the point below.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text + " s";
}

// What a request came to: the message that answered it, or none after the
// last attempt timed out, or the reason the session is over.
struct Answer {
    std::optional<Message> message;
    std::optional<std::string> closed;
};

}  // namespace

// Everything below runs on the client's own thread, except the public entry
// points, which post their work there and wait for it.
struct Client::Impl {
    explicit Impl(ClientOptions options);
    ~Impl();

    Answer request(std::uint8_t id, std::vector<std::uint8_t> body);
    void open_session();
    void close_session();

    // A request on its way, shared by the posted work, the map and the timer handler, so it lives
    // until the last of them lets go. Its promise may be set only once: whoever settles a filed
    // request also takes it out of pending.
    struct Pending {
        explicit Pending(asio::io_context& io) : timer(io) {}
        std::promise<Answer> promise;
        asio::steady_timer timer;
        std::vector<std::uint8_t> bytes;
        int attempts_left = 1;
    };
    void start(std::shared_ptr<Pending> pending, std::uint8_t id, std::vector<std::uint8_t> body);
    void transmit(const std::shared_ptr<Pending>& pending);
    void arm(std::uint16_t sequence, const std::shared_ptr<Pending>& pending);
    void write_next();
    void read();
    void dispatch(Message message);
    void end(std::string why);
    void wait_idle();
    void keep_alive();

    ClientOptions options;
    std::string peer;  // HOST:PORT, for the messages
    // Declared before the sockets, timers and pending requests that use it, so it is destroyed
    // after them.
    asio::io_context io;
    // Keeps io.run() from returning while no operation is outstanding.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    tcp::socket stream{io};
    udp::socket datagrams{io};
    StreamFramer framer;
    // One byte more than the largest message, so an oversized datagram is not cut to exactly a
    // permitted size.
    std::array<std::uint8_t, kMaximumMessage + 1> chunk{};
    // The front buffer is the one being written; it stays queued until its write completes.
    std::deque<std::shared_ptr<std::vector<std::uint8_t>>> writes;
    std::uint16_t sequence = 0;
    std::map<std::uint16_t, std::shared_ptr<Pending>> pending;
    asio::steady_timer idle{io};
    // Zero until the session is open; wait_idle then uses the requested time.
    std::chrono::milliseconds granted{0};
    // Set once, with the first reason, and never cleared: a session that ended does not come back.
    std::optional<std::string> closed;
    std::thread thread;
};

Client::Impl::Impl(ClientOptions given) : options(std::move(given)) {
    peer = options.host + ":" + std::to_string(options.port);
    boost::system::error_code error;
    auto unreachable = [&](const std::string& why) { return TransportError("cannot reach " + peer + ": " + why); };
    if (options.udp) {
        udp::resolver resolver(io);
        auto endpoints = resolver.resolve(options.host, std::to_string(options.port), error);
        if (!error) asio::connect(datagrams, endpoints, error);
        if (error) throw unreachable(error.message());
    } else {
        tcp::resolver resolver(io);
        auto endpoints = resolver.resolve(options.host, std::to_string(options.port), error);
        if (error) throw unreachable(error.message());
        bool done = false;
        asio::async_connect(stream, endpoints, [&](boost::system::error_code result, const tcp::endpoint&) {
            error = result;
            done = true;
        });
        // Runs the connect on the calling thread, as the client's own does not exist yet, and
        // returns early once the connect has finished. This bounds the wait, and the references
        // the handler captured are still alive.
        io.run_for(options.reply_timeout);
        if (!done) throw unreachable("no connection within " + seconds(options.reply_timeout));
        if (error) throw unreachable(error.message());
        stream.set_option(tcp::no_delay(true), error);  // each request goes out as soon as it is written
        // Running out of work left the io_context stopped; without this, run() on the new thread
        // would return at once.
        io.restart();
    }
    work.emplace(io.get_executor());
    // The first receive is queued before the thread starts, so the setup needs no lock.
    read();
    thread = std::thread([this] { io.run(); });
}

Client::Impl::~Impl() {
    // Posted because the sockets and the maps belong to the client's thread. Closing the sockets
    // aborts the outstanding receive, and dropping the work guard lets run() return, which the
    // join waits for.
    asio::post(io, [this] {
        end("the session was closed");
        boost::system::error_code ignored;
        stream.close(ignored);
        datagrams.close(ignored);
        work.reset();
    });
    thread.join();
}

// Blocks until the request is settled, so it must not be called on the client's thread, which has
// to do the settling.
Answer Client::Impl::request(std::uint8_t id, std::vector<std::uint8_t> body) {
    auto waiting = std::make_shared<Pending>(io);
    auto answer = waiting->promise.get_future();
    asio::post(io, [this, waiting, id, body = std::move(body)]() mutable { start(waiting, id, std::move(body)); });
    return answer.get();
}

void Client::Impl::start(std::shared_ptr<Pending> waiting, std::uint8_t id, std::vector<std::uint8_t> body) {
    // After end nothing reads or settles any more, so a request filed now would wait for its
    // timeout.
    if (closed) return waiting->promise.set_value({std::nullopt, closed});
    Header header{kVersion, message_type::kRequest, id, status::kSuccess, sequence++, kHeaderSize};
    waiting->bytes = encode(Message{header, std::move(body)});
    // Only datagrams are repeated, with the same bytes and sequence number, so an answer to any
    // copy matches. The max keeps a setting of 0 or less at one attempt.
    waiting->attempts_left = options.udp ? std::max(options.datagram_attempts, 1) : 1;
    pending[header.sequence] = waiting;
    transmit(waiting);
    arm(header.sequence, waiting);
}

void Client::Impl::transmit(const std::shared_ptr<Pending>& waiting) {
    --waiting->attempts_left;
    if (options.udp) {
        boost::system::error_code ignored;  // a refusal shows on the next receive
        datagrams.send(asio::buffer(waiting->bytes), 0, ignored);
    } else {
        // The write needs its buffer until it completes, and the request may time out before that,
        // so the queue holds its own copy.
        writes.push_back(std::make_shared<std::vector<std::uint8_t>>(waiting->bytes));
        // A size of 1 means no write was running. Otherwise the running write's handler carries on
        // with the queue, as overlapping writes could mix their bytes in the stream.
        if (writes.size() == 1) write_next();
    }
    // Any traffic keeps the session; the keep-alive waits for idleness.
    wait_idle();
}

void Client::Impl::wait_idle() {
    auto inactivity = granted > std::chrono::milliseconds(0) ? granted : options.inactivity;
    // A third of the allowed time leaves room for a late or lost keep-alive: 30 s gives one after
    // 10 s. Setting a new expiry cancels the earlier wait, whose handler then sees an error and
    // does nothing.
    idle.expires_after(std::max(inactivity / 3, std::chrono::milliseconds(10)));
    idle.async_wait([this](boost::system::error_code error) {
        if (!error) keep_alive();
    });
}

void Client::Impl::arm(std::uint16_t number, const std::shared_ptr<Pending>& waiting) {
    waiting->timer.expires_after(options.reply_timeout);
    waiting->timer.async_wait([this, number, waiting](boost::system::error_code error) {
        // A timer that expired just as the answer came in can no longer be cancelled and reports
        // no error; the lookup then shows that the promise has been set.
        if (error || !pending.contains(number)) return;
        // Each attempt gets a full reply_timeout, so three attempts can take three times as long.
        if (waiting->attempts_left > 0) {
            transmit(waiting);
            return arm(number, waiting);
        }
        pending.erase(number);
        waiting->promise.set_value({});
    });
}

void Client::Impl::write_next() {
    // The handler starts the next write, so one is in flight at a time and messages leave in queue
    // order.
    asio::async_write(stream, asio::buffer(*writes.front()), [this](boost::system::error_code error, std::size_t) {
        if (error) return end("the session with " + peer + " was closed (" + error.message() + ")");
        writes.pop_front();
        if (!writes.empty()) write_next();
    });
}

// Keeps a single receive outstanding, because they all share chunk; the handler queues the next
// one when it is done with the bytes. Returning early ends the receiving for good.
void Client::Impl::read() {
    auto received = [this](boost::system::error_code error, std::size_t size) {
        if (error == asio::error::operation_aborted || closed) return;
        // On a connected UDP socket this reports that an earlier datagram was refused.
        if (error == asio::error::connection_refused) return end("cannot reach " + peer + ": " + error.message());
        if (error) return end("the session with " + peer + " was closed by the server");
        if (options.udp) {
            auto header = decode_header(std::span(chunk.data(), size));
            // A datagram must be exactly one message; anything else is ignored and the request
            // goes on waiting.
            if (header && header->byte_count == size)
                dispatch(Message{*header, {chunk.begin() + kHeaderSize, chunk.begin() + size}});
        } else {
            // A TCP read may hold part of a message or several, so the framer collects the bytes
            // and the loop takes messages until it has none ready. After a broken one the message
            // boundaries are lost, hence the end of the session.
            framer.feed(std::span(chunk.data(), size));
            for (auto next = framer.next(); !std::holds_alternative<std::monostate>(next); next = framer.next()) {
                if (auto* message = std::get_if<Message>(&next)) dispatch(std::move(*message));
                else return end("the server " + peer + " sent a broken stream");
            }
        }
        read();
    };
    if (options.udp) datagrams.async_receive(asio::buffer(chunk), received);
    else stream.async_read_some(asio::buffer(chunk), received);
}

void Client::Impl::dispatch(Message message) {
    auto waiting = pending.find(message.header.sequence);
    if (waiting == pending.end()) return;  // a late answer to a request given up
    // Keeps the request at hand after the erase makes the iterator invalid.
    auto entry = waiting->second;
    pending.erase(waiting);
    entry->timer.cancel();
    entry->promise.set_value({std::move(message), std::nullopt});
}

// The session is over: every request still waiting gets the reason.
void Client::Impl::end(std::string why) {
    // The first reason stays, so the closing call in the destructor does not replace an earlier
    // failure.
    if (!closed) closed = std::move(why);
    idle.cancel();
    for (auto& [number, waiting] : pending) {
        waiting->timer.cancel();
        waiting->promise.set_value({std::nullopt, closed});
    }
    pending.clear();
}

void Client::Impl::keep_alive() {
    if (closed) return;
    // A request is still out, so the idle wait starts over and nothing is sent.
    if (!pending.empty()) return wait_idle();
    auto waiting = std::make_shared<Pending>(io);
    // The answer is not waited for; a refusal means the server forgot the
    // session, which the next exchange reports.
    start(waiting, message_id::kKeepAlive, {});
}

void Client::Impl::open_session() {
    Answer answer = request(message_id::kSessionInitiate,
                            encode(SessionRequest{options.host_type, options.inactivity}));
    if (answer.closed) throw TransportError(*answer.closed);
    if (!answer.message) throw TransportError("cannot reach " + peer + ": no HART-IP answer within " +
                                              seconds(options.reply_timeout));
    std::uint8_t code = answer.message->header.status;
    // Both codes leave the session open; with the second, the inactivity time in the answer may
    // differ from the one asked for.
    if (code != status::kSuccess && code != status::kSetToNearestValue)
        throw TransportError(peer + " refused the session: " + status_text(code));
    auto session = decode_session_request(answer.message->body);
    // An answer whose body does not decode leaves the requested time in force.
    std::chrono::milliseconds time = session ? session->inactivity : options.inactivity;
    // Set on the client's thread, where wait_idle reads it; it takes effect when the idle timer is
    // next started.
    asio::post(io, [this, time] { granted = time; });
}

void Client::Impl::close_session() {
    auto was_open = std::make_shared<std::promise<bool>>();
    // closed may be read only on the client's thread, so the question is posted. The shared
    // promise outlives whichever side finishes first.
    asio::post(io, [this, was_open] { was_open->set_value(!closed); });
    // The answer is ignored, but the call still waits for it or for the timeout.
    if (was_open->get_future().get()) request(message_id::kSessionClose, {});
}

// If the session is refused, the exception destroys the finished Impl, which joins its thread; the
// Client destructor does not run, so no close is sent.
Client::Client(ClientOptions options) : impl_(std::make_unique<Impl>(std::move(options))) { impl_->open_session(); }

// impl_ is destroyed after this body, so the thread is still there to send the close request.
Client::~Client() { impl_->close_session(); }

Exchanged Client::exchange(std::span<const std::uint8_t> frame) {
    Answer answer = impl_->request(message_id::kTokenPassingPdu, without_preambles(frame));
    if (answer.closed) return Exchanged::failed(*answer.closed);
    if (!answer.message) return Exchanged::timed_out();
    std::uint8_t code = answer.message->header.status;
    if (code == status::kAccessRestricted) return Exchanged::failed("the session with " + impl_->peer + " was closed");
    if (code != status::kSuccess) return Exchanged::failed(impl_->peer + " refused the request: " + status_text(code));
    // Preambles do not travel over HART-IP; they are put back because decode_frame demands at
    // least two.
    return Exchanged::replied(with_preambles(answer.message->body, kDefaultPreambles));
}

std::chrono::milliseconds Client::granted_inactivity() const {
    auto time = std::make_shared<std::promise<std::chrono::milliseconds>>();
    // granted belongs to the client's thread, so it is read there and handed back through the
    // promise.
    asio::post(impl_->io, [this, time] { time->set_value(impl_->granted); });
    return time->get_future().get();
}

}  // namespace qx::hart::ip
