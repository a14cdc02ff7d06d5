// A transport that cannot be opened: the host cannot be reached, the device
// refuses the session, the port cannot be opened. The text is one line that
// names the device and the reason.
#pragma once

#include <stdexcept>

namespace qx::hart {

class TransportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace qx::hart
