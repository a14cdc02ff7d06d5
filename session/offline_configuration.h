// A configuration worked with without a device: its values in a reference
// host of its own, so that the module computes the offline menus, the
// attributes and the edit rules from them, and the offline twins' actions
// run as the device description gives them (online_status stays 0).
//
//     OfflineConfiguration offline(parse_configuration(text));  // checks every value
//     offline.set("HMIACCESSCODE_LOCAL", "2501");                // the offline access check
//     offline.set("SYSUNITMASS", "t");
//     std::string text = configuration_text(offline.configuration());
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/host.h"
#include "session/configuration.h"
#include "session/device_session.h"
#include "session/menu_tree.h"
#include "session/presentation.h"
#include "session/values.h"

namespace qx::session {

class OfflineConfiguration {
public:
    // Loads the values into the host. Throws ConfigurationError, with the
    // entry's line, for a file of another device description, a name that
    // is no variable, a value of the wrong kind, or a parameter's value the
    // edit rules refuse (its type, limits, offered entries, text, date, as
    // the module computes them with the file's values).
    explicit OfflineConfiguration(Configuration configuration);
    ~OfflineConfiguration();
    OfflineConfiguration(const OfflineConfiguration&) = delete;
    OfflineConfiguration& operator=(const OfflineConfiguration&) = delete;

    kernel::Host& host() { return host_; }
    const Values& values() const { return values_; }
    DeviceSession& session() { return *session_; }
    const Configuration& loaded() const { return loaded_; }

    // The menu tree with the configuration's values, units from the unit
    // relations; variables the configuration does not hold are not known.
    MenuNode tree(std::string_view menu, std::string_view language);
    // A variable as the user reads it, its unit from a unit relation.
    Presented present(std::string_view variable, std::string_view language);

    // What an offline edit ran: the edit actions, and those of them that
    // need the device and so did not complete.
    struct Edit {
        std::vector<std::string> methods_run, needs_device;
    };
    // Whether set() takes an edit of the variable: a parameter, or a value
    // the host alone holds.
    bool editable(std::string_view variable);
    // The value set() would store for `typed`, parsed and checked as set()
    // does, nothing stored; throws as set() does.
    ParsedValue check(std::string_view variable, std::string_view typed);

    // The user's edit of a parameter or of a value the host alone holds:
    // parsed (ValueError), checked by the edit rules with the
    // configuration's values and access state (EditRefused), the pre-edit
    // actions, the value, the post-edit actions. Throws ConfigurationError
    // for a variable the configuration does not hold or a reading of the
    // device.
    Edit set(std::string_view variable, std::string_view typed);

    // The configuration with the host's values now.
    Configuration configuration();

private:
    const ConfigurationEntry* entry(std::string_view variable) const;

    kernel::Host host_;
    Values values_{host_};
    std::unique_ptr<DeviceSession> session_;
    Configuration loaded_;
};

}  // namespace qx::session
