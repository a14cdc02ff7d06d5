#include "session/frame_link.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "hart/busy_retry.h"
#include "kernel/host.h"
#include "session/device_session.h"

namespace qx::session {
namespace {

// What makes a send fail at once: its message goes to last_error().
class SendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A reply the link cannot take: the request goes out again.
class ReplyFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first status byte of a reply with this bit reports how the request
// was received (parity, framing, checksum), not how the command went.
constexpr std::uint8_t kCommunicationError = 0x80;

std::string hex(std::uint8_t byte) {
    char text[5];
    std::snprintf(text, sizeof text, "0x%02x", byte);
    return text;
}

// A field's value in a message: a number without trailing zeros, a text in
// quotes.
std::string shown(const hart::FieldValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return "'" + *text + "'";
    std::string text = std::to_string(std::get<double>(value));
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

bool is_text(const hart::FieldShape& shape) {
    return shape.variable && (shape.variable->type_code == hart::kAscii || shape.variable->type_code == hart::kPackedAscii);
}

const kernel::TransactionValue& pick(const kernel::CommandSnapshot& layout, std::optional<int> number) {
    const auto& all = layout.transactions;
    auto numbered = [&](int n) {
        return std::find_if(all.begin(), all.end(), [&](const auto& t) { return t.number.value_or(0) == n; });
    };
    auto found = number ? numbered(*number) : all.size() == 1 ? all.begin() : numbered(1);
    if (found == all.end())
        throw SendError(layout.name + " has no transaction " + (number ? std::to_string(*number) : "to send alone"));
    return *found;
}

}  // namespace

WireTypes::WireTypes(kernel::Host& host) {
    for (const std::string& name : host.names(host::ItemKind::Variable)) {
        auto type = host.variable(name).type;
        if (type && type->code)
            types_.emplace(name, hart::VariableShape{static_cast<host::TypeCode>(*type->code), type->size.value_or(0)});
    }
}

std::optional<hart::VariableShape> WireTypes::of(std::string_view variable) const {
    auto found = types_.find(variable);
    if (found == types_.end()) return std::nullopt;
    return found->second;
}

FrameLink::FrameLink(hart::Transport& transport, const WireTypes& types, Values& values, Retries retries)
    : transport_(transport), types_(types), values_(values), retries_(retries) {}

kernel::SendResult FrameLink::send(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction) {
    last_error_.clear();
    last_request_.clear();
    last_reply_.clear();
    try {
        return this->exchange(exchange, command, transaction);
    } catch (const SendError& e) {
        last_error_ = e.what();
    } catch (const hart::CodecError& e) {
        last_error_ = std::string("the request cannot be built: ") + e.what();
    }
    return {kernel::kNoAnswer, std::nullopt, 0, false};
}

kernel::SendResult FrameLink::exchange(kernel::DeviceExchange& exchange, int command,
                                       std::optional<int> transaction) {
    auto layout = exchange.command();
    if (!layout) throw SendError("no registered command has the number " + std::to_string(command));
    if (command < 0 || command > 255) throw SendError("command " + std::to_string(command) + " needs an expanded frame");
    const kernel::TransactionValue& t = pick(*layout, transaction);

    // The shape of each field; a variable field needs its reference.
    auto shapes = [&](const std::vector<kernel::DataField>& fields, const char* part) {
        std::vector<hart::FieldShape> result;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const kernel::DataField& f = fields[i];
            hart::FieldShape shape{std::nullopt, static_cast<LONG>(f.mask.value_or(0))};
            if (f.kind.value_or(0) == 1) {
                std::string where = layout->name + " " + part + " field " + std::to_string(i + 1);
                if (!f.ref) throw SendError(where + " references no variable");
                shape.variable = types_.of(*f.ref);
                if (!shape.variable) throw SendError(where + ": the host has no type for " + *f.ref);
            }
            result.push_back(shape);
        }
        return result;
    };

