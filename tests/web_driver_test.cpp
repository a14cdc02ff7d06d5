// The web host's session driver and server without a browser: a request
// while a method dialog is open gets the busy answer at once, Abort reaches
// the run whether a question is open or not, and a server that asks for a
// token lets nothing through without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "device/access_codes.h"
#include "device/meter.h"
#include "hart/transport.h"
#include "web/device_driver.h"
#include "web/web_server.h"

namespace {

using qx::web::Json;

// What the driver tells the tabs, kept for the test to wait on.
class Events {
public:
    void add(const Json& event) {
        std::lock_guard lock(mutex_);
        events_.push_back(event);
        changed_.notify_all();
    }
    // The first event from `from` on of that kind; fails the test when
    // none comes (a bound against a hang, not a measured time).
    Json wait(const std::string& kind, std::size_t& from) {
        std::unique_lock lock(mutex_);
        Json found;
        bool came = changed_.wait_for(lock, std::chrono::seconds(20), [&] {
            for (; from < events_.size(); ++from)
                if (events_[from]["event"] == kind) {
                    found = events_[from++];
                    return true;
                }
            return false;
        });
        EXPECT_TRUE(came) << "no " << kind << " event";
        return found;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Json> events_;
};

class WebDriver : public ::testing::Test {
protected:
    WebDriver() {
        qx::web::DeviceSource source;
        source.description = "simulated meter";
        source.transport = [this]() -> qx::hart::Transport& { return transport_; };
        driver_ = std::make_unique<qx::web::DeviceDriver>(std::move(source), [this](const Json& e) { events_.add(e); });
        driver_->tab_opened(kTab);
        Json unlocked = request({{"op", "write"}, {"name", "HMIACCESSCODE"},
                                 {"value", std::to_string(qx::device::kServiceAccessCode)}});
        EXPECT_EQ(unlocked.value("accepted", false), true) << unlocked.dump();
    }

    std::future<Json> send(Json request) {
        auto reply = std::make_shared<std::promise<Json>>();
        auto future = reply->get_future();
        driver_->request(kTab, std::move(request), [reply](Json answer) { reply->set_value(std::move(answer)); });
        return future;
    }
    Json request(Json request) { return send(std::move(request)).get(); }

    // The current-output trim for 4 mA: two messages, then a prompt.
    std::future<Json> start_trim() {
        return send({{"op", "write"}, {"name", "CURROUTPADJSEL"}, {"value", "4 mA"}});
    }
    std::uint64_t dialog_id(const Json& event) { return event["dialog"]["id"].get<std::uint64_t>(); }
    std::string dialog_text(const Json& event) { return event["dialog"]["text"]["en"].get<std::string>(); }

    static bool has_prompt_line(const Json& reply) {
        for (const auto& line : reply["transcript"])
            if (line.get<std::string>().starts_with("prompt:")) return true;
        return false;
    }

