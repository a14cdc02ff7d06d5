// What a method run reaches outside the host's objects: the user, through a
// UserInterface, and the device, through a DeviceLink. Both are pluggable;
// a method context gets them when it is made.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/snapshots.h"
#include "platform/com.h"

namespace qx::kernel {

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

// What a device link sees of the host while it performs one send.
class DeviceExchange {
public:
    // The layout of the command being sent, as the module computes it now;
    // none when no registered command has its number.
    virtual std::optional<CommandSnapshot> command() = 0;
    // A variable's value as the running method sees it, for the request.
    // Throws std::invalid_argument for a name that is no registered variable.
    virtual double current_value(std::string_view variable) const = 0;
    // A value the device answered with: stored, replacing any value the
    // running methods assigned and did not save. Throws like current_value.
    virtual void receive_value(std::string_view variable, double value) = 0;

protected:
    ~DeviceExchange() = default;
};

class DeviceLink {
public:
    virtual ~DeviceLink() = default;
    // Performs one transaction of command `command`: `transaction`, or with
    // none the command's only transaction (transaction 1 where they are
    // numbered).
    virtual SendResult send(DeviceExchange& exchange, int command, std::optional<int> transaction) = 0;
};

// The module's layouts of the host's registered commands.
class CommandLayouts {
public:
    // The registered command numbered `number`, computed now; none if there is none.
    virtual std::optional<CommandSnapshot> layout(int number) = 0;

protected:
    ~CommandLayouts() = default;
};

// What a method run works with beyond the host objects, fixed when its
// context is made.
struct MethodEnvironment {
    std::shared_ptr<UserInterface> user;      // none: every message acknowledged, every value kept
    std::shared_ptr<DeviceLink> device;       // none: every send fails and aborts the method
    std::shared_ptr<CommandLayouts> layouts;  // none: no command has a layout
};

}  // namespace qx::kernel