    std::vector<hart::FieldShape> request_shapes = shapes(t.request, "request");
    std::vector<hart::FieldValue> request_values;
    for (std::size_t i = 0; i < t.request.size(); ++i) {
        const kernel::DataField& f = t.request[i];
        if (f.kind.value_or(0) != 1)
            request_values.emplace_back(f.constant.value_or(0));
        else if (is_text(request_shapes[i]))
            request_values.emplace_back(values_.text(*f.ref));
        else
            request_values.emplace_back(exchange.current_value(*f.ref));
    }
    hart::Frame request{address_, static_cast<std::uint8_t>(command), std::nullopt,
                        hart::encode_fields(request_shapes, request_values)};
    last_request_ = hart::encode_frame(request);

    std::vector<hart::FieldShape> reply_shapes = shapes(t.reply, "reply");

    // The checks of one reply: a fault leaves every value as it was.
    auto take = [&](const hart::Bytes& bytes) {
        hart::Frame reply = hart::decode_frame(bytes);
        if (!reply.status) throw ReplyFault("a request frame instead of a reply");
        if (!hart::same_device(reply.address, request.address)) throw ReplyFault("a reply from another device");
        if (reply.command != request.command) throw ReplyFault("a reply to command " + std::to_string(reply.command));
        const hart::ReplyStatus status = *reply.status;
        if (status.response_code & kCommunicationError)
            throw ReplyFault("the device received the request damaged (communication error " +
                             hex(status.response_code) + ")");
        // The reply's fields begin with the two status bytes; a reply whose
        // code leaves the work undone, or that carries no data, is taken for
        // them alone, whatever data it carries.
        hart::Bytes data{status.response_code, status.device_status};
        data.insert(data.end(), reply.data.begin(), reply.data.end());
        bool carries_data = accepted(*layout, status.response_code) && !(reply.data.empty() && status.response_code != 0);
        std::size_t fields = carries_data ? t.reply.size() : std::min<std::size_t>(2, t.reply.size());
        if (!carries_data) data.resize(2);
        std::vector<hart::FieldValue> values = hart::decode_fields(std::span(reply_shapes).first(fields), data);
        // A constant or an index the reply repeats must be the request's:
        // otherwise the reply answers another request.
        for (std::size_t i = 0; i < fields; ++i) {
            const kernel::DataField& f = t.reply[i];
            bool variable = f.kind.value_or(0) == 1;
            if (variable && !f.index.value_or(false)) continue;
            hart::FieldValue expected(variable ? exchange.current_value(*f.ref) : f.constant.value_or(0));
            if (values[i] != expected)
                throw ReplyFault("a reply to another request (reply field " + std::to_string(i + 1) + " holds " +
                                 shown(values[i]) + " where the request has " + shown(expected) + ")");
        }
        return std::pair{status, std::move(values)};
    };

    for (int attempt = 1;; ++attempt) {
        last_reply_.clear();
        hart::Exchanged answer = transport_.exchange(last_request_);
        if (answer.outcome == hart::Exchanged::Outcome::Error) throw SendError("transport error: " + answer.error);
        std::string fault;
        try {
            if (answer.outcome == hart::Exchanged::Outcome::Timeout) throw ReplyFault("no reply");
            last_reply_ = std::move(answer.reply);
            auto [status, values] = take(last_reply_);
            if (status.response_code == hart::kBusy && attempt < retries_.attempts) {
                std::this_thread::sleep_for(retries_.busy_pause);
                continue;
            }
            for (std::size_t i = 0; i < values.size(); ++i) {
                const kernel::DataField& f = t.reply[i];
                if (f.kind.value_or(0) != 1) continue;
                if (auto* text = std::get_if<std::string>(&values[i])) {
                    values_.receive_text(*f.ref, std::move(*text));
                } else {
                    exchange.receive_value(*f.ref, std::get<double>(values[i]));
                    values_.mark_read(*f.ref);
                }
            }
            return {0, status.response_code, status.device_status, false};
        } catch (const ReplyFault& e) {
            fault = e.what();
        } catch (const hart::FrameError& e) {
            fault = std::string("a damaged reply (") + e.what() + ")";
        } catch (const hart::CodecError& e) {
            fault = std::string("a reply that does not fit the command (") + e.what() + ")";
        }
        if (attempt >= retries_.attempts)
            throw SendError(attempt == 1 ? fault : fault + " after " + std::to_string(attempt) + " attempts");
    }
}

}  // namespace qx::session
