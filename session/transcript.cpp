/*
 * Records a method run as lines of text while taking part in it. AnsweringUser stands in for the
 * person at the prompts, and TranscriptLink wraps the real link and passes each command on to it.
 * Both write to one shared Transcript, so messages, prompts and commands end up in the order they
 * happened. Each builds its line completely and adds it once the outcome is known. ResponseTexts
 * must hold a callable function, while the functions in PromptVariables and TranscriptValues may
 * be left empty.
 */
#include "session/transcript.h"

#include <algorithm>
#include <cstdio>

#include "session/language.h"
#include "session/parsing.h"
#include "session/presentation.h"

namespace qx::session {

std::string response_line(int response_code, const std::string& description) {
    std::string line = std::to_string(response_code);
    if (!description.empty()) {
        line += ' ';
        line += description;
    }
    return line;
}

// Keeps six significant digits, so 4.0200001 reads "4.02"; use it for display and not for values
// that are parsed again.
std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Escaping here covers every line whoever adds it, and turns a line break inside a device text
// into \x0A, so one entry stays one line.
void Transcript::add(std::string_view line) { lines_.push_back(visible_text(line)); }

AnsweringUser::AnsweringUser(std::shared_ptr<Transcript> transcript, ResponseTexts responses,
                             std::vector<std::string> answers, std::optional<std::size_t> abort_at,
                             PromptVariables variables, std::string language)
    : transcript_(std::move(transcript)),
      responses_(std::move(responses)),
      answers_(std::move(answers)),
      abort_at_(abort_at),
      variables_(std::move(variables)),
      language_(std::move(language)) {}

namespace {

std::vector<std::string> number_texts(const std::vector<double>& numbers) {
    std::vector<std::string> texts;
    for (double number : numbers) {
        char text[32];
        // 17 significant digits are enough for a double to survive the trip through text, so
        // decimal reads back exactly the number given.
        std::snprintf(text, sizeof text, "%.17g", number);
        texts.emplace_back(text);
    }
    return texts;
}

}  // namespace

AnsweringUser::AnsweringUser(std::shared_ptr<Transcript> transcript, ResponseTexts responses,
                             std::vector<double> answers, std::optional<std::size_t> abort_at)
    : AnsweringUser(std::move(transcript), std::move(responses), number_texts(answers), abort_at) {}

// Has a side effect: each call counts one interaction, so a message or prompt must call it exactly
// once. With abort_at_ at 2 the second call returns true. Nothing is counted when no abort is set,
// and 0 never matches because counting starts at 1.
bool AnsweringUser::aborts_now() { return abort_at_ && ++interactions_ == *abort_at_; }

bool AnsweringUser::acknowledge(std::string_view text) {
    std::string line = "message: ";
    line += in_language(text, language_);
    bool abort = aborts_now();
    if (abort) line += " -> abort";
    transcript_->add(line);
    return !abort;
}

// "prompt: Enter meter value (VAL.CURR.ADJUST = 4.000000 mA; limits: 4 to
// 25 mA) -> 4.020000 mA"; a refused answer as "-> 30 refused: REASON".
std::optional<double> AnsweringUser::enter_value(std::string_view prompt, std::string_view variable,
                                                 double current) {
    std::string line = "prompt: ";
    line += in_language(prompt, language_);
    line += " (";
    if (variables_.describe) {
        line += variables_.describe(variable, current);
    } else {
        line += variable;
        line += " = ";
        line += number_text(current);
    }
    line += ") -> ";
    auto shown = [&](double value) { return variables_.shown ? variables_.shown(variable, value) : number_text(value); };
    std::optional<double> entered;
    // Asked first, so an aborted prompt is counted but uses up no answer.
    if (aborts_now()) {
        line += "abort";
    } else if (answered_ >= answers_.size()) {
        entered = current;
        line += shown(current);
    } else {
        // The position advances before the answer is tried, so a refused answer is spent and is
        // not offered to the next prompt.
        const std::string& answer = answers_[answered_++];
        try {
            // take does its own parsing and checking and reports a refusal by throwing; without it
            // the answer must be a plain number, and the same exception type is thrown so that one
            // handler serves both.
            if (variables_.take) {
                entered = variables_.take(variable, answer);
            } else if (auto number = decimal(answer)) {
                entered = *number;
            } else {
                std::string reason(variable);
                reason += ": '";
                reason += answer;
                reason += "' is no number";
                throw ValueError(reason);
            }
            line += shown(*entered);
        } catch (const ValueError& refusal) {
            // entered may already be set if the exception came from showing the value. Clearing it
            // makes the prompt return no value, which is how the method learns of the abort.
            entered.reset();
            line += answer;
            line += " refused: ";
            line += refusal.what();
            // Kept apart from the lines as well, because Transcript::take empties the lines but
            // leaves the refusals.
            transcript_->refused(refusal.what());
        }
    }
    transcript_->add(line);
    return entered;
}

// Does not go through aborts_now, so responses shift no abort position, and the method always
// continues.
bool AnsweringUser::show_response(int command, int response_code) {
    std::string line = "response of command ";
    line += std::to_string(command);
    line += ": ";
    line += response_line(response_code, responses_(command, response_code));
    transcript_->add(line);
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
    // Without a layout nothing can be named, and the command's line ends after its response.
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
            // A variable in both request and reply keeps its place from the request. The search is
            // linear, which preserves the order the fields are listed in.
            if (std::find(names.begin(), names.end(), *field.ref) == names.end()) names.push_back(*field.ref);
        }
    return names;
}

}  // namespace

kernel::SendResult TranscriptLink::send(kernel::DeviceExchange& exchange, int command,
                                        std::optional<int> transaction) {
    // Each value as shown before the send: a reply may change it, and a text
    // is shown from what the host holds, not from a number.
    std::vector<std::pair<std::string, std::string>> carried;
    // Both functions are needed, since each carried name is later printed with both values.
    if (values_.before && values_.after)
        for (auto& name : parameters(exchange.command(), transaction)) {
            // Read before the name is moved into the pair on the next line.
            std::string before = values_.before(name);
            carried.emplace_back(std::move(name), std::move(before));
        }
    // Splits the two readings: everything in carried dates from before this call, and the values
    // printed below from after it. If it throws, no line is added.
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
    // Sets the first value off from the response, and commas follow: "command 5: 0; A 1 -> 2, B 3
    // -> 4".
    const char* separator = "; ";
    for (const auto& [name, before] : carried) {
        line += separator;
        line += name;
        line += ' ';
        line += before;
        line += " -> ";
        // The new value comes from the exchange and not from the host's values, and is printed
        // even when there was no answer.
        line += values_.after(name, exchange.current_value(name));
        separator = ", ";
    }
    transcript_->add(line);
    return result;
}

}  // namespace qx::session
