/*
 * Decides which variables a configuration holds, which of them a download writes and in what
 * order, and converts single values between the host and an entry. The menus give the candidates,
 * and each is tested with the host's access level set to the one a download has. What passes
 * becomes a parameter, what is kept in the host or can merely be read becomes a reading, and the
 * rest is left out. The access level is state shared through the host, so it is put back before
 * the parameters are sorted.
 */
#include "session/configuration_scope.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/bstr.h"
#include "session/edit_checks.h"
#include "session/presentation.h"

namespace qx::session {
namespace {

using host::ItemKind;
using host::TypeCode;

constexpr LONG kUploadListSlot = 1;
constexpr LONG kReadOnlyQualifier = 1;

// A variable without a type, or whose type has no code, gets code 0.
TypeCode code_of(const kernel::VariableSnapshot& variable) {
    return static_cast<TypeCode>(variable.type ? variable.type->code.value_or(0) : 0);
}
bool is_text(TypeCode code) { return code == TypeCode::Ascii || code == TypeCode::PackedAscii; }

std::string upload_list(kernel::Host& host) {
    Bstr menu;
    check(host.information()->get_StdMenuEntry(kUploadListSlot, menu.put()));
    return utf8(menu.view());
}

// The variables the menus reach, each once in menu order, and whether every
// entry that names it is read-only.
class Reached {
public:
    explicit Reached(kernel::Host& host) : host_(host) {}

