/*
 * Holds at most one OfflineConfiguration with its file name and an edited mark, and answers
 * requests on it as JSON or as file text. Opening replaces the three together and close() clears
 * them. The other calls reach the configuration through offline(), which throws when none is open,
 * while summary() gives null then. An edit finds its side effects by comparing all values before
 * and after, and a comparison builds its rows from the loaded parameters, the differences and the
 * offline menu tree.
 */
#include "web/configurations.h"

#include <algorithm>
#include <map>
#include <set>

#include "session/configuration_diff.h"
#include "session/configuration_scope.h"
#include "session/edit_checks.h"
#include "web/views.h"

namespace qx::web {
namespace {

using session::ConfigurationEntry;

// Where each variable of the offline menus is shown: the label of the
// innermost menu that lists it first.
void menus_of(const session::MenuNode& menu, std::map<std::string, std::string>& found) {
    // Entries are walked in order and emplace keeps the first hit. With a submenu A holding x,
    // followed by x itself in the outer menu, x gets A's label, because A is walked first.
    for (const auto& entry : menu.entries) {
        if (entry.kind == session::MenuNode::Kind::Menu) menus_of(entry, found);
        else if (entry.kind == session::MenuNode::Kind::Variable) found.emplace(entry.name, menu.label);
    }
}

std::map<std::string, session::ConfigurationValue> values_of(const session::Configuration& configuration) {
    std::map<std::string, session::ConfigurationValue> values;
    // Parameters go in before readings, and emplace does not overwrite, so a name in both lists
    // keeps its parameter value.
    for (const auto* list : {&configuration.parameters, &configuration.readings})
        for (const ConfigurationEntry& entry : *list) values.emplace(entry.name, entry.value);
    return values;
}

}  // namespace

void Configurations::open(std::string file, std::string_view text) {
    // Parsing comes before the other overload runs, so a text that is refused throws while the old
    // configuration, name and mark are untouched.
    open(std::move(file), session::parse_configuration(text));
}

void Configurations::open(std::string file, session::Configuration configuration) {
    // The new object is built before the old one is released; if building it throws, all three
    // members keep their state.
    offline_ = std::make_unique<session::OfflineConfiguration>(std::move(configuration));
    file_ = std::move(file);
    edited_ = false;
}

void Configurations::close() {
    offline_.reset();
    file_.clear();
    edited_ = false;
}

session::OfflineConfiguration& Configurations::offline() {
    if (!offline_) throw std::runtime_error("no configuration is open");
    return *offline_;
}

Json Configurations::summary() const {
    if (!offline_) return nullptr;
    // These fields come from the configuration as loaded, so edits show up in the edited mark
    // alone.
    const session::Configuration& loaded = offline_->loaded();
    return {{"file", file_},
            {"tag", loaded.device.tag},
            {"device_id", loaded.device.device_id},
            {"saved_at", loaded.saved_at},
            {"saved_from", loaded.saved_from},
            {"parameters", loaded.parameters.size()},
            {"edited", edited_}};
}

Json Configurations::navigation(std::string_view language) {
    return navigation_view(offline().tree(session::kOfflineMenu, language));
}

Json Configurations::menu(const std::string& name, std::string_view language) {
    auto& held = offline();
    // The name comes from a request, so it is looked up first and an unknown one is reported by
    // name instead of reaching tree().
    auto menus = held.host().names(host::ItemKind::Menu);
    if (std::find(menus.begin(), menus.end(), name) == menus.end())
        throw std::invalid_argument("no menu is called " + name);
    session::MenuNode node = held.tree(name, language);
    return menu_view(node, [&](const session::MenuNode& entry) {
        Json view = variable_view(held.host().variable(entry.name), *entry.variable, language);
        // A null edit tells the tab to show the value without offering an edit.
        if (!held.editable(entry.name)) view["edit"] = nullptr;
        return view;
    });
}

Json Configurations::check(const std::string& name, const std::string& typed, std::string_view) {
    try {
        offline().check(name, typed);
        return {{"ok", true}};
    } catch (const session::ValueError& refused) {
        return {{"refused", refusal_text(refused.what(), name)}};
    } catch (const session::ConfigurationError& refused) {
        return {{"refused", refused.what()}};
    }
}

Json Configurations::set(const std::string& name, const std::string& typed, std::string_view language) {
    auto& held = offline();
    // Taken before the edit, because the actions that run with it can change other variables too.
    auto before = values_of(held.configuration());
    session::OfflineConfiguration::Edit edit;
    try {
        edit = held.set(name, typed);
    } catch (const session::ValueError& refused) {
        return {{"refused", refusal_text(refused.what(), name)}};
    } catch (const session::ConfigurationError& refused) {
        return {{"refused", refused.what()}};
    }
    // Reached only when the edit was made; both refusals return earlier and leave the mark as it
    // was.
    edited_ = true;
    // The edited variable is reported even if its value came out the same. Others are added when
    // their value differs or when they had none before: with a at 1 and b at 2, setting a to 3 and
    // an action setting b to 6 reports both.
    std::set<std::string> changed{name};
    for (const auto& [variable, value] : values_of(held.configuration()))
        if (auto was = before.find(variable); was == before.end() || was->second != value) changed.insert(variable);
    return {{"shown", held.present(name, language).value_with_unit()},
            {"changed", changed},
            {"methods_run", edit.methods_run},
            {"needs_device", edit.needs_device}};
}

session::Configuration Configurations::configuration() { return offline().configuration(); }

std::string Configurations::text() { return session::configuration_text(configuration()); }

Json Configurations::compare(session::OfflineConfiguration& device, std::string_view language) {
    auto& held = offline();
    std::map<std::string, std::string> menus;
    menus_of(held.tree(session::kOfflineMenu, language), menus);
    std::map<std::string, session::ConfigurationDifference> differences;
    std::vector<std::string> names;
    for (const ConfigurationEntry& entry : held.loaded().parameters) names.push_back(entry.name);
    for (auto& difference : session::configuration_differences(held, device)) {
        // The loaded parameters set the order of the rows; a difference in a variable they lack is
        // appended after them.
        if (std::find(names.begin(), names.end(), difference.name) == names.end()) names.push_back(difference.name);
        differences.emplace(difference.name, std::move(difference));
    }
    // A side that does not hold the variable shows nothing.
    auto shown = [&](session::OfflineConfiguration& side, const std::string& name, bool held_there) -> Json {
        if (!held_there) return nullptr;
        return side.present(name, language).value_with_unit();
    };
    Json rows = Json::array();
    for (const auto& name : names) {
        auto difference = differences.find(name);
        bool differs = difference != differences.end();
        // The label is taken from the open file's side, except for a variable the file does not
        // hold. If only the device has x, first is empty, so the label and the device column come
        // from the device and the file column is null.
        session::OfflineConfiguration& labelled = differs && !difference->second.first ? device : held;
        auto menu = menus.find(name);
        rows.push_back({{"name", name},
                        {"label", labelled.present(name, language).label},
                        {"menu", menu == menus.end() ? "" : menu->second},
                        {"file", shown(held, name, !differs || difference->second.first.has_value())},
                        {"device", shown(device, name, !differs || difference->second.second.has_value())},
                        {"differs", differs}});
    }
    return {{"rows", std::move(rows)}, {"differences", differences.size()}};
}

}  // namespace qx::web
