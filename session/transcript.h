// What a user of the command line sees of a method run: the messages shown,
// the prompts with their answers and the commands sent with their response
// codes, one line each, in the order they happened.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/interaction.h"

namespace qx::session {

class Transcript {
public:
    // A line as shown: control characters made visible (visible_text), as
    // texts from the device may hold them.
    void add(std::string_view line);
    // The lines so far, leaving the transcript empty.
    std::vector<std::string> take() { return std::exchange(lines_, {}); }

    // An answer the user gave that the edit rules refused (its line is in
    // the transcript too): "CURROUTPADJVAL: limits: 30 mA is outside 4 to 25 mA".
    void refused(std::string reason) { refusals_.push_back(std::move(reason)); }
    const std::vector<std::string>& refusals() const { return refusals_; }

private:
    std::vector<std::string> lines_, refusals_;
};

// The description of a command's response code, "" when the command does
// not describe it.
using ResponseTexts = std::function<std::string(int command, int response_code)>;

// What a prompt shows of the variable it asks for, and how a typed answer
// becomes its value. Without them a prompt names the variable and its
// number, and an answer must be a number.
struct PromptVariables {
    // "VAL.CURR.ADJUST = 4.000000 mA; limits: 4 to 25 mA": the label, the
    // value `current` with its unit, and the limits or the choices offered.
    std::function<std::string(std::string_view variable, double current)> describe;
    // The value of an answer: a number in the unit shown or an entry's
    // text. Throws ValueError when it is neither, or the edit rules refuse
    // it (EditRefused).
    std::function<double(std::string_view variable, std::string_view answer)> take;
    // A value as the user reads it, with its unit.
    std::function<std::string(std::string_view variable, double value)> shown;
};

// The user of a front end that knows its answers beforehand (the command
// line): prompts take the given answers in order and keep the shown value
// once they are used up, messages are acknowledged, and the `abort_at`-th
// message or prompt (counting from 1) aborts the method instead. An answer
// the variable cannot take is refused: the transcript says why and the
// method is aborted, as the user could not give another. Messages and
// prompts are shown in `language`.
class AnsweringUser final : public kernel::UserInterface {
public:
    AnsweringUser(std::shared_ptr<Transcript> transcript, ResponseTexts responses, std::vector<std::string> answers,
                  std::optional<std::size_t> abort_at, PromptVariables variables = {}, std::string language = "en");
    // Answers as numbers.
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
    std::vector<std::string> answers_;
    std::size_t answered_ = 0, interactions_ = 0;
    std::optional<std::size_t> abort_at_;
    PromptVariables variables_;
    std::string language_;
};

// How a transcript names the values a command carried, as the user reads
// them ("-" while the host has not read one; a text in quotes): `before`
// the send (for an edit, the value the edit replaced), and `after` it, from
// the value the exchange holds then (a method run's own, where it set one).
struct TranscriptValues {
    std::function<std::string(std::string_view variable)> before;
    std::function<std::string(std::string_view variable, double value)> after;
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
