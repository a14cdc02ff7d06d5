// The user behind a method run, in the browser: every message and prompt
// becomes a dialog that the tabs show and one of them answers. Prompts show
// the variable's label, unit, limits and choices; an answer the variable
// cannot take asks again with the reason. Each interaction adds a line to
// the run's transcript.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kernel/host.h"
#include "kernel/interaction.h"
#include "session/transcript.h"
#include "web/dialogs.h"

namespace qx::web {

class BrowserUser final : public kernel::UserInterface {
public:
    BrowserUser(kernel::Host& host, Dialogs& dialogs, std::shared_ptr<session::Transcript> transcript,
                session::ResponseTexts responses);

    bool acknowledge(std::string_view text) override;
    std::optional<double> enter_value(std::string_view prompt, std::string_view variable, double current) override;
    bool show_response(int command, int response_code) override;

private:
    kernel::Host& host_;
    Dialogs& dialogs_;
    std::shared_ptr<session::Transcript> transcript_;
    session::ResponseTexts responses_;
};

}  // namespace qx::web
