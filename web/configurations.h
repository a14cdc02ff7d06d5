// The configuration open in the web host, one for every tab: a file opened
// in the browser or saved from the device, shown in the offline menus with
// its values, edited with the checks of an online edit (the offline twins'
// actions run), written back as a file's text, and compared with a
// configuration taken from the device. All on the session's thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "session/configuration.h"
#include "session/offline_configuration.h"

namespace qx::web {

using Json = nlohmann::json;

class Configurations {
public:
    // Opens a file's text under the name the user gave it. Throws
    // session::ConfigurationError for a file that is refused; the one open
    // stays open then.
    void open(std::string file, std::string_view text);
    // Opens a configuration just taken from the device.
    void open(std::string file, session::Configuration configuration);
    void close();
    bool is_open() const { return offline_ != nullptr; }

    // What the tabs show of the open one: {"file", "tag", "device_id",
    // "saved_at", "saved_from", "parameters", "edited"}; null when none is.
    Json summary() const;

    // The offline menus for navigation, and one level of them with the
    // configuration's values (variable entries as online; readings are not
    // offered for editing).
    Json navigation(std::string_view language);
    Json menu(const std::string& name, std::string_view language);

    // An offline edit judged ({"ok"} or {"refused"}), and made: {"shown",
    // "changed" (the variables whose values the edit and its actions
    // changed), "methods_run", "needs_device" (actions that did not
    // complete without the device)}; a refusal as with check.
    Json check(const std::string& name, const std::string& typed, std::string_view language);
    Json set(const std::string& name, const std::string& typed, std::string_view language);

    // The configuration with its edits, and as a file's text.
    session::Configuration configuration();
    std::string text();

    // Every parameter of the open configuration beside the device's,
    // differences marked: {"rows": [{"name", "label", "menu", "file",
    // "device", "differs"}], "differences"}, the parameters in download
    // order, then those the device alone holds.
    Json compare(session::OfflineConfiguration& device, std::string_view language);

private:
    session::OfflineConfiguration& offline();

    std::unique_ptr<session::OfflineConfiguration> offline_;
    std::string file_;
    bool edited_ = false;
};

}  // namespace qx::web
