/*
 * Turns each message, prompt and command response of a run into a dialog handed to Dialogs::ask,
 * which gives back an answer or nothing; nothing is reported to the caller as an abort. The dialog
 * gets its text through in_languages, while the transcript line is in English. A prompt is asked
 * in a loop until parsing and the edit check accept the answer, or until no answer comes.
 */
#include "web/browser_user.h"

#include "session/edit_checks.h"
#include "session/language.h"
#include "session/parsing.h"
#include "session/presentation.h"
#include "web/views.h"

namespace qx::web {

BrowserUser::BrowserUser(kernel::Host& host, Dialogs& dialogs, std::shared_ptr<session::Transcript> transcript,
                         session::ResponseTexts responses)
    : host_(host), dialogs_(dialogs), transcript_(std::move(transcript)), responses_(std::move(responses)) {}

bool BrowserUser::acknowledge(std::string_view text) {
    bool acknowledged = dialogs_.ask({{"kind", "message"}, {"text", in_languages(text)}}).has_value();
    std::string line = "message: " + session::in_language(text, "en");
    if (!acknowledged) line += " -> abort";
    transcript_->add(std::move(line));
    return acknowledged;
}

// The prompt shows the variable as it stands in the run (`current`), and
// takes what the user types as an edit of it: parsed, then checked against
// the variable's attributes now.
std::optional<double> BrowserUser::enter_value(std::string_view prompt, std::string_view variable, double current) {
    kernel::VariableSnapshot snapshot = host_.variable(variable);
    Json views = Json::object();
    for (std::string_view language : session::kLanguages) {
        session::Values shown_values(host_);
        session::Presented shown = session::present(snapshot, shown_values, language);
        views[std::string(language)] = variable_view(snapshot, shown, language);
    }
    // The dialog offers the current value scaled, the transcript line has it unscaled: a current
    // of 0.25 with a scaling of 100 is offered as 25 and logged as 0.25. A variable without a type
    // or a scaling counts as scaled by 1.
    double scaling = snapshot.type ? snapshot.type->scaling.value_or(1) : 1;
    Json dialog = {{"kind", "prompt"},
                   {"text", in_languages(prompt)},
                   {"variable", std::move(views)},
                   {"current", session::number_text(current * scaling)}};
    std::string line = "prompt: " + session::in_language(prompt, "en") + " (" + std::string(variable) + " = " +
                       session::number_text(current) + ") -> ";
    for (;;) {
        std::optional<Json> answer = dialogs_.ask(dialog);
        if (!answer) {
            transcript_->add(line + "abort");
            return std::nullopt;
        }
        std::string text = answer->value("value", "");
        try {
            session::ParsedValue value = session::parse_value(snapshot, text);
            session::check_edit(snapshot, value);
            transcript_->add(line + session::number_text(value.number));
            return value.number;
        } catch (const session::ValueError& refused) {
            // The reason stays in the dialog object, so the next turn asks the same prompt with
            // it, and a later refusal overwrites it. A refused answer adds no transcript line.
            dialog["refused"] = refusal_text(refused.what(), variable);
        }
    }
}

bool BrowserUser::show_response(int command, int response_code) {
    std::string text = session::response_line(response_code, responses_(command, response_code));
    transcript_->add("response of command " + std::to_string(command) + ": " + text);
    return dialogs_.ask({{"kind", "message"}, {"text", in_languages(std::string_view(text))}}).has_value();
}

}  // namespace qx::web
