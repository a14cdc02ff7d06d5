/*
 * Plays a scripted user and a scripted device to method runs, logging each question and send. A
 * question is logged before it takes one answer from the front of the script, and a send records
 * its request before it takes one reply. An empty script is no error: the user then accepts, and
 * the device gives a default reply.
 */
#include "kernel/interaction.h"

#include <cstdio>

namespace qx::kernel {

ScriptedUserInterface::Answer ScriptedUserInterface::next() {
    if (script_.empty()) return accept();
    Answer answer = script_.front();
    script_.pop_front();
    return answer;
}

// Counts from 1 after any answers already queued: 3 appends two accepts and an abort, while 0 and
// 1 both append just the abort.
void ScriptedUserInterface::abort_at(std::size_t interaction) {
    for (std::size_t i = 1; i < interaction; ++i) push(accept());
    push(abort());
}

bool ScriptedUserInterface::acknowledge(std::string_view text) {
    log_.push_back("acknowledge \"" + std::string(text) + "\"");
    return next().kind != Answer::Kind::Abort;
}

std::optional<double> ScriptedUserInterface::enter_value(std::string_view prompt, std::string_view variable,
                                                         double current) {
    char value[32];
    std::snprintf(value, sizeof value, "%g", current);
    log_.push_back("enter_value \"" + std::string(prompt) + "\" " + std::string(variable) + "=" + value);
    Answer answer = next();
    switch (answer.kind) {
        case Answer::Kind::Abort:
            return std::nullopt;
        case Answer::Kind::Enter:
            return answer.value;
        case Answer::Kind::Accept:
            break;
    }
    // Accepting returns the exact current value, not the %g text in the log, which keeps six
    // significant digits.
    return current;
}

bool ScriptedUserInterface::show_response(int command, int response_code) {
    log_.push_back("show_response " + std::to_string(command) + " " + std::to_string(response_code));
    return next().kind != Answer::Kind::Abort;
}

namespace {

std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The transaction a send performs: the one asked for, else the command's
// only one, else transaction 1.
const TransactionValue* transaction_of(const CommandSnapshot& command, std::optional<int> number) {
    const auto& all = command.transactions;
    if (!number && all.size() == 1) return &all.front();
    // A lone transaction 5 is found without a number, but asking for 2 then gives null.
    for (const auto& transaction : all)
        if (transaction.number == number.value_or(1)) return &transaction;
    return nullptr;
}

}  // namespace

SendResult ScriptedDevice::send(DeviceExchange& exchange, int command, std::optional<int> transaction) {
    Request request{command, transaction, {}};
    // Without a layout or matching transaction the request is still recorded, with no fields, and
    // still uses up a reply.
    if (auto layout = exchange.command())
        if (const TransactionValue* performed = transaction_of(*layout, transaction))
            for (const DataField& field : performed->request) {
                if (field.ref)
                    request.fields.push_back(*field.ref + "=" + number_text(exchange.current_value(*field.ref)));
                else
                    request.fields.push_back(field.constant ? number_text(*field.constant) : "?");
            }
    requests_.push_back(std::move(request));
    Reply reply;
    if (!script_.empty()) {
        reply = std::move(script_.front());
        script_.pop_front();
    }
    // Stored only after the request's fields were read, so the recorded request shows the values
    // from before the reply.
    for (const auto& [variable, value] : reply.values) exchange.receive_value(variable, value);
    return {0, reply.response_code, 0, false};
}

}  // namespace qx::kernel
