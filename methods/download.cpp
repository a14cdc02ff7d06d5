#include "methods/download.h"

#include "methods/service_access_code.h"

namespace qx::methods::download {
namespace {

constexpr SHORT kReadPvOutputInfo = 15;
constexpr SHORT kReadParameter = 174, kWriteParameter = 175;
constexpr SHORT kLockingStateBackup = 5, kCustomerCodeBackup = 6;  // transactions of command 174
constexpr LONG kAccessCode = 1646, kCustomerCode = 1647, kLockingState = 1648;

}  // namespace

void init_download(const Invocation& call) {
    MethodRun run(call);
    run.set_status_actions({1, 4});
    run.send_command(kReadPvOutputInfo);
    if (run.get_long_var_value(u"write_protect") <= 0) return;
    run.assign_int_var(u"__QKR__abort_process", 1);
    run.save_values();
}

void pre_download(const Invocation& call) {
    MethodRun run(call);
    run.set_status_actions({1, 4});
    run.send_command_trans(kReadParameter, kLockingStateBackup);
    run.set_parameter_index(kCustomerCode);
    run.save_values();
    run.send_command(kReadParameter);
    // The customer code as access code unlocks the device.
    run.assign_long_var(u"HMIACCESSCODE", run.get_long_var_value(u"HMIPRIVATECODE"));
    run.set_parameter_index(kAccessCode);
    run.save_values();
    run.send_command(kWriteParameter);
    run.assign_int_var(u"is_download_active", 1);
    run.save_values();
}

void post_download(const Invocation& call) {
    MethodRun run(call);
    run.send_command_trans(kReadParameter, kCustomerCodeBackup);
    // Restores the lock the device had before the download by writing an
    // access code; administrator access (3) is left as the download left it.
    auto write_access_code = [&](auto assign_code) {
        run.set_parameter_index(kAccessCode);
        assign_code();
        run.save_values();
        run.send_command(kWriteParameter);
    };
    switch (run.get_int_var_value(u"HMISTATELOCKING_Backup")) {
        case 0:  // locked: a code other than the customer code locks it again
            write_access_code([&] {
                run.assign_long_var(u"HMIACCESSCODE", run.get_long_var_value(u"HMIPRIVATECODE_Backup") == 1 ? 2 : 1);
            });
            break;
        case 1:  // customer access
            write_access_code([&] { run.assign_var(u"HMIACCESSCODE", u"HMIPRIVATECODE_Backup"); });
            break;
        case 2:  // service access
            write_access_code([&] { run.assign_long_var(u"HMIACCESSCODE", kServiceAccessCode); });
            break;
        default:
            break;
    }
    run.set_parameter_index(kLockingState);
    run.send_command_trans(kReadParameter, 1);
    run.set_parameter_index(kAccessCode);
    run.send_command_trans(kReadParameter, 1);
    run.assign_int_var(u"is_download_active", 0);
    run.save_values();
}

}  // namespace qx::methods::download
