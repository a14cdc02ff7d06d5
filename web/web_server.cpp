/*
 * Serves the page over HTTP and carries requests and events over WebSockets, with the network
 * handlers on one io thread. An accepted socket starts as an HttpConnection, which checks each
 * request, answers with a built-in file or hands the socket to a Tab. A Tab passes messages to the
 * DeviceDriver, whose replies and events are posted back to the io thread before they touch a tab.
 * Connections and tabs are kept alive by their own pending handlers, while the server holds only
 * weak pointers to tabs. Shutdown ends the driver first, then the sockets, then the thread.
 */
#include "web/web_server.h"

#include <array>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "web/page_files.h"

namespace qx::web {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// The page loads its own scripts and styles and talks to its own server only.
constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; connect-src 'self'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
constexpr const char* kTokenCookie = "quorvex_token";
constexpr std::size_t kMaxTabs = 32;
constexpr std::size_t kMaxMessage = 1024 * 1024;  // a configuration file opened in the page
constexpr auto kRequestTime = std::chrono::seconds(30);

// Finds a key's value in the query without decoding it: in "/?a=1&token=ab" the pair "a=1" is
// passed over and "ab" returned. The result is a view into the target, empty when the key is
// missing.
std::string_view query_value(std::string_view target, std::string_view key) {
    auto query = target.find('?');
    if (query == std::string_view::npos) return {};
    std::string_view rest = target.substr(query + 1);
    while (!rest.empty()) {
        auto end = rest.find('&');
        std::string_view pair = rest.substr(0, end);
        // The character after the key must be '=', so that "tokens=x" does not pass for "token".
        if (pair.starts_with(key) && pair.size() > key.size() && pair[key.size()] == '=')
            return pair.substr(key.size() + 1);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return {};
}

// Works as query_value does, but pairs are split at ';' and the blanks that follow it are dropped
// before the key is compared.
std::string_view cookie_value(std::string_view cookies, std::string_view key) {
    while (!cookies.empty()) {
        auto end = cookies.find(';');
        std::string_view pair = cookies.substr(0, end);
        while (pair.starts_with(' ')) pair.remove_prefix(1);
        if (pair.starts_with(key) && pair.size() > key.size() && pair[key.size()] == '=')
            return pair.substr(key.size() + 1);
        if (end == std::string_view::npos) break;
        cookies.remove_prefix(end + 1);
    }
    return {};
}

// Compares in time that does not depend on where the texts differ.
bool same_token(std::string_view given, std::string_view token) {
    if (given.size() != token.size()) return false;
    unsigned char difference = 0;
    // A differing bit stays set through the remaining rounds, so the loop needs no early exit.
    for (std::size_t i = 0; i < token.size(); ++i) difference |= static_cast<unsigned char>(given[i] ^ token[i]);
    return difference == 0;
}

std::string_view path_of(std::string_view target) { return target.substr(0, target.find('?')); }

// The Host header names this server on loopback: 127.x, localhost or ::1.
bool loopback_host(std::string_view host) {
    // Takes the port off: "localhost:8080" gives "localhost", and "[::1]:8080" gives "::1", where
    // the brackets keep the address's own colons apart from the port's.
    std::string_view name = host;
    if (name.starts_with('[')) name = name.substr(1, name.find(']') - 1);
    else name = name.substr(0, name.rfind(':'));
    return name == "localhost" || name == "::1" || name.starts_with("127.");
}

// Beast's texts as the standard's.
std::string_view text_of(beast::string_view text) { return {text.data(), text.size()}; }

class Tab;

}  // namespace

struct WebServer::Impl {
    Impl(WebOptions options, DeviceSource source);
    ~Impl() { stop(); }

    void stop();
    void accept();
    // Sends an event to every tab; from any thread.
    void publish(const Json& event);