    static constexpr std::uint64_t kTab = 1;
    std::shared_ptr<qx::device::Meter> meter_ = std::make_shared<qx::device::Meter>();
    qx::hart::InProcess transport_{[meter = meter_](std::span<const std::uint8_t> request) { return meter->answer(request); }};
    Events events_;
    std::unique_ptr<qx::web::DeviceDriver> driver_;
    std::size_t seen_ = 0;
};

TEST_F(WebDriver, ARequestWhileADialogIsOpenGetsTheBusyAnswerAndAbortAnswersTheDialog) {
    EXPECT_FALSE(driver_->abort()) << "nothing runs yet";
    auto trim = start_trim();
    Json first = events_.wait("dialog", seen_);
    EXPECT_EQ(dialog_text(first), "WARN-Loop should be removed from automatic control");

    for (const char* op : {"hello", "menu", "config_save"}) {
        Json busy = request({{"op", op}, {"name", "root_menu"}});
        EXPECT_EQ(busy.value("busy", false), true) << op;
        EXPECT_EQ(busy.value("error", ""), "A method is waiting for an answer in its dialog: answer it or abort the method first.");
    }
    EXPECT_FALSE(driver_->answer(dialog_id(first) + 1, Json::object())) << "no such dialog";

    // Aborted at its first message, before it touched the loop: no abort
    // method to run, the run just ends.
    EXPECT_TRUE(driver_->abort());
    Json reply = trim.get();
    std::vector<std::string> transcript = reply["transcript"];
    EXPECT_NE(std::find(transcript.begin(), transcript.end(),
                        "message: WARN-Loop should be removed from automatic control -> abort"),
              transcript.end())
        << reply.dump();
    EXPECT_FALSE(has_prompt_line(reply)) << reply.dump();
    events_.wait("run_ended", seen_);
    EXPECT_FALSE(driver_->abort());
}

// Abort right after an answer: the run is between its questions, and the
// abort waits for its next send or question. (A run quick enough to open
// its second message first has that one answered by the abort.)
TEST_F(WebDriver, AbortBetweenQuestionsEndsTheRunBeforeItsPrompt) {
    const std::string note = "NOTE-Loop may be returned to automatic control";
    auto trim = start_trim();
    Json first = events_.wait("dialog", seen_);
    ASSERT_TRUE(driver_->answer(dialog_id(first), Json::object()));
    EXPECT_TRUE(driver_->abort());
    Json next = events_.wait("dialog", seen_);
    ASSERT_FALSE(next.is_null());
    if (dialog_text(next) != note) next = events_.wait("dialog", seen_);
    ASSERT_FALSE(next.is_null());
    EXPECT_EQ(dialog_text(next), note) << "the prompt is never asked";
    EXPECT_TRUE(driver_->answer(dialog_id(next), Json::object()));
    ASSERT_EQ(trim.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "the run did not end";
    Json reply = trim.get();
    EXPECT_FALSE(has_prompt_line(reply)) << reply.dump();
    // The session goes on.
    EXPECT_FALSE(request({{"op", "menu"}, {"name", "root_menu"}}).contains("busy"));
}

// ---------------------------------------------------------------- the token

namespace asio = boost::asio;
namespace http = boost::beast::http;

struct TokenCase {
    const char* what;
    std::string target, cookie;
    http::status status;
};

class WebToken : public ::testing::TestWithParam<TokenCase> {};

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

TEST_P(WebToken, EveryRequestCarriesTheToken) {
    qx::web::WebOptions options;
    options.port = 0;
    options.token = kToken;
    auto meter = std::make_shared<qx::device::Meter>();
    qx::hart::InProcess transport([meter](std::span<const std::uint8_t> request) { return meter->answer(request); });
    qx::web::DeviceSource source;
    source.description = "simulated meter";
    source.transport = [&]() -> qx::hart::Transport& { return transport; };
    qx::web::WebServer server(options, std::move(source));

    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), server.port()});
    http::request<http::empty_body> request(http::verb::get, GetParam().target, 11);
    request.set(http::field::host, "127.0.0.1");
    if (!GetParam().cookie.empty()) request.set(http::field::cookie, GetParam().cookie);
    http::write(socket, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response);
    EXPECT_EQ(response.result(), GetParam().status) << GetParam().what;
    if (response.result() == http::status::ok) {
        EXPECT_TRUE(std::string(response[http::field::set_cookie]).starts_with("quorvex_token=" + std::string(kToken) + ";"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, WebToken,
    ::testing::Values(TokenCase{"no token", "/", "", http::status::forbidden},
                      TokenCase{"the token in the address", std::string("/?token=") + kToken, "", http::status::ok},
                      TokenCase{"the token in the cookie", "/app.js", std::string("quorvex_token=") + kToken,
                                http::status::ok},
                      TokenCase{"another token", "/?token=0123456789abcdef0123456789abcdee", "", http::status::forbidden},
                      TokenCase{"a token cut short", "/?token=0123456789abcdef", "", http::status::forbidden},
                      TokenCase{"the WebSocket without it", "/ws", "", http::status::forbidden}));

// Which addresses serve asks a token for: every one that is not loopback.
TEST(WebServe, LoopbackAddressesAreTheOnesWithoutAToken) {
    struct Case {
        const char* address;
        bool loopback;
    };
    for (const Case& c : {Case{"127.0.0.1", true}, Case{"127.0.0.2", true}, Case{"::1", true}, Case{"localhost", true},
                          Case{"0.0.0.0", false}, Case{"::", false}, Case{"192.168.1.20", false},
                          Case{"fe80::1", false}, Case{"not-an-address", false}})
        EXPECT_EQ(qx::web::is_loopback(c.address), c.loopback) << c.address;
}

}  // namespace
