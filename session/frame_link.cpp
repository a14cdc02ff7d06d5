#include "session/frame_link.h"

#include <algorithm>

#include "kernel/host.h"

namespace qx::session {
namespace {

// What makes a send fail: its message goes to last_error().
class SendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

FrameLink::FrameLink(hart::Transport& transport, const WireTypes& types, Values& values)
    : transport_(transport), types_(types), values_(values) {}

kernel::SendResult FrameLink::send(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction) {
    last_error_.clear();
    last_request_.clear();
    last_reply_.clear();
    try {
        return this->exchange(exchange, command, transaction);
    } catch (const SendError& e) {
        last_error_ = e.what();
    } catch (const hart::CodecError& e) {
        last_error_ = "command " + std::to_string(command) + ": " + e.what();
    } catch (const hart::FrameError& e) {
        last_error_ = "reply to command " + std::to_string(command) + ": " + e.what();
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

    hart::Exchanged answer = transport_.exchange(last_request_);
    if (answer.outcome == hart::Exchanged::Outcome::Timeout)
        throw SendError("the device did not answer command " + std::to_string(command));
    if (answer.outcome == hart::Exchanged::Outcome::Error)
        throw SendError("command " + std::to_string(command) + ": " + answer.error);
    last_reply_ = std::move(answer.reply);
    hart::Frame reply = hart::decode_frame(last_reply_);
    if (!reply.status) throw hart::FrameError("a request frame came back");
    if (reply.command != request.command || !hart::same_device(reply.address, request.address))
        throw hart::FrameError("the reply is for command " + std::to_string(reply.command) + " of another device or command");

    // The reply's fields begin with the two status bytes; a reply with an
    // error code carries them alone.
    std::vector<hart::FieldShape> reply_shapes = shapes(t.reply, "reply");
    hart::Bytes data{reply.status->response_code, reply.status->device_status};
    data.insert(data.end(), reply.data.begin(), reply.data.end());
    std::size_t fields = reply.data.empty() && reply.status->response_code != 0 ? std::min<std::size_t>(2, t.reply.size())
                                                                                 : t.reply.size();
    std::vector<hart::FieldValue> values =
        hart::decode_fields(std::span(reply_shapes).first(fields), data);
    for (std::size_t i = 0; i < fields; ++i) {
        const kernel::DataField& f = t.reply[i];
        if (f.kind.value_or(0) == 1) continue;
        if (values[i] != hart::FieldValue(f.constant.value_or(0)))
            throw hart::FrameError("reply field " + std::to_string(i + 1) + " holds " +
                             std::to_string(std::get<double>(values[i])) + " where the command has the constant " +
                             std::to_string(f.constant.value_or(0)));
    }
    for (std::size_t i = 0; i < fields; ++i) {
        const kernel::DataField& f = t.reply[i];
        if (f.kind.value_or(0) != 1) continue;
        if (auto* text = std::get_if<std::string>(&values[i])) {
            values_.receive_text(*f.ref, std::move(*text));
        } else {
            exchange.receive_value(*f.ref, std::get<double>(values[i]));
            values_.mark_read(*f.ref);
        }
    }
    return {0, reply.status->response_code, reply.status->device_status, false};
}

}  // namespace qx::session
