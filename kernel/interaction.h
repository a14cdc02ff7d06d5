// What a method run reaches outside the host's objects: the user, through a
// UserInterface, and the device, through a DeviceLink. Both are pluggable.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com.h"

namespace qx::kernel {

class Host;

class UserInterface {
public:
    virtual ~UserInterface() = default;
    // Shows a message until the user acknowledges it; false when the user
    // aborts the method instead.
    virtual bool acknowledge(std::string_view text) = 0;
    // Prompts for a new value of `variable`, showing `current`: the value the
    // user leaves it with, or none when the user aborts the method.
    virtual std::optional<double> enter_value(std::string_view prompt, std::string_view variable, double current) = 0;
    // Shows what a response code of a command means; false when the user
    // aborts the method.
    virtual bool show_response(int command, int response_code) = 0;
};

// A user who follows a script: every interaction takes the next answer, and
// once the script is used up the user acknowledges every message and keeps
// every value. Records one line per interaction.
class ScriptedUserInterface final : public UserInterface {
public:
    struct Answer {
        enum class Kind { Accept, Enter, Abort } kind;
        double value = 0;  // for Enter
    };
    static Answer accept() { return {Answer::Kind::Accept}; }
    static Answer enter(double value) { return {Answer::Kind::Enter, value}; }
    static Answer abort() { return {Answer::Kind::Abort}; }

    void push(Answer answer) { script_.push_back(answer); }
    const std::vector<std::string>& log() const { return log_; }

    bool acknowledge(std::string_view text) override;
    std::optional<double> enter_value(std::string_view prompt, std::string_view variable, double current) override;
    bool show_response(int command, int response_code) override;

private:
    Answer next();

    std::deque<Answer> script_;
    std::vector<std::string> log_;
};

// The outcome of one Send, SendCommand or SendCommandTrans.
struct SendResult {
    LONG status = 0;                    // what the builtin returns; 0 when the device answered
    std::optional<BYTE> response_code;  // of the reply, none without one
    BYTE device_status = 0;
    bool abort = false;  // the host aborts the running method
};

// The status of a send that reached no device.
inline constexpr LONG kNoAnswer = 1;

class DeviceLink {
public:
    virtual ~DeviceLink() = default;
    // Performs one transaction of command `command`: `transaction`, or with
    // none the command's only transaction (transaction 1 where they are
    // numbered). Reads request values with host.current_value and delivers
    // reply values with host.receive_value.
    virtual SendResult send(Host& host, int command, std::optional<int> transaction) = 0;
};

}  // namespace qx::kernel
