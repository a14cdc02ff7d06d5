// Output symmetry and assignment checks: host-side flags computed from the
// outputs' configuration before the user edits a variable that depends on
// them. They read and assign values only, and never look at the abort state.
#pragma once

#include "methods/method_run.h"

namespace qx::methods::symmetry {

void is_curr_symmetry(const Invocation& call);
void is_freq_symmetry(const Invocation& call);
void is_rel_symmetry(const Invocation& call);
void is_pulse_freq_assign(const Invocation& call);

}  // namespace qx::methods::symmetry
