// What a HART host does with a connected device, built only from what the
// module computes: connecting, finding the command that reads or writes a
// variable, uploading a menu's variables, writing a value with its actions
// and the re-reads its refresh relations ask for, and running methods whose
// sends reach the device.
//
//     DeviceSession session(host, link);
//     session.connect([&] { /* address the device by its long address */ });
//     session.upload("root_menu");
//     auto outcome = session.write("SYSUNITMASS", 75);
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/host.h"
#include "kernel/interaction.h"
#include "session/edit_checks.h"

namespace qx::session {

// Whether a reply's response code leaves the command's work done: a code the
// command classes as success or warning, and 0 where the command does not
// describe its codes.
bool accepted(const kernel::CommandSnapshot& command, int response_code);

// A flow cannot go on: no command reads or writes the variable, the device
// did not answer a read, or answered it with an error code.
class DeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a variable travels: the command and transaction whose reply (for a
// read) or request (for a write) has a field that names it, and the values
// the index variables need so that the field resolves to it.
struct Route {
    int command;
    std::optional<int> transaction;  // none for a command with a single transaction
    std::vector<std::pair<std::string, double>> index_values;  // index variable, value
    bool operator==(const Route&) const = default;
};

// One command sent during a flow.
struct Sent {
    int command;
    std::optional<int> transaction;
    kernel::SendResult result;
};

// What a read or write did, in order.
struct Exchanged {
    std::vector<Sent> sent;  // the session's sends and those of the action methods
    std::vector<std::string> methods_run;  // action methods, in run order
};

struct WriteOutcome {
    std::optional<BYTE> response_code;           // of the write command; none when it was not sent or not answered
    std::string response_text;                   // the command's response code description, "" when unknown
    std::vector<std::string> reread;             // variables read again from the refresh relations, in order
    std::string failure;  // one line naming the write command and why it got no answer; "" when it was answered
    Exchanged exchanged;
    std::vector<std::string> edited;             // the variables the write carried, in edit order
};

// One edit of a write: the variable and its new value, the host's number.
struct Edit {
    std::string variable;
    double value;
};

class DeviceSession {
public:
    // Attaches `device` to the host, so that method runs send through it,
    // and finds the routes that do not depend on values. `host` must have
    // registered its items. `link_error`, when given, says why the link's
    // last send got no answer (FrameLink::last_error()); the session's
    // errors and write outcomes carry it.
    DeviceSession(kernel::Host& host, std::shared_ptr<kernel::DeviceLink> device,
                  std::function<std::string()> link_error = {});
    ~DeviceSession();
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    // Command 0, then `identified` (where the link learns the device's long
    // address from the values the reply held), then the post-read actions of
    // the variables the reply holds. Throws DeviceError when the device does
    // not answer or answers with an error code.
    Exchanged connect(const std::function<void()>& identified = {});

    // The command that reads / writes `variable` now; none when no
    // registered command does. Only commands whose operation is read / write
    // count. A parameter that an index array holds goes through its
    // parameter-access command (the index variable set to its index), even
    // where a standard command also carries it: that route means the same
    // parameter whatever the device's configuration. Any other variable goes
    // through a command whose reply / request names it directly in a field
    // not marked INFO: one whose layout never changes first, else one whose
    // layout names it now (the dynamic variables follow the output
    // assignments); the lowest command number, then transaction, first.
    // Both throw std::invalid_argument for a name that is no registered
    // variable.
    std::optional<Route> read_route(std::string_view variable);
    std::optional<Route> write_route(std::string_view variable);

    // Reads a variable from the device (setting its route's index variables
    // first), then runs the post-read actions of every variable the reply
    // holds; a variable this connection read already is served from the
    // host, unless it is dynamic (a measured value changes while the device
    // runs). Throws std::invalid_argument for a name that is no registered
    // variable and DeviceError when no command reads it, the device does not
    // answer or answers with an error code (the reply then changes nothing).
    Exchanged read(std::string_view variable);

    // Reads every variable the menu reaches, sub-menus included, that is
    // valid, not local to the host, readable and read by some command; each
    // once, in menu order. Values read can make more of the menu valid, so
    // the menu is walked again until nothing new turns up; progress(done,
    // total) after each read, the total counting the variables found so
    // far. Throws std::invalid_argument for a name that is no registered
    // menu, and DeviceError like read.
    using Progress = std::function<void(std::size_t done, std::size_t total)>;
    Exchanged upload(std::string_view menu, const Progress& progress = {});

    // The user's change of a value and its write, as a host does them:
    // pre-edit actions, the value stored, post-edit actions (for a variable
    // local to the host the flow ends here), pre-write actions, the write
    // command, post-write actions, then the re-reads, each once and in
    // order, of the variables that the refresh relations triggered by the
    // variable name and that are valid now. Action methods that are invalid
    // now are left out. The value is kept only when the device accepts it
    // (response code 0 or a warning). When the device rejects it, or an
    // action is aborted after the edit, the old value is restored and the
    // device's value read back; when a pre-edit action is aborted or the
    // device does not answer the write, the old value is restored. Throws
    // std::invalid_argument for an unknown name, EditRefused (nothing sent,
    // nothing changed) when check_edit refuses the value, and DeviceError
    // when no command writes the variable or a read during the flow fails.
    // A text variable's text is checked by the caller (Connection::write),
    // which keeps the texts.
    WriteOutcome write(std::string_view variable, double value);
    // Edits that one command carries, as a host sends the fields of one
    // command: each edit's pre-edit action, value and post-edit actions in
    // order, the pre-write actions of each, one write command with every
    // edited value, then the post-write actions and re-reads of each. When
    // the device refuses or an action is aborted, every edit is undone as
    // above. The edits go to different variables, all with the same
    // shared_write_route; std::invalid_argument otherwise.
    WriteOutcome write(const std::vector<Edit>& edits);
    // The route a write of `variable` can share with the edits of other
    // variables: a device variable's write route that needs no index value
    // (an index chooses one parameter per send); none otherwise.
    std::optional<Route> shared_write_route(std::string_view variable);

    // The host's own write of a value, as a download of a configuration
    // sends it: the value stored and the variable's write command sent,
    // without edit or write actions and without re-reads. When the device
    // does not answer or refuses, the host keeps the value it had. Throws
    // std::invalid_argument for an unknown name and DeviceError when no
    // command writes the variable.
    WriteOutcome send_value(std::string_view variable, double value);

    // The edit rules of check_edit for `value`, with the unit the value is
    // shown in and the device's access state now. Throws EditRefused.
    void check_edit(std::string_view variable, const ParsedValue& value);
    // What the edit rules read besides the variable: its unit (the one a
    // unit relation names, else its own) and whether access is locked.
    EditContext edit_context(std::string_view variable, std::string_view language = "en");

    // The variable whose value is the unit `variable` is shown in, as a unit
    // relation names it now; none when no relation does.
    std::optional<std::string> unit_variable(std::string_view variable);

    // Whether only the host holds the variable (class local): an edit of it
    // runs its actions and sends no write command of its own.
    bool kept_in_host(std::string_view variable);

    // Runs a method through ExecuteMethodBody; its sends reach the device.
    // Throws std::invalid_argument for a name that is no registered method.
    kernel::MethodRunResult run(std::string_view method);

    // From now on, a value the module is about to read (computing an item or
    // running a method) that this connection has not read from the device
    // yet is read first, when a command reads it. Every value a reply
    // carried counts as read until the device may have changed: a command
    // other than a read was accepted, or the device newly reports that its
    // configuration changed.
    void read_on_demand();

    // Called after every send that reaches the device link, the session's
    // own and those of method runs, in order (for a transcript or a trace).
    void on_send(std::function<void(const Sent&)> observer);

    // The description the command gives a response code (a multi-language
    // text); "" when the command does not list the code.
    std::string response_text(int command, BYTE code) const;
    // Whether the device did what command `command` asked (see accepted below).
    bool accepted(int command, BYTE code) const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace qx::session
