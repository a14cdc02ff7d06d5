#include "session/transcript.h"

#include <algorithm>
#include <cstdio>

#include "session/language.h"

namespace qx::session {

std::string response_line(int response_code, const std::string& description) {
    std::string line = std::to_string(response_code);
    if (!description.empty()) {
        line += ' ';
        line += description;
    }
    return line;
}

std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

AnsweringUser::AnsweringUser(std::shared_ptr<Transcript> transcript, ResponseTexts responses,
                                 std::vector<double> answers, std::optional<std::size_t> abort_at)
    : transcript_(std::move(transcript)),
      responses_(std::move(responses)),
      answers_(std::move(answers)),
      abort_at_(abort_at) {}

bool AnsweringUser::aborts_now() { return abort_at_ && ++interactions_ == *abort_at_; }

bool AnsweringUser::acknowledge(std::string_view text) {
    std::string line = "message: ";
    line += in_language(text, "en");
    bool abort = aborts_now();
    if (abort) line += " -> abort";
    transcript_->add(std::move(line));
    return !abort;
}

std::optional<double> AnsweringUser::enter_value(std::string_view prompt, std::string_view variable,
                                                   double current) {
    std::string line = "prompt: ";
    line += in_language(prompt, "en");
    line += " (";
    line += variable;
    line += " = ";
    line += number_text(current);
    line += ") -> ";
    std::optional<double> entered;
    if (aborts_now()) {
        line += "abort";
    } else {
        entered = answered_ < answers_.size() ? answers_[answered_++] : current;
        line += number_text(*entered);
    }
    transcript_->add(std::move(line));
    return entered;
}

bool AnsweringUser::show_response(int command, int response_code) {
    std::string line = "response of command ";
    line += std::to_string(command);
    line += ": ";
    line += response_line(response_code, responses_(command, response_code));
    transcript_->add(std::move(line));
    return true;
}

TranscriptLink::TranscriptLink(std::shared_ptr<kernel::DeviceLink> inner, std::shared_ptr<Transcript> transcript,
                               ResponseTexts responses, TranscriptValues values)
    : inner_(std::move(inner)),
      transcript_(std::move(transcript)),
      responses_(std::move(responses)),
      values_(std::move(values)) {}

namespace {

// The variables a transaction carries, request first, each once: the
// status bytes and the index selectors are not the command's parameters.
std::vector<std::string> parameters(const std::optional<kernel::CommandSnapshot>& layout,
                                    std::optional<int> transaction) {
    std::vector<std::string> names;
    if (!layout) return names;
    const kernel::TransactionValue* chosen = nullptr;
    for (const auto& t : layout->transactions)
        if (!transaction ? layout->transactions.size() == 1 : t.number == *transaction) chosen = &t;
    if (!chosen) return names;
    for (const auto* fields : {&chosen->request, &chosen->reply})
        for (const kernel::DataField& field : *fields) {
            if (!field.ref || field.index.value_or(false) || field.info.value_or(false) || *field.ref == "response_code" ||
                *field.ref == "device_status")
                continue;
            if (std::find(names.begin(), names.end(), *field.ref) == names.end()) names.push_back(*field.ref);
        }
    return names;
}

}  // namespace

kernel::SendResult TranscriptLink::send(kernel::DeviceExchange& exchange, int command,
                                        std::optional<int> transaction) {
    std::vector<std::pair<std::string, std::optional<double>>> carried;
    if (values_.before && values_.shown)
        for (auto& name : parameters(exchange.command(), transaction)) {
            std::optional<double> before = values_.before(name);
            carried.emplace_back(std::move(name), before);
        }
    kernel::SendResult result = inner_->send(exchange, command, transaction);
    std::string line = "command ";
    line += std::to_string(command);
    if (transaction) {
        line += " (transaction ";
        line += std::to_string(*transaction);
        line += ')';
    }
    line += ": ";
    if (result.response_code)
        line += response_line(*result.response_code, responses_(command, *result.response_code));
    else
        line += "no answer";
    const char* separator = "; ";
    for (const auto& [name, before] : carried) {
        line += separator;
        line += name;
        line += ' ';
        line += values_.shown(name, before);
        line += " -> ";
        line += values_.shown(name, exchange.current_value(name));
        separator = ", ";
    }
    transcript_->add(std::move(line));
    return result;
}

}  // namespace qx::session
