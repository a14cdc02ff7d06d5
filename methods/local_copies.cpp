/*
 * Derives host variables from other variables: a header state from the device and communication
 * status, an online mark, and the locking state an access code entered offline leads to. Each
 * method ends with save_values and sends no command.
 */
#include "methods/local_copies.h"

#include "methods/service_access_code.h"

namespace qx::methods::local_copies {

void header_status_update(const Invocation& call) {
    MethodRun run(call);
    SHORT status = run.get_int_var_value(u"device_status");
    run.assign_int_var(u"header_state", 0);
    // A status of 64 gives 0 here and goes on to the communication check; 65 gives 1 and sets the
    // state at once.
    if ((status & 0xBF) != 0)  // any status bit but configuration changed (64)
        run.assign_int_var(u"header_state", 1);
    else if (run.get_int_var_value(u"__QKR__LASTCOMMUNICATIONSTATUS") != 0)
        run.assign_int_var(u"header_state", 1);
    run.assign_var(u"header_status", u"header_state");
    run.save_values();
}

void update_online_status(const Invocation& call) {
    MethodRun run(call);
    run.assign_int_var(u"online_status", 1);
    run.save_values();
}

void update_access_offline(const Invocation& call) {
    enum : LONG { kLocked = 0, kCustomer = 1, kService = 2 };  // HMISTATELOCKING
    MethodRun run(call);
    LONG code = run.get_long_var_value(u"HMIACCESSCODE_LOCAL");
    if (run.get_int_var_value(u"online_status") == 0) {
        // The service code is compared first, so it wins over an equal customer code.
        if (code == kServiceAccessCode)
            run.assign_long_var(u"HMISTATELOCKING", kService);
        else if (code == run.get_long_var_value(u"HMIPRIVATECODE"))
            run.assign_long_var(u"HMISTATELOCKING", kCustomer);
        else
            run.assign_long_var(u"HMISTATELOCKING", kLocked);
    }
    // The entered code is cleared in every case, online too, so it does not stay readable.
    run.assign_long_var(u"HMIACCESSCODE_LOCAL", 0);
    run.save_values();
}

}  // namespace qx::methods::local_copies