    // Whether the request may go on: the token when one is asked for, the
    // Host and Origin when serving on loopback.
    template <class Request>
    bool allowed(const Request& request, bool upgrade) const {
        if (options.token) {
            std::string_view given = query_value(text_of(request.target()), "token");
            // The query comes first, as on the first visit; later requests carry the cookie. With
            // neither, the given text is empty and its length does not match the token's.
            if (given.empty()) given = cookie_value(text_of(request[http::field::cookie]), kTokenCookie);
            return same_token(given, *options.token);
        }
        std::string_view host = text_of(request[http::field::host]);
        if (!loopback_host(host)) return false;
        if (upgrade) {
            std::string_view origin = text_of(request[http::field::origin]);
            return origin.empty() || origin == "http://" + std::string(host);
        }
        return true;
    }

    // Before the io context: handlers it still holds when it goes may end
    // tabs, which look for the driver (gone by then).
    std::unique_ptr<DeviceDriver> driver;
    WebOptions options;
    // One thread runs this context, so its handlers never overlap and need no locks among
    // themselves.
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    std::map<std::uint64_t, std::weak_ptr<Tab>> tabs;  // the io thread alone
    std::uint64_t next_tab = 1;
    std::thread thread;
    // Lets stop be called by hand and again by the destructor; a second join of the thread would
    // throw.
    bool stopped = false;
};

namespace {

using ServerImpl = WebServer::Impl;

// One browser tab: a WebSocket whose messages are requests and whose
// writes are replies and events, one write at a time.
class Tab : public std::enable_shared_from_this<Tab> {
public:
    // Each pending read or write holds a shared_ptr to the tab, so it ends once the last handler
    // returns without starting another.
    Tab(ServerImpl& server, std::uint64_t id, tcp::socket socket) : server_(server), id_(id), ws_(std::move(socket)) {}

    void start(http::request<http::string_body> request) {
        // Beast's suggested server timeouts end a handshake that stalls and a connection whose
        // peer has gone silent.
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.read_message_max(kMaxMessage);
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
            if (error) return;
            self->server_.driver->tab_opened(self->id_);
            self->opened_ = true;
            // A tab opened while a method waits for an answer gets the open dialog at once, since
            // it missed the event that announced it.
            if (auto dialog = self->server_.driver->open_dialog())
                self->send(Json{{"event", "dialog"}, {"dialog", *dialog}}.dump());
            self->read();
        });
    }

    // Call on the io thread only. A queue that was empty means no write is running, so one is
    // started; otherwise the running write's handler takes the next text.
    void send(std::string text) {
        queue_.push_back(std::move(text));
        if (queue_.size() == 1) write();
    }

    // Closes the TCP socket without a WebSocket closing handshake, which would need the peer's
    // reply. Pending reads and writes then fail and let go of the tab.
    void close() {
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    ~Tab() {
        // Only a tab that was announced to the driver is reported closed. During shutdown the
        // driver is already null, and there is nobody left to tell.
        if (opened_ && server_.driver) server_.driver->tab_closed(id_);
    }

private:
    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return;
            self->received(beast::buffers_to_string(self->buffer_.data()));
            // The buffer collects what is read, so without this the next message would be appended
            // to the one just handled.
            self->buffer_.consume(self->buffer_.size());
            self->read();
        });
    }

    void write() {
        ws_.text(true);
        // The write refers to the front text's own storage, so the text stays queued until the
        // handler pops it. Appending to a deque leaves that reference valid.
        ws_.async_write(asio::buffer(queue_.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return;
            self->queue_.pop_front();
            if (!self->queue_.empty()) self->write();
        });
    }

    void received(const std::string& text) {
        // Parsing without exceptions gives a discarded value for malformed text, which is not an
        // object, so broken JSON and a plain array get the same error reply.
        Json message = Json::parse(text, nullptr, false);
        if (!message.is_object()) return send(Json{{"error", "a request is a JSON object"}}.dump());
        // The id is echoed as "reply" so that the page can match replies to requests, which may
        // finish out of order; it is null when the message has none.
        Json id = message.value("id", Json(nullptr));
        // Answers and aborts reach the run at once, past the requests queued.
        if (message.value("op", "") == "answer") {
            bool taken = server_.driver->answer(message.value("dialog", std::uint64_t{0}),
                                                message.value("answer", Json::object()));
            return send(Json{{"reply", id}, {"ok", taken}}.dump());
        }
        if (message.value("op", "") == "abort") return send(Json{{"reply", id}, {"ok", server_.driver->abort()}}.dump());
        // A weak pointer, so that a request still waiting in the driver does not keep a closed tab
        // alive; its reply is then dropped.
        std::weak_ptr<Tab> weak = shared_from_this();
        asio::io_context& io = server_.io;
        server_.driver->request(id_, std::move(message), [weak, id, &io](Json answer) {
            answer["reply"] = id;
            // The driver may answer on its own thread, while the tab's queue belongs to the io
            // thread. The text is built before posting and moved along.
            asio::post(io, [weak, text = answer.dump()]() mutable {
                if (auto tab = weak.lock()) tab->send(std::move(text));
            });
        });
    }

    ServerImpl& server_;
    std::uint64_t id_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    bool opened_ = false;
};

