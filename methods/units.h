// Operating mode and totalizer units: the main quantity of the first display
// line carried over to the device's other assignments, and the system units
// copied into the totalizers' units, online through the device or offline in
// the host alone.
#pragma once

#include "methods/method_run.h"

namespace qx::methods::units {

// SetOpMode.
void set_op_mode(const Invocation& call);

// Copies the system unit `kSource` into the totalizer unit `kTarget` and
// writes it to the device (parameter `kIndex`).
template <VariableName kSource, VariableName kTarget, SHORT kIndex>
void set_totalizer_unit(const Invocation& call) {
    MethodRun run(call, {Local::status});
    run.set_status_actions({2, 1, 4, 3});
    run.assign_int(kTarget, run.get_int_value(kSource));
    run.write_parameter(kIndex);
    run.set_status_actions({2, 1, 4, 3});
}

// Offline only: copies the system unit `kSource` into both totalizers'
// units `kTotalizer1` and `kTotalizer2`, and those into the overflow units.
template <VariableName kSource, VariableName kTotalizer1, VariableName kTotalizer2>
void copy_unit_offline(const Invocation& call) {
    MethodRun run(call);
    if (run.get_int_var_value(u"online_status") != 0) return;
    run.assign_var(kTotalizer1, kSource);
    run.assign_var(kTotalizer2, kSource);
    run.assign_var(u"TOTOVERFLOW1_UNIT", kTotalizer1);
    run.assign_var(u"TOTOVERFLOW2_UNIT", kTotalizer2);
    run.save_values();
}

}  // namespace qx::methods::units
