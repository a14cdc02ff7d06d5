// What a user of the command line sees of a method run: the messages shown,
// the prompts with their answers and the commands sent with their response
// codes, one line each, in the order they happened.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/interaction.h"

namespace qx::session {

class Transcript {
public:
    void add(std::string line) { lines_.push_back(std::move(line)); }
    // The lines so far, leaving the transcript empty.
    std::vector<std::string> take() { return std::exchange(lines_, {}); }

private:
    std::vector<std::string> lines_;
};

// The description of a command's response code, "" when the command does
// not describe it.
using ResponseTexts = std::function<std::string(int command, int response_code)>;

// The user of a front end that knows its answers beforehand (the command
// line): prompts take the given answers in order
// and keep the shown value once they are used up, messages are
// acknowledged, and the `abort_at`-th message or prompt (counting from 1)
// aborts the method instead.
class AnsweringUser final : public kernel::UserInterface {
public:
    AnsweringUser(std::shared_ptr<Transcript> transcript, ResponseTexts responses, std::vector<double> answers,
                    std::optional<std::size_t> abort_at);

    bool acknowledge(std::string_view text) override;
    std::optional<double> enter_value(std::string_view prompt, std::string_view variable, double current) override;
    bool show_response(int command, int response_code) override;

private:
    // Counts one message or prompt; true when the user aborts at it.
    bool aborts_now();

    std::shared_ptr<Transcript> transcript_;
    ResponseTexts responses_;
    std::vector<double> answers_;
    std::size_t answered_ = 0, interactions_ = 0;
    std::optional<std::size_t> abort_at_;
};

// How a transcript names the values a command carried: a variable's value
// before the send (none while the host has not read it), and a value as the
// user reads it (none: not known, shown as "-").
struct TranscriptValues {
    std::function<std::optional<double>(std::string_view variable)> before;
    std::function<std::string(std::string_view variable, std::optional<double> value)> shown;
};

// A link that adds a line for every command sent through it, naming each
// variable its request or reply carries (index selectors left out) with its
// value before and after:
// "command 175 (transaction 1): 0 No specific error; SYSUNITMASS kg -> t",
// or "command 0: no answer". Without TranscriptValues the line ends after
// the response.
class TranscriptLink final : public kernel::DeviceLink {
public:
    TranscriptLink(std::shared_ptr<kernel::DeviceLink> inner, std::shared_ptr<Transcript> transcript,
                   ResponseTexts responses, TranscriptValues values = {});
    kernel::SendResult send(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction) override;

private:
    std::shared_ptr<kernel::DeviceLink> inner_;
    std::shared_ptr<Transcript> transcript_;
    ResponseTexts responses_;
    TranscriptValues values_;
};

// "0 No specific error", the code with its description when there is one.
std::string response_line(int response_code, const std::string& description);

// A number as the transcript shows it: shortest form, %g.
std::string number_text(double value);

}  // namespace qx::session