// One HTTP connection: the page's files, or the upgrade to a tab.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(ServerImpl& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {}

    void read() {
        // Clears the fields and body of the previous request on a kept-alive connection.
        request_ = {};
        // The deadline is renewed with each read and also covers writing the reply, so an idle
        // kept-alive connection ends after 30 seconds.
        stream_.expires_after(kRequestTime);
        http::async_read(stream_, buffer_, request_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (!error) self->handle();
        });
    }

private:
    void handle() {
        bool upgrade = websocket::is_upgrade(request_);
        if (!server_.allowed(request_, upgrade)) return respond(http::status::forbidden, "text/plain", "forbidden\n");
        if (upgrade) {
            if (path_of(text_of(request_.target())) != "/ws" || server_.tabs.size() >= kMaxTabs)
                return respond(http::status::service_unavailable, "text/plain", "no more tabs\n");
            // The request deadline ends here, as the socket moves to the tab, which sets its own
            // timeouts. This connection must not use its stream afterwards, and ends when handle
            // returns.
            stream_.expires_never();
            auto id = server_.next_tab++;
            auto tab = std::make_shared<Tab>(server_, id, stream_.release_socket());
            server_.tabs[id] = tab;
            tab->start(std::move(request_));
            return;
        }
        if (request_.method() != http::verb::get && request_.method() != http::verb::head)
            return respond(http::status::method_not_allowed, "text/plain", "only GET\n");
        std::string_view path = path_of(text_of(request_.target()));
        if (path == "/") path = "/index.html";
        // The whole path is compared with the built-in names, so no request reaches the file
        // system.
        for (const PageFile& file : page_files())
            if (file.path == path) return respond(http::status::ok, content_type(path), file.body);
        respond(http::status::not_found, "text/plain", "not found\n");
    }

    void respond(http::status status, std::string_view type, std::string_view body) {
        // Shared with the write's handler, because Beast reads the response until the write
        // completes, long after this function has returned.
        auto response = std::make_shared<http::response<http::string_body>>(status, request_.version());
        response->set(http::field::server, "quorvex");
        response->set(http::field::content_type, std::string(type));
        response->set(http::field::cache_control, "no-store");
        response->set("Content-Security-Policy", kContentSecurityPolicy);
        response->set("X-Content-Type-Options", "nosniff");
        response->set("Referrer-Policy", "no-referrer");
        // Only requests that passed allowed can get an ok reply, so a refused one never receives
        // the token. From then on the page's files and its WebSocket upgrade carry the cookie,
        // which scripts cannot read.
        if (server_.options.token && status == http::status::ok)
            response->set(http::field::set_cookie, std::string(kTokenCookie) + "=" + *server_.options.token +
                                                       "; Path=/; HttpOnly; SameSite=Strict");
        if (request_.method() != http::verb::head) response->body() = std::string(body);
        response->keep_alive(request_.keep_alive());
        response->prepare_payload();
        http::async_write(stream_, *response,
                          [self = shared_from_this(), response](beast::error_code error, std::size_t) {
                              if (error) return;
                              // The buffer is kept between reads, since it may already hold the
                              // start of the next request.
                              if (response->keep_alive()) self->read();
                              else self->stream_.socket().shutdown(tcp::socket::shutdown_send, error);
                          });
    }

    ServerImpl& server_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
};

}  // namespace

