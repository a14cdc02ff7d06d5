// Completing an offline configuration: before the host sends a configuration
// prepared offline, the user is asked for the settings that decide the
// operating mode and for the current output's settings, and each answer is
// written to the device at once.
#pragma once

#include "methods/method_run.h"

namespace qx::methods::offline_configuration {

// pre_send_configuration_method.
void pre_send_configuration_method(const Invocation& call);

}  // namespace qx::methods::offline_configuration
