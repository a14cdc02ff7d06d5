// What a HART host does with a connected device, built only from what the
// module computes: connecting, finding the command that reads or writes a
// variable, uploading a menu's variables, writing a value with its actions
// and the re-reads its refresh relations ask for, and running methods whose
// sends reach the device.
//
//     DeviceSession session(host, link);
//     session.connect();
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

namespace qx::kernel {

// The device did not answer, or answered a command with an error that ends
// the flow (connect without an answer to command 0).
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
    SendResult result;
};

// What a read or write did, in order.
struct Exchanged {
    std::vector<Sent> sent;
    std::vector<std::string> methods_run;  // action methods, in run order
};

struct WriteOutcome {
    std::optional<BYTE> response_code;           // of the write command; none when the device did not answer
    std::string response_text;                   // the command's response code description, "" when unknown
    std::vector<std::string> reread;             // variables read again from the refresh relations, in order
    Exchanged exchanged;
};

class DeviceSession {
public:
    // Attaches `device` to the host, so that method runs send through it.
    DeviceSession(Host& host, std::shared_ptr<DeviceLink> device);

    // Command 0, then the post-read actions of the variables its reply holds.
    // Throws DeviceError when the device does not answer.
    Exchanged connect();

    // The command that reads / writes `variable` now; none when no
    // registered command does.
    std::optional<Route> read_route(std::string_view variable);
    std::optional<Route> write_route(std::string_view variable);

    // Reads a variable from the device (setting its route's index variables
    // first), then runs its post-read actions. Throws std::invalid_argument
    // for a name that is no registered variable and DeviceError when no
    // command reads it or the device does not answer.
    Exchanged read(std::string_view variable);

    // Reads every valid variable the menu reaches, sub-menus included, each
    // once, in menu order; progress(done, total) after each.
    using Progress = std::function<void(std::size_t done, std::size_t total)>;
    Exchanged upload(std::string_view menu, const Progress& progress = {});

    // Pre-write actions, the write command with the value, post-write
    // actions, then the re-reads of every refresh relation the variable
    // triggers. The value is kept only when the device accepts it (response
    // code 0 or a warning); otherwise the stored value is read back.
    WriteOutcome write(std::string_view variable, double value);

    // Runs a method through ExecuteMethodBody; its sends reach the device.
    MethodRunResult run(std::string_view method);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace qx::kernel