// Takes the address and port before anything else starts, so a failure throws with no driver or
// thread to undo. Each step runs only if those before it succeeded, and the message reports the
// first error.
WebServer::Impl::Impl(WebOptions options_given, DeviceSource source) : options(std::move(options_given)) {
    beast::error_code error;
    auto address = asio::ip::make_address(options.address == "localhost" ? "127.0.0.1" : options.address, error);
    if (error) throw WebServeError("'" + options.address + "' is not an address");
    tcp::endpoint endpoint(address, options.port);
    acceptor.open(endpoint.protocol(), error);
    if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) throw WebServeError("cannot listen on " + options.address + ":" + std::to_string(options.port) + ": " +
                                   error.message());
    // The driver must exist before the first connection is accepted, as tabs use it. Events it
    // publishes before the thread runs wait in the io context.
    driver = std::make_unique<DeviceDriver>(
        std::move(source), [this](const Json& event) { publish(event); }, options.timing);
    accept();
    thread = std::thread([this] { io.run(); });
}

void WebServer::Impl::accept() {
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (error) return;
        // The connection lives on through the handler that its read has just registered.
        std::make_shared<HttpConnection>(*this, std::move(socket))->read();
        // Each accept registers the next one; closing the acceptor in stop ends the chain.
        accept();
    });
}

void WebServer::Impl::publish(const Json& event) {
    // The event is turned into text once, on the caller's thread, and the posted handler owns that
    // text, so the caller's event may go.
    asio::post(io, [this, text = event.dump()] {
        for (auto it = tabs.begin(); it != tabs.end();) {
            if (auto tab = it->second.lock()) {
                tab->send(text);
                ++it;
            } else {
                // A tab that ended leaves an expired pointer behind, which is removed here; erase
                // returns the next entry to go on with.
                it = tabs.erase(it);
            }
        }
    });
}

// The driver goes first: it aborts a method waiting for an answer, and its
// last events still find the io thread; then the tabs are let go.
void WebServer::Impl::stop() {
    if (stopped) return;
    stopped = true;
    driver.reset();
    // The acceptor and the tabs belong to the io thread, so they are closed there, behind the
    // events already posted.
    asio::post(io, [this] {
        beast::error_code ignored;
        acceptor.close(ignored);
        for (auto& [id, weak] : tabs)
            if (auto tab = weak.lock()) tab->close();
        tabs.clear();
        // Handlers still queued are not run after this; they are destroyed with the io context,
        // along with the connections and tabs they hold.
        io.stop();
    });
    // Must not be reached from the io thread, which cannot wait for its own end.
    thread.join();
}

WebServer::WebServer(WebOptions options, DeviceSource source)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(source))) {}

WebServer::~WebServer() = default;

// Asks the socket and not the options, so a port of 0 gives the one the system chose. Throws after
// stop, when the acceptor is closed.
std::uint16_t WebServer::port() const { return impl_->acceptor.local_endpoint().port(); }

void WebServer::stop() { impl_->stop(); }

bool is_loopback(const std::string& address) {
    if (address == "localhost") return true;
    beast::error_code error;
    auto parsed = asio::ip::make_address(address, error);
    return !error && parsed.is_loopback();
}

std::string make_token() {
    std::random_device random;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string token;
    // Each digit carries 4 random bits, 128 in all. Hex digits need no escaping in a query or a
    // cookie, which are read back undecoded.
    for (int i = 0; i < 32; ++i) token += kDigits[random() % 16];
    return token;
}

}  // namespace qx::web