    // Goes depth first, so the variables of a submenu stand where the submenu is first named. A
    // menu is entered once; otherwise menus that name each other would recurse without end.
    void walk(const std::string& menu) {
        if (!menus_.insert(menu).second) return;
        for (const kernel::MenuEntryValue& entry : host_.menu(menu).entries) {
            if (!entry.ref) continue;
            if (entry.ref->kind == static_cast<LONG>(ItemKind::Menu)) walk(entry.ref->name);
            else if (entry.ref->kind == static_cast<LONG>(ItemKind::Variable))
                add(entry.ref->name, std::ranges::find(entry.qualifiers, kReadOnlyQualifier) != entry.qualifiers.end());
        }
    }
    // One entry that allows writing is enough: read-only followed by writable gives true && false,
    // and a later read-only entry cannot undo that. The first call fixes the variable's place in
    // the order.
    void add(const std::string& variable, bool read_only) {
        auto [at, added] = read_only_.emplace(variable, read_only);
        if (added) order_.push_back(variable);
        else at->second = at->second && read_only;
    }
    const std::vector<std::string>& order() const { return order_; }
    // at() throws for a variable that was never added.
    bool read_only(const std::string& variable) const { return read_only_.at(variable); }

private:
    kernel::Host& host_;
    std::set<std::string> menus_;
    std::vector<std::string> order_;
    std::map<std::string, bool> read_only_;
};

// Variables whose write the device answers by acting (a reset, an
// adjustment): their refresh relation reads them back.
std::set<std::string> actions(kernel::Host& host) {
    std::set<std::string> found;
    // A relation counts when a trigger is in its own refresh list: trigger A with refresh A, B
    // marks A, while trigger A with refresh B alone marks nothing.
    for (const auto& name : host.names(ItemKind::RefreshRelation)) {
        kernel::RefreshRelationSnapshot relation = host.refresh_relation(name);
        for (const auto& trigger : relation.trigger)
            if (std::ranges::find(relation.refresh, trigger) != relation.refresh.end()) found.insert(trigger);
    }
    return found;
}

// The host's value of the access level, changed for the life of the object.
class AccessLevelHeld {
public:
    // The old level is read in the initialiser, before the body overwrites it.
    AccessLevelHeld(kernel::Host& host, double level) : host_(host), before_(host.value(kAccessLevelVariable)) {
        host_.set_value(kAccessLevelVariable, level);
    }
    // Also runs when an exception leaves the scope, so the host does not keep the changed level.
    ~AccessLevelHeld() { host_.set_value(kAccessLevelVariable, before_); }
    AccessLevelHeld(const AccessLevelHeld&) = delete;
    AccessLevelHeld& operator=(const AccessLevelHeld&) = delete;

private:
    kernel::Host& host_;
    double before_;
};

// The value the host holds, as an edit would give it.
ParsedValue held_value(kernel::Host& host, const Values& values, const std::string& variable) {
    // A text goes into the first member; a number goes into the second, with the first left empty.
    if (is_text(code_of(host.variable(variable)))) return {values.text(variable)};
    return {std::nullopt, host.value(variable)};
}

}  // namespace

ConfigurationScope configuration_scope(kernel::Host& host, const Values& values, DeviceSession& session) {
    Reached reached(host);
    reached.walk(upload_list(host));
    reached.walk(std::string(kOfflineMenu));
    // Runs by index and asks for the size each time, because add() can append to the list being
    // walked; iterators would not survive that. An appended unit variable is then asked for its
    // own unit in turn. Adding with true makes a unit no menu shows read-only, and leaves the flag
    // of one already reached as it was.
    for (std::size_t i = 0; i < reached.order().size(); ++i)
        if (auto unit = session.unit_variable(reached.order()[i])) reached.add(*unit, true);

    std::vector<std::string> valid;
    for (const auto& name : reached.order())
        if (host.variable(name).valid != false) valid.push_back(name);
    const std::set<std::string> acting = actions(host);
    ConfigurationScope scope;
    std::vector<std::string> parameters;
    {
        // Whether a download can write a variable, with the access it has.
        AccessLevelHeld download_access(host, kDownloadAccessLevel);
        for (const auto& name : valid) {
            if (session.kept_in_host(name)) {
                scope.readings.push_back(name);
                continue;
            }
            kernel::VariableSnapshot variable = host.variable(name);
            // Validity is asked again because this snapshot is taken under the download's access
            // level. A variable without handling information counts as writable.
            bool writable = variable.valid != false && !reached.read_only(name) &&
                            (!variable.handling || variable.handling->write != false) && !acting.contains(name) &&
                            name != kAccessCodeVariable && session.write_route(name);
            // A value the rules refuse now would be refused again when written back, so its
            // variable is no parameter.
            if (writable) writable = !value_refusal(host, session, name, held_value(host, values, name));
            // A variable with neither a way to write it nor a route to read it ends up in neither
            // list.
            if (writable) parameters.push_back(name);
            else if (session.read_route(name)) scope.readings.push_back(name);
        }
    }
    scope.parameters = download_order(host, parameters);
    return scope;
}

// A topological sort with the catalog order deciding between free variables. With the catalog A,
// B, C and C refreshing A, the result is B, C, A. Each name must be in the variable catalog; one
// given twice comes out once.
std::vector<std::string> download_order(kernel::Host& host, const std::vector<std::string>& parameters) {
    std::map<std::string, std::size_t> position;  // in the variable catalog
    for (const auto& name : host.names(ItemKind::Variable)) position.emplace(name, position.size());
    const std::set<std::string> given(parameters.begin(), parameters.end());
    std::map<std::string, std::set<std::string>> before;  // variable, those written before it
    for (const auto& name : parameters) before[name];
    for (const auto& relation : host.names(ItemKind::RefreshRelation)) {
        kernel::RefreshRelationSnapshot refresh = host.refresh_relation(relation);
        // Writing a trigger has the refreshed variables read again, so the trigger goes first and
        // they get their values afterwards. A variable is never made to wait for itself, which
        // would look like a cycle.
        for (const auto& trigger : refresh.trigger)
            for (const auto& changed : refresh.refresh)
                if (trigger != changed && given.contains(trigger) && given.contains(changed)) before[changed].insert(trigger);
    }
    // The values a variable's own description reads are likewise written before it.
    for (const auto& name : parameters)
        for (const auto& read : host.values_read(ItemKind::Variable, name))
            if (read != name && given.contains(read)) before[name].insert(read);

    auto by_catalog = [&](const std::string& a, const std::string& b) { return position.at(a) < position.at(b); };
    std::set<std::string, decltype(by_catalog)> waiting(parameters.begin(), parameters.end(), by_catalog);
    std::vector<std::string> order;
    while (!waiting.empty()) {
        auto next = std::ranges::find_if(waiting, [&](const std::string& name) { return before[name].empty(); });
        // Nothing is free, so the earliest in the catalog goes anyway and the loop still ends: if
        // A and B wait for each other, A is written first.
        if (next == waiting.end()) next = waiting.begin();  // a cycle
        // Copied before the erase, which destroys the element `next` points to.
        std::string name = *next;
        waiting.erase(next);
        order.push_back(name);
        for (auto& [variable, predecessors] : before) predecessors.erase(name);
    }
    return order;
}

ConfigurationEntry configuration_entry(kernel::Host& host, const Values& values, DeviceSession& session,
                                       std::string_view variable) {
    kernel::VariableSnapshot snapshot = host.variable(variable);
    TypeCode code = code_of(snapshot);
    ConfigurationEntry entry;
    entry.name = variable;
    if (is_text(code)) entry.value = values.text(variable);
    else if (code == TypeCode::Date) entry.value = date_text(host.value(variable));
    else entry.value = host.value(variable);
    Presented shown = present(snapshot, values, "en", false, session.edit_context(variable).unit);
    if (code == TypeCode::Enumerated || code == TypeCode::BitEnumerated) entry.text = shown.text.value_or("");
    // A unit of one space and a label that repeats the name tell the reader nothing; left empty,
    // they stay out of the file.
    if (shown.unit != " ") entry.unit = shown.unit;
    if (shown.label != entry.name) entry.label = shown.label;
    return entry;
}

// The way back from an entry's value to the host's. A date such as "2027-01-03" is a text in the
// file and goes through parse_value like other texts; a number is passed on unchanged. A value of
// the wrong kind throws ValueError before any parsing.
ParsedValue host_value(const kernel::VariableSnapshot& variable, const ConfigurationValue& value) {
    TypeCode code = code_of(variable);
    const auto* text = std::get_if<std::string>(&value);
    bool wants_text = is_text(code) || code == TypeCode::Date;
    if (wants_text != (text != nullptr))
        throw ValueError(variable.name + ": " + (text ? "a text where it takes a number" :
                                                        is_text(code) ? "a number where it takes a text"
                                                                      : "a number where it takes a date YYYY-MM-DD"));
    if (text) return parse_value(variable, *text);
    return {std::nullopt, std::get<double>(value)};
}

// Gives the first refusal as "name: rule: reason", or nothing when the rules applied all accept
// the value.
std::optional<std::string> value_refusal(kernel::Host& host, DeviceSession& session, std::string_view variable,
                                         const ParsedValue& value) {
    kernel::VariableSnapshot snapshot = host.variable(variable);
    EditContext context = session.edit_context(variable);
    for (const EditRule& rule : kEditRules) {
        // These two rules are passed over here; configuration_scope tests handling and validity
        // itself before it calls.
        if (std::string_view(rule.name) == "handling" || std::string_view(rule.name) == "validity") continue;
        if (auto reason = rule.refusal(snapshot, value, context)) return snapshot.name + ": " + rule.name + ": " + *reason;
    }
    return std::nullopt;
}

std::string description_name(kernel::Host& host) {
    Bstr name;
    check(host.information()->get_DeviceName(name.put()));
    return utf8(name.view());
}

}  // namespace qx::session
