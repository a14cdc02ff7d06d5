// The host's device link: each send takes the command's layout as the module
// computes it now, builds the request's data from the host's current values,
// passes a HART frame through the transport, checks the reply frame and
// scatters the reply's data into the variables its reply fields name. A
// reply that does not fit the layout changes no value.
//
// The link reaches the device by its polling address in a short frame until
// it is told the device's long address (after command 0), then in long
// frames.
//
// HART lets a master send a request again when it got no reply or one it
// cannot take (damaged, a request, for another command, device or request,
// or the device saying the request reached it damaged), and when the device
// answered Busy (response code 32: it did not act on the request). The link
// does so up to its attempts; a transport that fails is not asked again.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "hart/data_codec.h"
#include "hart/frame.h"
#include "hart/transport.h"
#include "kernel/interaction.h"
#include "session/values.h"

namespace qx::session {

// The wire type of every registered variable that has one (its
// VariableType's code and size), computed once: types do not follow values,
// so a send never asks the host again.
class WireTypes {
public:
    explicit WireTypes(kernel::Host& host);
    // None for a variable the host has no type for.
    std::optional<hart::VariableShape> of(std::string_view variable) const;

private:
    std::map<std::string, hart::VariableShape, std::less<>> types_;
};

// How often the link sends one request at most, and how long it waits
// before it asks a busy device again.
struct Retries {
    int attempts = 3;
    std::chrono::milliseconds busy_pause{100};
};

class FrameLink final : public kernel::DeviceLink {
public:
    FrameLink(hart::Transport& transport, const WireTypes& types, Values& values, Retries retries = {});

    // Where the next requests go.
    void address(hart::Address address) { address_ = address; }
    const hart::Address& address() const { return address_; }

    // Status 0 when the device answered, with its response code and device
    // status (a device still busy after the last attempt answered Busy);
    // kNoAnswer with the reason in last_error() when the request could not
    // be built, the transport failed, or no attempt brought a reply the
    // link could take. A reply's data reach the values only when its
    // response code leaves the command's work done; otherwise only its
    // status bytes do.
    kernel::SendResult send(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction) override;

    // One line: what went wrong, with the attempts made ("no reply after 3
    // attempts"); "" after a send that was answered.
    const std::string& last_error() const { return last_error_; }
    // The frames of the last send's last attempt, for a trace.
    const hart::Bytes& last_request() const { return last_request_; }
    const hart::Bytes& last_reply() const { return last_reply_; }

private:
    kernel::SendResult exchange(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction);

    hart::Transport& transport_;
    const WireTypes& types_;
    Values& values_;
    Retries retries_;
    hart::Address address_ = hart::PollingAddress{};
    std::string last_error_;
    hart::Bytes last_request_, last_reply_;
};

}  // namespace qx::session
