// The session against a device whose replies go wrong, through the Transport
// seam: the simulated meter behind a transport that spoils the replies to
// one command. Connect, a read, a write and a method run each meet every
// fault once (the link asks again and the task ends as on a sound line) and
// for good (the task reports the command and the fault in one line, and the
// host holds no value the faulty replies carried: its values are those of
// the same task against a device that never answers that command).
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "device/meter.h"
#include "hart/frame.h"
#include "hart/transport.h"
#include "session/connection.h"
#include "tests/item_walk.h"

namespace {

using qx::device::Meter;
using qx::device::ParameterStore;
using qx::hart::Bytes;
using qx::hart::Exchanged;
using qx::hart::Frame;
using qx::session::Connection;
using qx::session::DeviceError;

enum class Fault {
    NoReply,          // the device acted; its reply is lost
    LateReply,        // the reply to the request before arrives now, this one's after it
    BadChecksum,      // the reply's last byte is damaged
    WrongByteCount,   // the byte count does not match the frame (the checksum does)
    ShortData,        // a sound frame one data byte short of the command's reply
    OtherCommand,     // a sound reply with another command number
    OtherAddress,     // a sound reply from another device
    OtherParameter,   // a sound reply of a parameter-access command for another parameter
    RequestEcho,      // the request itself comes back
    DamagedRequest,   // the device reports the request reached it damaged, and did not act
    Busy,             // response code 32: the device did not act
    ErrorWithData,    // an error code beside the data of the reply before, and the device did not act
    TransportError,   // the transport fails
};

// Which requests a fault hits: those of a command, and of a parameter-access
// command those that choose one parameter (its index first in the data).
struct Target {
    int command;
    std::optional<std::uint16_t> index;
    bool hits(const Frame& request) const {
        if (request.command != command) return false;
        return !index || (request.data.size() >= 2 && request.data[0] == (*index >> 8) && request.data[1] == (*index & 0xFF));
    }
};

// The meter behind a transport that spoils the replies to the requests a
// target hits: the first `spoiled` of them.
class FaultyTransport final : public qx::hart::Transport {
public:
    explicit FaultyTransport(Meter& meter) : meter_(meter) {
        // A reply left over from before this host: to command 1 of the meter.
        previous_ = answer(qx::hart::encode_frame(Frame{meter_.address(), 1, std::nullopt, {}}));
    }

    void arm(Fault fault, Target target, int spoiled) {
        fault_ = fault;
        target_ = target;
        spoiled_ = spoiled;
    }
    // How many requests the target hit.
    int asked() const { return asked_; }

    Exchanged exchange(std::span<const std::uint8_t> request) override {
        Frame asked = qx::hart::decode_frame(request);
        bool hit = target_ && target_->hits(asked);
        if (hit) ++asked_;
        if (!hit || spoiled_ == 0) {
            previous_ = answer(request);
            return Exchanged::replied(previous_);
        }
        --spoiled_;
        // Without acting, the device answers with its status alone.
        auto status_only = [&](std::uint8_t code) {
            return Exchanged::replied(qx::hart::encode_frame(
                Frame{asked.address, asked.command, qx::hart::ReplyStatus{code, device_status_}, {}}));
        };
        switch (fault_) {
            case Fault::DamagedRequest: return status_only(0x88);  // communication error: longitudinal parity
            case Fault::Busy: return status_only(32);
            case Fault::TransportError: return Exchanged::failed("connection reset");
            case Fault::RequestEcho: return Exchanged::replied(Bytes(request.begin(), request.end()));
            case Fault::ErrorWithData: {
                Frame before = qx::hart::decode_frame(previous_);
                return Exchanged::replied(qx::hart::encode_frame(
                    Frame{asked.address, asked.command, qx::hart::ReplyStatus{6, device_status_}, before.data}));
            }
            default: break;
        }
        Bytes reply = answer(request);
        Bytes late = std::exchange(previous_, reply);
        Frame frame = qx::hart::decode_frame(reply);
        switch (fault_) {
            case Fault::NoReply: return Exchanged::timed_out();
            case Fault::LateReply: return Exchanged::replied(late);
            case Fault::BadChecksum: reply.back() ^= 0x5A; break;
            case Fault::WrongByteCount: reply = with_byte_count_off(reply); break;
            case Fault::ShortData: frame.data.pop_back(); reply = qx::hart::encode_frame(frame); break;
            case Fault::OtherCommand: ++frame.command; reply = qx::hart::encode_frame(frame); break;
            case Fault::OtherAddress: reply = qx::hart::encode_frame(from_another_device(frame)); break;
            case Fault::OtherParameter: frame.data.at(1) ^= 1; reply = qx::hart::encode_frame(frame); break;
            default: break;
        }
        return Exchanged::replied(reply);
    }

private:
    Bytes answer(std::span<const std::uint8_t> request) {
        Bytes reply = *meter_.answer(request);
        device_status_ = qx::hart::decode_frame(reply).status->device_status;
        return reply;
    }

