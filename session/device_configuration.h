// Configurations and the connected device: taking one from it, and the
// download as the device description expects it.
//
// A download:
//   1. the file's kind (manufacturer, device type, revision) against the
//      device's; another kind is refused before anything is written; then
//      the host's upload list is read (validity follows the device);
//   2. __QKR__init_download; when it sets __QKR__abort_process to 1 (the
//      device is write-protected) the download stops with that entry's
//      text, nothing written, and the variable is set back to 0;
//   3. __QKR__pre_download: the lock state saved in HMISTATELOCKING_Backup,
//      the lock opened with the customer code (an interruption asked for
//      before this step stops the download here, the lock untouched);
//   4. pre_send_configuration_method, its prompts answered with the file's
//      values (its writes need the lock open, so it runs after step 3);
//   5. the host's own writes of the file's parameters, in the order of
//      download_order, without edit or write actions; a parameter that is
//      not valid with the file's values is skipped;
//   6. __QKR__post_download, which restores the lock saved in step 3.
// The host holds the file's values throughout and reads nothing on demand.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/configuration.h"
#include "session/connection.h"

namespace qx::session {

inline constexpr std::string_view kInitDownload = "__QKR__init_download", kPreDownload = "__QKR__pre_download",
                                  kPostDownload = "__QKR__post_download",
                                  kPreSendConfiguration = "pre_send_configuration_method",
                                  kAbortProcess = "__QKR__abort_process",
                                  kLockBackup = "HMISTATELOCKING_Backup";

// The connected device's identity, from command 0 and its tag.
ConfigurationIdentity device_identity(Connection& connection);

// The connected device's configuration (configuration_scope), after
// uploading the upload list and the offline menus' values. `from` says how
// the device was reached. Throws DeviceError.
Configuration capture(Connection& connection, std::string from);

struct DownloadSettings {
    DeviceSession::Progress progress;             // after each of the host's writes
    std::function<bool()> interrupted;            // asked before each write: true stops the writes
    std::shared_ptr<kernel::UserInterface> user;  // the front end's user, given back when the download ends
    // Told the state to restore once __QKR__pre_download has opened the
    // lock, and none once __QKR__post_download has restored it, so that a
    // front end can keep a note that outlives a killed download.
    std::function<void(std::optional<double> lock_before)> lock_open;
};

struct RefusedWrite {
    std::string name;
    std::optional<int> response_code;  // none: the device did not answer
    std::string response_text;         // English
};

struct DownloadOutcome {
    // Why nothing was written: text A1 of __QKR__abort_process, or a
    // download method that did not complete before the writes.
    std::optional<std::string> stopped;
    std::vector<std::string> written, skipped;  // skipped: not valid with the file's values
    std::vector<RefusedWrite> refused;
    std::vector<std::string> notes;  // a method that did not complete but did not stop the download
    bool interrupted = false;        // the writes stopped on request
    // Whether the lock is as it was: untouched, or restored by a completed
    // __QKR__post_download. When not, lock_before is the state to give
    // finish_download.
    bool lock_restored = true;
    double lock_before = 0;
};

// Throws ConfigurationError for a configuration of another kind (nothing
// sent beyond the connection), DeviceError when the connection fails.
DownloadOutcome download(Connection& connection, const Configuration& configuration, DownloadSettings settings = {});

// __QKR__post_download again, for a download that did not get there: the
// lock restored to `lock_before` (0 locked, 1 customer, 2 service access).
// Whether it completed.
bool finish_download(Connection& connection, double lock_before);

}  // namespace qx::session
