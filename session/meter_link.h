// The reference host's device link to the simulated meter: each send takes
// the command's layout as the module computes it now, builds the request's
// data from the host's current values, passes a real HART long frame to the
// meter, checks its reply frame and scatters the reply's data into the
// variables its reply fields name. A reply that does not fit the layout
// changes no value.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "device/meter.h"
#include "kernel/interaction.h"

namespace qx::kernel {
class Host;
}

namespace qx::device {

// A variable's wire type as the host knows it (its VariableType's code and
// size); none for a variable the host has no type for.
using ShapeLookup = std::function<std::optional<hart::VariableShape>(std::string_view variable)>;

// The types the module computes for the host's variables.
ShapeLookup host_shapes(kernel::Host& host);

class MeterLink final : public kernel::DeviceLink {
public:
    MeterLink(std::shared_ptr<Meter> meter, ShapeLookup shapes);

    // Status 0 when the meter answered, with its response code and device
    // status; kNoAnswer with the reason in last_error() when the request
    // could not be built, the meter stayed silent or its reply did not fit.
    kernel::SendResult send(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction) override;

    const std::string& last_error() const { return last_error_; }
    // The frames of the last send, for a trace.
    const hart::Bytes& last_request() const { return last_request_; }
    const hart::Bytes& last_reply() const { return last_reply_; }

    // The host keeps numbers only; the texts of ASCII and packed-ASCII
    // variables live here, sent from and received into this map.
    std::string text(std::string_view variable) const;
    void set_text(std::string_view variable, std::string text);

private:
    kernel::SendResult exchange(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction);

    std::shared_ptr<Meter> meter_;
    ShapeLookup shapes_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::string last_error_;
    hart::Bytes last_request_, last_reply_;
};

}  // namespace qx::device
