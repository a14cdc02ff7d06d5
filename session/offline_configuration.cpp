#include "session/offline_configuration.h"

#include <algorithm>

#include "session/configuration_scope.h"
#include "session/edit_checks.h"

namespace qx::session {
namespace {

// No device: every send goes unanswered and aborts the method that made it.
class NoDevice final : public kernel::DeviceLink {
public:
    kernel::SendResult send(kernel::DeviceExchange&, int, std::optional<int>) override {
        kernel::SendResult result;
        result.status = kernel::kNoAnswer;
        result.abort = true;
        return result;
    }
};

void patch_units(MenuNode& node, OfflineConfiguration& offline, std::string_view language) {
    if (node.variable && offline.session().unit_variable(node.name))
        node.variable->unit = offline.session().edit_context(node.name, language).unit.value_or(node.variable->unit);
    for (MenuNode& entry : node.entries) patch_units(entry, offline, language);
}

}  // namespace

OfflineConfiguration::OfflineConfiguration(Configuration configuration) : loaded_(std::move(configuration)) {
    host_.register_all();
    session_ = std::make_unique<DeviceSession>(host_, std::make_shared<NoDevice>());
    std::string module = description_name(host_);
    if (loaded_.device.description != module)
        throw ConfigurationError("the configuration is for the device description '" + loaded_.device.description +
                                 "'; this module describes '" + module + "'");
    auto names = host_.names(host::ItemKind::Variable);
    std::vector<std::pair<const ConfigurationEntry*, ParsedValue>> parsed;
    for (const auto* list : {&loaded_.parameters, &loaded_.readings})
        for (const ConfigurationEntry& entry : *list) {
            if (std::ranges::find(names, entry.name) == names.end())
                throw ConfigurationError(place(entry) + "unknown variable '" + entry.name + "'");
            try {
                parsed.emplace_back(&entry, host_value(host_.variable(entry.name), entry.value));
            } catch (const ValueError& e) {
                throw ConfigurationError(place(entry) + e.what());
            }
        }
    for (const auto& [entry, value] : parsed) {
        if (value.text) values_.receive_text(entry->name, *value.text);
        else {
            host_.set_value(entry->name, value.number);
            values_.mark_read(entry->name);
        }
    }
    // The limits and entries follow other values, so every value is in
    // place before any is judged.
    for (std::size_t i = 0; i < loaded_.parameters.size(); ++i) {
        const auto& [entry, value] = parsed[i];
        if (auto refusal = value_refusal(host_, *session_, entry->name, value))
            throw ConfigurationError(place(*entry) + *refusal);
    }
}

OfflineConfiguration::~OfflineConfiguration() = default;

MenuNode OfflineConfiguration::tree(std::string_view menu, std::string_view language) {
    MenuNode node = menu_tree(host_, values_, menu, language);
    patch_units(node, *this, language);
    return node;
}

Presented OfflineConfiguration::present(std::string_view variable, std::string_view language) {
    return session::present(host_.variable(variable), values_, language, false,
                            session_->edit_context(variable, language).unit);
}

const ConfigurationEntry* OfflineConfiguration::entry(std::string_view variable) const {
    for (const auto* list : {&loaded_.parameters, &loaded_.readings})
        for (const ConfigurationEntry& entry : *list)
            if (entry.name == variable) return &entry;
    return nullptr;
}

bool OfflineConfiguration::editable(std::string_view variable) {
    if (!entry(variable)) return false;
    return std::ranges::any_of(loaded_.parameters, [&](const auto& e) { return e.name == variable; }) ||
           session_->kept_in_host(variable);
}

ParsedValue OfflineConfiguration::check(std::string_view variable, std::string_view typed) {
    std::string name(variable);
    if (!entry(variable)) throw ConfigurationError(name + " is not in this configuration");
    if (!editable(variable))
        throw ConfigurationError(name + " is a value read from the device, which a configuration does not write");
    ParsedValue value = parse_value(host_.variable(variable), typed);
    session_->check_edit(variable, value);
    return value;
}

OfflineConfiguration::Edit OfflineConfiguration::set(std::string_view variable, std::string_view typed) {
    std::string name(variable);
    ParsedValue value = check(variable, typed);
    kernel::VariableSnapshot before = host_.variable(variable);
    Edit edit;
    // Runs the valid methods of an action list; the names of those that
    // did not complete.
    auto run = [&](const std::optional<std::vector<std::string>>& methods) {
        std::vector<std::string> stopped;
        for (const auto& method : methods.value_or(std::vector<std::string>{})) {
            if (host_.method(method).valid == false) continue;
            edit.methods_run.push_back(method);
            if (session_->run(method).aborted) stopped.push_back(method);
        }
        return stopped;
    };
    if (auto stopped = run(before.actions.pre_edit); !stopped.empty())
        throw EditRefused(name + ": the pre-edit action " + stopped.front() + " needs the device");
    if (value.text) values_.edit_text(variable, *value.text);
    else {
        host_.set_value(variable, value.number);
        values_.mark_edited(variable);
    }
    edit.needs_device = run(host_.variable(variable).actions.post_edit);
    return edit;
}

Configuration OfflineConfiguration::configuration() {
    Configuration now = loaded_;
    for (auto* list : {&now.parameters, &now.readings})
        for (ConfigurationEntry& entry : *list) {
            std::size_t line = entry.line;
            entry = configuration_entry(host_, values_, *session_, entry.name);
            entry.line = line;
        }
    return now;
}

}  // namespace qx::session
