// Whether the user may give a variable a value, judged before anything is
// sent from the attributes the module computes at this moment: handling,
// validity, the size of the type, the limits, the entries offered now, the
// length and character set of a text (control characters never: a text is
// data), a calendar date. A host never sends
// what these rules refuse.
//
//     check_edit(host.variable("SYSPARAFLOWDAMPING"), parse_value(...), context);
//     // throws EditRefused: "SYSPARAFLOWDAMPING: limits: 250 s is outside 0 to 100 s"
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kernel/snapshots.h"
#include "session/parsing.h"

namespace qx::session {

// An edit one of the rules refuses; the message names the variable and the
// rule, on one line.
class EditRefused : public ValueError {
public:
    using ValueError::ValueError;
};

// What the rules read besides the variable itself.
struct EditContext {
    // The unit the value is shown in (a unit relation may name it); none:
    // the variable's own unit.
    std::optional<std::string> unit;
    // The device's access is locked now: a variable that is not writable
    // may become so once the access code is entered.
    bool access_locked = false;
    std::string_view language = "en";
};

// One rule of an edit: its name as the message gives it, and the reason it
// refuses the value, none when the value passes.
struct EditRule {
    const char* name;
    std::optional<std::string> (*refusal)(const kernel::VariableSnapshot& variable, const ParsedValue& value,
                                          const EditContext& context);
};

// The rules in the order they are checked: the first that refuses names
// the refusal.
extern const EditRule kEditRules[8];

// Throws EditRefused with "NAME: rule: reason" for the first rule that
// refuses `value` for `variable` as computed now.
void check_edit(const kernel::VariableSnapshot& variable, const ParsedValue& value, const EditContext& context = {});

// The rules of check_edit that judge the value itself, without handling and
// validity: for the answer to a method's prompt, which sets the method's
// value rather than the device's.
void check_value(const kernel::VariableSnapshot& variable, const ParsedValue& value, const EditContext& context = {});

// What the rules let `variable` take now, for a prompt: "limits: 4 to 25 mA",
// "choices: 1 MASS FLOW, 3 VOLUME FLOW", "at most 8 characters", or "" when
// only its type narrows it.
std::string allowed_values(const kernel::VariableSnapshot& variable, const EditContext& context = {});

// The entries `variable` offers now, as "1 MASS FLOW, 3 VOLUME FLOW".
std::string offered_entries(const kernel::VariableSnapshot& variable, std::string_view language);

// The variable whose value is the device's access level, and the one the
// user enters the access code into.
inline constexpr std::string_view kAccessLevelVariable = "HMISTATELOCKING";
inline constexpr std::string_view kAccessCodeVariable = "HMIACCESSCODE";

}  // namespace qx::session
