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
    // Accepts the interactions before the `interaction`-th (counting from 1)
    // and aborts at that one.
    void abort_at(std::size_t interaction);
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

// A device that follows a script: every send takes the next reply, and once
// the script is used up the device answers with response code 0 and no
// values. Records each request with the values it carries.
class ScriptedDevice final : public DeviceLink {
public:
    struct Reply {
        BYTE response_code = 0;
        std::vector<std::pair<std::string, double>> values;  // stored into these variables
    };
    struct Request {
        int command;
        std::optional<int> transaction;
        // The request's fields in wire order: "name=value" for a variable, the
        // number for a constant, "?" for a field without a variable. Empty
        // when the command has no layout.
        std::vector<std::string> fields;
        bool operator==(const Request&) const = default;
    };

    void push(Reply reply) { script_.push_back(std::move(reply)); }
    const std::vector<Request>& requests() const { return requests_; }

    SendResult send(DeviceExchange& exchange, int command, std::optional<int> transaction) override;

private:
    std::deque<Reply> script_;
    std::vector<Request> requests_;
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
// Aborts injected after guarded builtins (the sends, Acknowledge,
// GetDevVarValue and DisplayResponseStatus), counted over every run that
// shares it: from the `from`-th on (counting from 1), each such builtin raises
// the abort state of its run.
struct AbortInjection {
    std::size_t from;
    std::size_t seen = 0;
    // Counts one guarded builtin; true when it must abort its run.
    bool after_guarded() { return ++seen >= from; }
};

struct MethodEnvironment {
    std::shared_ptr<UserInterface> user;      // none: every message acknowledged, every value kept
    std::shared_ptr<DeviceLink> device;       // none: every send fails and aborts the method
    std::shared_ptr<CommandLayouts> layouts;  // none: no command has a layout
    std::shared_ptr<AbortInjection> aborts;   // none: no aborts injected
};

}  // namespace qx::kernel