    static Bytes with_byte_count_off(Bytes reply) {
        auto delimiter = static_cast<std::size_t>(
            std::find_if(reply.begin(), reply.end(), [](std::uint8_t b) { return b != 0xFF; }) - reply.begin());
        std::size_t count = delimiter + ((reply[delimiter] & 0x80) ? 5 : 1) + 2;
        reply[count] += 1;
        std::uint8_t parity = 0;
        for (std::size_t i = delimiter; i + 1 < reply.size(); ++i) parity ^= reply[i];
        reply.back() = parity;
        return reply;
    }

    static Frame from_another_device(Frame frame) {
        if (auto* long_address = std::get_if<qx::hart::LongAddress>(&frame.address))
            long_address->device_id ^= 1;
        else
            std::get<qx::hart::PollingAddress>(frame.address).polling ^= 1;
        return frame;
    }

    Meter& meter_;
    Fault fault_ = Fault::NoReply;
    std::optional<Target> target_;
    int spoiled_ = 0;
    int asked_ = 0;
    Bytes previous_;
    std::uint8_t device_status_ = 0;
};

// How a task ends: as on a sound line, with the fault reported and nothing
// of the replies kept, or with the device's answer of a code that leaves
// the work undone (its status bytes kept).
enum class Ending { Done, Reported, Refused };

struct FaultCase {
    Fault fault;
    const char* name;
    Ending once, always;
    const char* reported;  // in the task's line when the fault stays
};

const FaultCase kFaults[] = {
    {Fault::NoReply, "no reply", Ending::Done, Ending::Reported, "no reply after 3 attempts"},
    {Fault::LateReply, "late reply", Ending::Done, Ending::Done, ""},
    {Fault::BadChecksum, "bad checksum", Ending::Done, Ending::Reported, "a damaged reply (checksum "},
    {Fault::WrongByteCount, "wrong byte count", Ending::Done, Ending::Reported, "a damaged reply (byte count "},
    {Fault::ShortData, "data short", Ending::Done, Ending::Reported, "a reply that does not fit the command ("},
    {Fault::OtherCommand, "other command", Ending::Done, Ending::Reported, "a reply to command "},
    {Fault::OtherAddress, "other address", Ending::Done, Ending::Reported, "a reply from another device after 3 attempts"},
    {Fault::OtherParameter, "other parameter", Ending::Done, Ending::Reported,
     "a reply to another request (reply field 3 holds "},
    {Fault::RequestEcho, "request echo", Ending::Done, Ending::Reported,
     "a request frame instead of a reply after 3 attempts"},
    {Fault::DamagedRequest, "damaged request", Ending::Done, Ending::Reported,
     "the device received the request damaged (communication error 0x88) after 3 attempts"},
    {Fault::Busy, "busy", Ending::Done, Ending::Refused, "response code 32"},
    {Fault::ErrorWithData, "error with data", Ending::Refused, Ending::Refused, "response code 6"},
    {Fault::TransportError, "transport error", Ending::Reported, Ending::Reported, "transport error: connection reset"},
};

// One task of a host, with the requests whose replies go wrong: the task's
// own, not those of values read on the way. `run` gives the task's one
// line: "" when it went through.
struct Task {
    const char* name;
    Target target;
    bool connected;  // the task runs on an open connection
    std::function<std::string(Connection&, FaultyTransport&)> run;
};

std::string refusal(BYTE code) { return "response code " + std::to_string(code); }

const Task kTasks[] = {
    {"connect", {0, std::nullopt}, false,
     [](Connection& connection, FaultyTransport& transport) -> std::string {
         try {
             connection.open(transport, {});
             return "";
         } catch (const DeviceError& e) {
             return e.what();
         }
     }},
    {"read", {174, 1638}, true,
     [](Connection& connection, FaultyTransport&) -> std::string {
         try {
             connection.session().read("HMIDAMPING");
             return "";
         } catch (const DeviceError& e) {
             return e.what();
         }
     }},
    {"write", {175, 1638}, true,
     [](Connection& connection, FaultyTransport&) -> std::string {
         auto outcome = connection.write("HMIDAMPING", "7");
         if (!outcome.response_code) return outcome.failure;
         return connection.session().accepted(175, *outcome.response_code) ? "" : refusal(*outcome.response_code);
     }},
    // A method's send shows in the transcript; the link says why it failed.
    {"method", {174, 1648}, true,
     [](Connection& connection, FaultyTransport&) -> std::string {
         connection.transcript();
         connection.session().run("rd_HMISTATELOCKING");
         if (!connection.link().last_error().empty()) {
             std::string line = connection.link().last_error();
             for (const std::string& shown : connection.transcript())
                 if (shown.starts_with("command 174")) line += " / " + shown;
             return line;
         }
         auto reply = qx::hart::decode_frame(connection.link().last_reply());
         return connection.session().accepted(174, reply.status->response_code) ? ""
                                                                                 : refusal(reply.status->response_code);
     }},
};

// Everything the host holds of the device: each variable's value, its status
// and, for a text, the text.
using Holdings = std::map<std::string, std::string>;

Holdings holdings(Connection& connection) {
    Holdings held;
    for (const std::string& name : connection.host().names(qx::host::ItemKind::Variable))
        held[name] = std::to_string(connection.host().value(name)) + " " +
                     std::to_string(static_cast<int>(connection.values().status(name))) + " '" +
                     connection.values().text(name) + "'";
    return held;
}

// A meter with a still clock, its faulty transport and a host.
struct Bench {
    explicit Bench(const Task& task) {
        meter.store().set("HMISTATELOCKING", 1.0);  // customer access: the write goes through
        if (task.connected) connection.open(transport, {});
    }
    Meter meter{ParameterStore{}, [] { return 0.0; }};
    FaultyTransport transport{meter};
    Connection connection;
};

// What the host holds after the task with `fault` on its command's first
// `spoiled` replies, and the task's line.
struct Outcome {
    Holdings held;
    std::string line;
    int asked;
};

Outcome perform(const Task& task, Fault fault, int spoiled) {
    Bench bench(task);
    bench.transport.arm(fault, task.target, spoiled);
    std::string line = task.run(bench.connection, bench.transport);
    return {holdings(bench.connection), line, bench.transport.asked()};
}

// The differences, for a failure message; a device's answer leaves its
// status bytes, which `answered` ignores.
std::string differences(const Holdings& got, const Holdings& expected, bool answered = false) {
    std::string text;
    for (const auto& [name, value] : expected)
        if (!(answered && (name == "response_code" || name == "device_status")) && got.at(name) != value)
            text += name + ": " + got.at(name) + " where " + value + "\n";
    return text;
}

TEST(TransportFaults, TheSessionAsksAgainWhereHartAllowsAndNeverKeepsABadReply) {
    std::size_t cases = 0;
    for (const Task& task : kTasks) {
        SCOPED_TRACE(task.name);
        Outcome sound = perform(task, Fault::NoReply, 0);
        ASSERT_EQ(sound.line, "");
        ASSERT_GT(sound.asked, 0) << "the task never sends its command";
        Outcome silent = perform(task, Fault::NoReply, INT_MAX);
        for (const FaultCase& f : kFaults) {
            if (f.fault == Fault::OtherParameter && !task.target.index) continue;  // command 0 chooses none
            for (bool stays : {false, true}) {
                SCOPED_TRACE(std::string(f.name) + (stays ? ", for good" : ", once"));
                ++cases;
                Outcome faulty = perform(task, f.fault, stays ? INT_MAX : 1);
                switch (stays ? f.always : f.once) {
                    case Ending::Done:
                        EXPECT_EQ(faulty.line, "");
                        EXPECT_EQ(differences(faulty.held, sound.held), "");
                        break;
                    case Ending::Reported:
                        EXPECT_NE(faulty.line.find(f.reported), std::string::npos) << faulty.line;
                        EXPECT_NE(faulty.line.find("command " + std::to_string(task.target.command)), std::string::npos)
                            << faulty.line;
                        EXPECT_EQ(faulty.line.find('\n'), std::string::npos) << faulty.line;
                        EXPECT_EQ(differences(faulty.held, silent.held), "");
                        break;
                    case Ending::Refused:
                        EXPECT_NE(faulty.line.find(f.reported), std::string::npos) << faulty.line;
                        EXPECT_EQ(differences(faulty.held, silent.held, true), "");
                        break;
                }
            }
        }
    }
    qx::test::record_figure("transport_fault_cases", cases);
}

}  // namespace
