// Local copies, header status and offline access: action methods that keep
// host-side variables in step with device variables.
#pragma once

#include "methods/method_run.h"

namespace qx::methods::local_copies {

// Copies `kSource` into `kDestination`, relying on the host to keep what a
// read or edit action assigns.
template <VariableName kDestination, VariableName kSource>
void copy(const Invocation& call) {
    MethodRun run(call);
    run.assign_var(kDestination, kSource);
}

// A local twin that acts as a one-shot command: its value goes to the device
// variable `kDevice` (parameter `kIndex`), which is written at once, and the
// twin `kLocal` returns to 0.
template <LONG kIndex, VariableName kDevice, VariableName kLocal>
void one_shot(const Invocation& call) {
    MethodRun run(call);
    run.set_parameter_index(kIndex);
    run.assign_var(kDevice, kLocal);
    run.assign_long_var(kLocal, 0);
    run.save_values();
    run.send_command(175);  // write_member_of_array, transaction 1
}

// header_status_update: header_state and header_status from the device status.
void header_status_update(const Invocation& call);

// update_online_status: the host is online once the device's identity is read.
void update_online_status(const Invocation& call);

// update_access_offline: the device's access-code check, done by the host
// while it works offline.
void update_access_offline(const Invocation& call);

}  // namespace qx::methods::local_copies
