// Single-parameter transfers and the configuration-changed flag: short
// methods that move one device parameter between host and device by its
// index, or clear the device's configuration-changed flag (command 38).
#pragma once

#include "methods/method_run.h"

namespace qx::methods::transfers {

// Writes the parameter with index `kIndex` to the device.
template <SHORT kIndex>
void send(const Invocation& call) {
    MethodRun run(call);
    run.write_parameter(kIndex);
}

// Reads the parameter with index `kIndex` from the device.
template <SHORT kIndex>
void read(const Invocation& call) {
    MethodRun run(call);
    run.read_parameter(kIndex);
}

// reset_config_change_flag: sends command 38 and shows nothing itself.
void reset_config_change_flag(const Invocation& call);

// __QKR__ResetCCFMethod: sends command 38 and shows an error response code.
void reset_ccf_method(const Invocation& call);

}  // namespace qx::methods::transfers
