#include "kernel/interaction.h"

#include <cstdio>

namespace qx::kernel {

ScriptedUserInterface::Answer ScriptedUserInterface::next() {
    if (script_.empty()) return accept();
    Answer answer = script_.front();
    script_.pop_front();
    return answer;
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
    return current;
}

bool ScriptedUserInterface::show_response(int command, int response_code) {
    log_.push_back("show_response " + std::to_string(command) + " " + std::to_string(response_code));
    return next().kind != Answer::Kind::Abort;
}

}  // namespace qx::kernel
