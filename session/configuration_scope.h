// Which of a device's values a configuration holds, and the order in which a
// download writes them, both derived from what the module computes.
//
// The values: every variable the host's upload list (standard menu slot 1)
// and the offline menu tree reach, with the variables that hold their units
// (unit relations), as far as they are valid now. A parameter, which a
// download writes, is one of these that the device holds, that some entry
// offers for editing (not read-only), that a command writes, that is valid
// and that the handling lets a host write at the access a download has
// (customer access: __QKR__pre_download opens the lock with the customer
// code), and that is no action (a variable whose refresh relation reads the
// variable itself back: resets, adjustments, tests) and not the access code
// (the download methods keep the lock), and whose value the edit rules
// take (a device may hold a value its description does not offer). The
// rest are readings: shown offline, never written.
//
// The order: a variable W is written before V when writing W makes the
// device change V (V is among the refresh items W triggers: a unit change
// converts the values held in it) or when V's attributes follow W's value
// (the module reads W when it computes V: its unit, limits, entries,
// validity). Among the variables whose predecessors are written, the one
// first in the variable catalog goes first; a cycle is broken the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/host.h"
#include "session/configuration.h"
#include "session/device_session.h"
#include "session/parsing.h"
#include "session/values.h"

namespace qx::session {

inline constexpr std::string_view kOfflineMenu = "OfflineMenuDTM";
// HMISTATELOCKING while a download writes: customer access.
inline constexpr double kDownloadAccessLevel = 1;

struct ConfigurationScope {
    std::vector<std::string> parameters, readings;  // parameters in download order
};

// The scope with the host's values now.
ConfigurationScope configuration_scope(kernel::Host& host, const Values& values, DeviceSession& session);

// `parameters` in the order a download writes them.
std::vector<std::string> download_order(kernel::Host& host, const std::vector<std::string>& parameters);

// The variable's value as the host holds it now, with its label, unit and
// entry text in English.
ConfigurationEntry configuration_entry(kernel::Host& host, const Values& values, DeviceSession& session,
                                       std::string_view variable);

// An entry's value as the host holds it: a text variable takes a text, a
// date a text YYYY-MM-DD, any other variable a number (the host's, not
// scaled). Throws ValueError naming the variable.
ParsedValue host_value(const kernel::VariableSnapshot& variable, const ConfigurationValue& value);

// Why the edit rules that judge a value itself (its type, limits, offered
// entries, text, date; not whether the variable may be edited now) refuse
// `value` for `variable` with the host's values now: "NAME: rule: reason";
// none when they take it.
std::optional<std::string> value_refusal(kernel::Host& host, DeviceSession& session, std::string_view variable,
                                         const ParsedValue& value);

// The device description's name, as the module gives it.
std::string description_name(kernel::Host& host);

}  // namespace qx::session
