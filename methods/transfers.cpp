/*
 * Sends command 38 in two ways: bare, or with status actions set and a nonzero response code shown
 * to the user.
 */
#include "methods/transfers.h"

namespace qx::methods::transfers {

constexpr SHORT kResetConfigurationChangeFlag = 38;

void reset_config_change_flag(const Invocation& call) {
    MethodRun run(call);
    run.send_command(kResetConfigurationChangeFlag);
}

void reset_ccf_method(const Invocation& call) {
    MethodRun run(call, {Local::status});
    run.set_status_actions({2, 4, 1, 3});
    run.send(kResetConfigurationChangeFlag);
    // Element 0 was filled by the send above, which needs the `status` local.
    if (LONG response_code = run.status_element(0); response_code != 0)
        run.display_response_status(kResetConfigurationChangeFlag, response_code);
}

}  // namespace qx::methods::transfers
