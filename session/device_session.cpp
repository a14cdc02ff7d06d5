#include "session/device_session.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <tuple>
#include <unordered_set>

#include "hart/busy_retry.h"
#include "hart/device_status.h"
#include "kernel/language.h"
#include "platform/bstr.h"
#include "session/language.h"

namespace qx::session {

namespace {

// Command operations and the class flag of a variable the host keeps alone.
constexpr LONG kRead = 0, kWrite = 1;
constexpr LONG kLocalClass = 12;
// Response-code classes that leave a command's work done.
constexpr LONG kSuccessClass = 0, kWarningClass = 2;

// Texts built by appending, which GCC 12 does not misread at -O3.
std::string join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

bool is_local(const kernel::VariableSnapshot& variable) {
    const auto& flags = variable.class_flags;
    return flags && std::find(flags->begin(), flags->end(), kLocalClass) != flags->end();
}

bool accepted_by(const std::vector<kernel::ResponseCodeValue>& codes, int response_code) {
    auto known = std::find_if(codes.begin(), codes.end(), [&](const auto& code) { return code.value == response_code; });
    if (known == codes.end()) return response_code == 0;
    return known->type == kSuccessClass || known->type == kWarningClass;
}

bool is_variable(const kernel::MaybeRef& ref) { return ref && ref->kind == static_cast<LONG>(host::ItemKind::Variable); }

// The transaction a send performs: the one asked for, else the command's
// only one.
const kernel::TransactionValue* transaction_of(const kernel::CommandSnapshot& command, std::optional<int> number) {
    const auto& all = command.transactions;
    if (!number) return all.size() == 1 ? &all.front() : nullptr;
    auto found = std::find_if(all.begin(), all.end(), [&](const auto& t) { return t.number == *number; });
    return found == all.end() ? nullptr : &*found;
}

bool names(const std::vector<kernel::DataField>& fields, std::string_view variable) {
    return std::any_of(fields.begin(), fields.end(), [&](const kernel::DataField& f) { return f.ref == variable; });
}

std::string describe(const Route& route) {
    std::string text = "command ";
    text += std::to_string(route.command);
    if (route.transaction) {
        text += " transaction ";
        text += std::to_string(*route.transaction);
    }
    for (const auto& [index, value] : route.index_values) {
        text += " with ";
        text += index;
        text += " ";
        text += std::to_string(static_cast<long long>(value));
    }
    return text;
}

// The host as a device link sees it during one of the session's own sends:
// the layout the session computed after setting the route's index values.
class SessionExchange final : public kernel::DeviceExchange {
public:
    SessionExchange(kernel::Host& host, const kernel::CommandSnapshot& layout) : host_(host), layout_(layout) {}
    std::optional<kernel::CommandSnapshot> command() override { return layout_; }
    double current_value(std::string_view variable) const override { return host_.current_value(variable); }
    void receive_value(std::string_view variable, double value) override { host_.receive_value(variable, value); }

private:
    kernel::Host& host_;
    const kernel::CommandSnapshot& layout_;
};

// A send while the user's edits are not yet written: a reply that carries
// an edited variable leaves the edit in place, as a host keeps an unsent
// edit (the edit's own actions may read the variable from the device first).
class EditKeepingExchange final : public kernel::DeviceExchange {
public:
    EditKeepingExchange(kernel::DeviceExchange& exchange, const std::set<std::string, std::less<>>& edited)
        : exchange_(exchange), edited_(edited) {}
    std::optional<kernel::CommandSnapshot> command() override { return exchange_.command(); }
    double current_value(std::string_view variable) const override { return exchange_.current_value(variable); }
    void receive_value(std::string_view variable, double value) override {
        if (!edited_.contains(variable)) exchange_.receive_value(variable, value);
    }

private:
    kernel::DeviceExchange& exchange_;
    const std::set<std::string, std::less<>>& edited_;
};

// Every send of the host, the session's own and those of method runs, passes
// through this link on its way to the device and is recorded for the flow in
// progress.
// What this connection has read from the device and serves again without
// asking: every variable an accepted reply carried, until the device may
// have changed, when a command other than a read is accepted or the device
// newly reports that its configuration changed.
class ReadValues {
public:
    bool contains(std::string_view variable) const { return names_.contains(std::string(variable)); }
    void forget() { names_.clear(); }
    void forget(std::string_view variable) { names_.erase(std::string(variable)); }

    void after(kernel::DeviceExchange& exchange, std::optional<int> transaction, const kernel::SendResult& result) {
        bool changed = (result.device_status & hart::device_status::kConfigurationChanged) != 0;
        if (changed && !configuration_changed_) forget();
        configuration_changed_ = changed;
        if (result.status != 0 || !result.response_code) return;
        std::optional<kernel::CommandSnapshot> layout = exchange.command();
        if (!layout || !accepted_by(layout->response_codes, *result.response_code)) return;
        if (layout->operation != kRead) {
            forget();
            return;
        }
        if (const kernel::TransactionValue* t = transaction_of(*layout, transaction))
            for (const kernel::DataField& field : t->reply)
                if (field.ref) names_.insert(*field.ref);
    }

private:
    std::unordered_set<std::string> names_;
    bool configuration_changed_ = false;
};

class RecordingLink final : public kernel::DeviceLink {
public:
    explicit RecordingLink(std::shared_ptr<kernel::DeviceLink> device) : device_(std::move(device)) {}

    kernel::SendResult send(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction) override {
        struct Sending {
            int& depth;
            ~Sending() { --depth; }
        } sending{++sends_under_way};
        kernel::SendResult result = [&] {
            if (edited.empty()) return device_->send(exchange, command, transaction);
            EditKeepingExchange keeping(exchange, edited);
            return device_->send(keeping, command, transaction);
        }();
        read_values.after(exchange, transaction, result);
        sent.push_back({command, transaction, result});
        if (observer) observer(sent.back());
        return result;
    }

    std::vector<Sent> sent;
    std::function<void(const Sent&)> observer;
    // The variables whose edits are not yet written to the device.
    std::set<std::string, std::less<>> edited;
    ReadValues read_values;
    int sends_under_way = 0;

private:
    std::shared_ptr<kernel::DeviceLink> device_;
};

}  // namespace

bool accepted(const kernel::CommandSnapshot& command, int response_code) {
    return accepted_by(command.response_codes, response_code);
}

// Sets a flag for its life, restoring what it was.
class Holding {
public:
    explicit Holding(bool& flag) : flag_(flag), before_(std::exchange(flag, true)) {}
    ~Holding() { flag_ = before_; }
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;

private:
    bool& flag_;
    bool before_;
};

struct DeviceSession::Impl {
    struct Command {
        std::string name;
        std::optional<LONG> operation;
        std::vector<kernel::ResponseCodeValue> response_codes;
        bool follows_values;  // its layout reaches variables through the Kernel, so it changes with values
    };
    // The routes of one direction, per variable, best first.
    using Routes = std::map<std::string, std::vector<Route>, std::less<>>;
    // The routes of one direction that are found once.
    struct Table {
        Routes by_index, fixed;
    };

    Impl(kernel::Host& host, std::shared_ptr<kernel::DeviceLink> device)
        : host(host), link(std::make_shared<RecordingLink>(std::move(device))) {
        host.attach_device(link);
        for (auto& name : host.names(host::ItemKind::Variable)) variables.insert(std::move(name));
        for (auto& name : host.names(host::ItemKind::Method)) methods.insert(std::move(name));
        for (auto& name : host.names(host::ItemKind::Menu)) menus.insert(std::move(name));
        for (const auto& name : host.names(host::ItemKind::Command)) {
            kernel::CommandSnapshot layout = host.command(name);
            if (!layout.number) continue;
            bool follows_values = !host.values_read(host::ItemKind::Command, name).empty();
            commands[*layout.number] = {name, layout.operation, layout.response_codes, follows_values};
            if (layout.operation != kRead && layout.operation != kWrite) continue;
            Table& table = tables[*layout.operation];
            index_routes(*layout.number, layout, table.by_index);
            if (!follows_values) direct_routes(*layout.number, layout, table.fixed);
        }
        auto by_number = [](const Route& a, const Route& b) {
            return std::tie(a.command, a.transaction) < std::tie(b.command, b.transaction);
        };
        for (Table& table : tables)
            for (Routes* routes : {&table.by_index, &table.fixed})
                for (auto& [variable, found] : *routes) std::stable_sort(found.begin(), found.end(), by_number);
        // Refresh relations do not depend on values.
        for (const auto& name : host.names(host::ItemKind::RefreshRelation)) {
            kernel::RefreshRelationSnapshot relation = host.refresh_relation(name);
            for (const auto& trigger : relation.trigger) {
                auto& items = refresh[trigger];
                items.insert(items.end(), relation.refresh.begin(), relation.refresh.end());
            }
        }
        // Which relation names a variable's unit does not depend on values;
        // the unit variable it names may.
        for (const auto& name : host.names(host::ItemKind::UnitRelation))
            for (const auto& variable : host.unit_relation(name).variables) unit_relations.emplace(variable, name);
    }

    void require_variable(std::string_view variable) const {
        if (!variables.contains(std::string(variable)))
            throw std::invalid_argument(join({variable, " is no registered variable"}));
    }

    // The fields that carry values in the command's direction: the reply of
    // a read, the request of a write.
    static const std::vector<kernel::DataField>& carried(const kernel::TransactionValue& t, LONG operation) {
        return operation == kRead ? t.reply : t.request;
    }
    static std::optional<int> route_transaction(const kernel::CommandSnapshot& layout, const kernel::TransactionValue& t) {
        return layout.transactions.size() == 1 ? std::nullopt : t.number;
    }

    // A transaction with an INDEX field reaches every element of the index
    // variable's array, the index variable set to the element's index. The
    // parameter arrays are constant, so these routes are found once.
    void index_routes(int number, const kernel::CommandSnapshot& layout, Routes& routes) {
        for (const kernel::TransactionValue& t : layout.transactions)
            for (const kernel::DataField& field : carried(t, *layout.operation)) {
                if (!field.index.value_or(false) || !field.ref) continue;
                selectors.insert(*field.ref);
                auto type = host.variable(*field.ref).type;
                if (!type || !type->indexed_array) continue;
                for (const kernel::ArrayElementValue& element : host.array(*type->indexed_array).elements)
                    if (is_variable(element.ref) && element.index)
                        routes[element.ref->name].push_back(
                            {number, route_transaction(layout, t), {{*field.ref, double(*element.index)}}});
            }
    }

    // Fields that name a variable directly, in transactions without an index
    // (where the value field follows the index) and not marked INFO (an
    // echo, not the command's purpose).
    static void direct_routes(int number, const kernel::CommandSnapshot& layout, Routes& routes) {
        for (const kernel::TransactionValue& t : layout.transactions) {
            const auto& fields = carried(t, *layout.operation);
            if (std::any_of(fields.begin(), fields.end(), [](const kernel::DataField& f) { return f.index.value_or(false); }))
                continue;
            for (const kernel::DataField& field : fields)
                if (field.ref && !field.info.value_or(false)) {
                    auto& found = routes[*field.ref];
                    Route route{number, route_transaction(layout, t), {}};
                    if (std::find(found.begin(), found.end(), route) == found.end()) found.push_back(route);
                }
        }
    }

    // A parameter the device addresses by index travels through its
    // parameter-access command, whatever else carries it: that route means
    // the same parameter whatever the device's configuration. Other
    // variables go through a command whose layout names them whatever the
    // values, else through one whose layout names them now (the dynamic
    // variables follow the output assignments); in each group the lowest
    // command number, then transaction, wins.
    std::optional<Route> route(std::string_view variable, LONG operation) {
        require_variable(variable);
        const Table& table = tables[operation];
        for (const Routes* routes : {&table.by_index, &table.fixed})
            if (auto found = routes->find(variable); found != routes->end()) return found->second.front();
        Routes now;
        for (const auto& [number, command] : commands)
            if (command.follows_values && command.operation == operation)
                direct_routes(number, host.command(command.name), now);
        if (auto found = now.find(variable); found != now.end()) return found->second.front();
        return std::nullopt;
    }

    // Sets the route's index variables, computes the command's layout and
    // checks that it carries `variable`.
    kernel::CommandSnapshot layout(const Route& route, std::string_view variable, LONG operation) {
        // The layout follows the route's index and what the host holds now:
        // a fetch in between would choose another parameter.
        Holding holding(fetching);
        // Stored, replacing what a method run left assigned, so that the
        // module computes the layout with the route's index.
        for (const auto& [index, value] : route.index_values) host.receive_value(index, value);
        kernel::CommandSnapshot layout = host.command(commands.at(route.command).name);
        const kernel::TransactionValue* t = transaction_of(layout, route.transaction);
        if (!t || !names(carried(*t, operation), variable))
            throw DeviceError(join({describe(route), " does not carry ", variable}));
        return layout;
    }
    kernel::SendResult send(const Route& route, const kernel::CommandSnapshot& layout) {
        SessionExchange exchange(host, layout);
        return link->send(exchange, route.command, route.transaction);
    }

    const kernel::ResponseCodeValue* response_code(int command, BYTE code) const {
        auto found = commands.find(command);
        if (found == commands.end()) return nullptr;
        for (const auto& known : found->second.response_codes)
            if (known.value == code) return &known;
        return nullptr;
    }
    bool accepted(int command, BYTE code) const {
        auto found = commands.find(command);
        return found == commands.end() ? code == 0 : accepted_by(found->second.response_codes, code);
    }
    std::string response_text(int command, BYTE code) const {
        const kernel::ResponseCodeValue* known = response_code(command, code);
        return known && known->description ? utf8(*known->description) : "";
    }
    // "response code 7 (In write protect mode)"
    std::string response_note(int command, BYTE code) const {
        std::string note = "response code ";
        note += std::to_string(code);
        std::string text(kernel::language_text(response_text(command, code), "en"));
        if (text.empty() && code == hart::kBusy) text = "Busy";  // every command may answer it
        if (!text.empty()) {
            note += " (";
            note += text;
            note += ")";
        }
        return note;
    }

    // Runs the methods of an action list that are valid now, in order; false
    // when one of them was aborted.
    bool run_actions(const std::optional<std::vector<std::string>>& methods) {
        bool completed = true;
        for (const auto& method : methods.value_or(std::vector<std::string>{})) {
            if (host.method(method).valid == false) continue;
            methods_run.push_back(method);
            if (host.execute_method(method).aborted) completed = false;
        }
        return completed;
    }

    // Reads a variable and runs the post-read actions of every variable the
    // reply holds, each once, in wire order.
    // Reads a variable unless this connection read it already; `again`
    // reads it whatever was read before.
    void read(std::string_view variable, bool again = false) {
        if (!again && link->read_values.contains(variable)) return;
        std::optional<Route> route = this->route(variable, kRead);
        if (!route) throw DeviceError(join({"no command reads ", variable}));
        read(*route, layout(*route, variable, kRead), join({describe(*route), " reading ", variable}));
    }
    // `what` names the read in errors.
    void read(const Route& route, const kernel::CommandSnapshot& layout, const std::string& what) {
        exchange(route, layout, what);
        after_read(*transaction_of(layout, route.transaction));
    }
    // One line for a send of `what` that got no answer, with the link's
    // reason when it gives one: "command 0: no reply after 3 attempts".
    std::string unanswered(const std::string& what) const {
        std::string reason = link_error ? link_error() : std::string();
        return reason.empty() ? join({"the device did not answer ", what}) : join({what, ": ", reason});
    }
    // The read's command, answered with a code that leaves its work done.
    void exchange(const Route& route, const kernel::CommandSnapshot& layout, const std::string& what) {
        kernel::SendResult result = send(route, layout);
        if (result.status != 0 || !result.response_code) throw DeviceError(unanswered(what));
        if (!accepted(route.command, *result.response_code))
            throw DeviceError(
                join({"the device answered ", what, " with ", response_note(route.command, *result.response_code)}));
    }
    void after_read(const kernel::TransactionValue& transaction) {
        std::set<std::string> seen;
        for (const kernel::DataField& field : transaction.reply)
            if (field.ref && seen.insert(*field.ref).second) run_actions(host.variable(*field.ref).actions.post_read);
    }

    // One walk of a menu tree for an upload: the menus seen, and the
    // variables found to read, each once in menu order, beyond those
    // already listed by earlier walks.
    struct Walk {
        std::set<std::string> menus;
        std::vector<std::string> found;
    };
    // Adds the variables of the menu and its sub-menus that an upload reads
    // now: valid, exchanged with the device, readable and with a command
    // that reads them.
    void walk(const std::string& menu, Walk& walk, std::unordered_set<std::string>& listed) {
        if (!walk.menus.insert(menu).second) return;
        for (const kernel::MenuEntryValue& entry : host.menu(menu).entries) {
            if (!entry.ref) continue;
            const std::string& name = entry.ref->name;
            switch (static_cast<host::ItemKind>(entry.ref->kind)) {
                case host::ItemKind::Menu:
                    this->walk(name, walk, listed);
                    break;
                case host::ItemKind::Variable:
                    if (!listed.contains(name) && uploadable(name)) {
                        listed.insert(name);
                        walk.found.push_back(name);
                    }
                    break;
                default:
                    break;
            }
        }
    }
    // Reads `variable` from the device when the module is about to read its
    // value and this connection has not read it yet: a device variable with
    // a command that reads it. The reads a fetch makes itself use what the
    // host holds, and a device that does not answer leaves the value as it
    // is (not read).
    void fetch(std::string_view variable) {
        if (fetching || link->sends_under_way > 0 || link->read_values.contains(variable) ||
            selectors.contains(std::string(variable)))
            return;
        auto known = fetchable.find(variable);
        if (known == fetchable.end()) {
            kernel::VariableSnapshot snapshot = host.variable(variable);
            bool readable = !snapshot.handling || snapshot.handling->read != false;
            known = fetchable.emplace(std::string(variable), !is_local(snapshot) && readable).first;
        }
        if (!known->second) return;
        Holding holding(fetching);
        try {
            if (route(variable, kRead)) read(variable);
            else known->second = false;
        } catch (const DeviceError&) {
        }
    }

    bool uploadable(const std::string& variable) {
        kernel::VariableSnapshot snapshot = host.variable(variable);
        bool readable = !snapshot.handling || snapshot.handling->read != false;
        return snapshot.valid != false && !is_local(snapshot) && readable && route(variable, kRead);
    }

    // The session's own record of a flow: what was sent and the action
    // methods run, from the flow's start.
    void start() {
        link->sent.clear();
        methods_run.clear();
    }
    Exchanged finish() {
        Exchanged result{std::move(link->sent), std::move(methods_run)};
        link->sent.clear();
        methods_run.clear();
        return result;
    }

    kernel::Host& host;
    std::shared_ptr<RecordingLink> link;
    std::function<std::string()> link_error;  // why the link's last send got no answer
    std::unordered_set<std::string> variables, methods, menus;  // registered names
    std::map<int, Command> commands;                // by number
    std::map<std::string, std::vector<std::string>, std::less<>> refresh;  // trigger, variables to read again
    std::map<std::string, std::string, std::less<>> unit_relations;         // variable, its unit relation
    Table tables[2];  // by operation: read, write
    std::vector<std::string> methods_run;
    // Whether a variable can be fetched from the device, as far as known.
    std::map<std::string, bool, std::less<>> fetchable;
    // The index variables of the parameter-access commands: the host sets
    // them to choose a parameter, the device does not hold them.
    std::unordered_set<std::string> selectors;
    bool fetching = false, reads_on_demand = false;
};

DeviceSession::DeviceSession(kernel::Host& host, std::shared_ptr<kernel::DeviceLink> device,
                             std::function<std::string()> link_error)
    : impl_(std::make_shared<Impl>(host, std::move(device))) {
    impl_->link_error = std::move(link_error);
}

Exchanged DeviceSession::connect(const std::function<void()>& identified) {
    auto& impl = *impl_;
    impl.start();
    const Route identity{0, std::nullopt, {}};
    auto command = impl.commands.find(identity.command);
    if (command == impl.commands.end()) throw DeviceError("no registered command has the number 0");
    kernel::CommandSnapshot layout = impl.host.command(command->second.name);
    impl.exchange(identity, layout, "command 0");
    if (identified) identified();
    impl.after_read(*transaction_of(layout, identity.transaction));
    return impl.finish();
}

std::optional<Route> DeviceSession::read_route(std::string_view variable) { return impl_->route(variable, kRead); }

std::optional<Route> DeviceSession::write_route(std::string_view variable) { return impl_->route(variable, kWrite); }

// A value that changes while the device runs is read again whenever it is
// asked for; any other is served from what this connection read.
Exchanged DeviceSession::read(std::string_view variable) {
    impl_->require_variable(variable);
    impl_->start();
    const auto& flags = impl_->host.variable(variable).class_flags;
    bool dynamic = flags && std::find(flags->begin(), flags->end(), host::kDynamicClass) != flags->end();
    impl_->read(variable, dynamic);
    return impl_->finish();
}

// Reading values can make more of the menu valid (an output that is assigned
// shows its parameters), so the menu is walked again after each round of
// reads until a walk finds nothing new; the total grows with each round.
Exchanged DeviceSession::upload(std::string_view menu, const Progress& progress) {
    auto& impl = *impl_;
    if (!impl.menus.contains(std::string(menu))) throw std::invalid_argument(join({menu, " is no registered menu"}));
    impl.start();
    std::unordered_set<std::string> listed;
    std::size_t done = 0;
    for (;;) {
        Impl::Walk walk;
        impl.walk(std::string(menu), walk, listed);
        if (walk.found.empty()) break;
        for (const auto& variable : walk.found) {
            impl.read(variable);
            if (progress) progress(++done, listed.size());
        }
    }
    return impl.finish();
}

// The user's edits and their write, as a host does them when the user
// changes values: for each edit its pre-edit actions, the value, its
// post-edit actions (variables local to the host end here), then the
// pre-write actions of each, the one write command, the post-write actions
// of each and the re-reads of the refresh relations.
WriteOutcome DeviceSession::write(std::string_view variable, double value) {
    return write(std::vector<Edit>{{std::string(variable), value}});
}

WriteOutcome DeviceSession::write(const std::vector<Edit>& edits) {
    auto& impl = *impl_;
    if (edits.empty()) throw std::invalid_argument("a write of no edits");
    for (const Edit& edit : edits) {
        impl.require_variable(edit.variable);
        check_edit(edit.variable, ParsedValue{std::nullopt, edit.value});
    }
    const std::string& first = edits.front().variable;
    bool local = is_local(impl.host.variable(first));
    std::optional<Route> route = local ? std::nullopt : impl.route(first, kWrite);
    if (!local && !route) throw DeviceError(join({"no command writes ", first}));
    if (edits.size() > 1) {
        std::set<std::string_view> seen;
        for (const Edit& edit : edits)
            if (!seen.insert(edit.variable).second || local || !route->index_values.empty() ||
                is_local(impl.host.variable(edit.variable)) || impl.route(edit.variable, kWrite) != route)
                throw std::invalid_argument(join({"edits written together go to different variables through one "
                                                  "command without an index, unlike ", edit.variable}));
    }
    impl.start();
    WriteOutcome outcome;
    for (const Edit& edit : edits) outcome.edited.push_back(edit.variable);
    std::vector<double> old;
    for (const Edit& edit : edits) old.push_back(impl.host.value(edit.variable));
    // The flow stops with the host's old values, or with the device's values
    // read back once the device may have seen the new ones.
    auto stop = [&](bool read_back) {
        impl.link->edited.clear();
        for (std::size_t i = 0; i < edits.size(); ++i) impl.host.set_value(edits[i].variable, old[i]);
        if (read_back && !local)
            for (const Edit& edit : edits)
                if (impl.route(edit.variable, kRead)) {
                    impl.link->read_values.forget(edit.variable);
                    impl.read(edit.variable);
                }
        outcome.exchanged = impl.finish();
        return outcome;
    };
    struct EditEnd {
        std::set<std::string, std::less<>>& edited;
        ~EditEnd() { edited.clear(); }
    } edit_end{impl.link->edited};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const std::string& variable = edits[i].variable;
        if (!impl.run_actions(impl.host.variable(variable).actions.pre_edit)) return stop(i > 0);
        impl.host.set_value(variable, edits[i].value);
        impl.link->edited.insert(variable);
        if (!impl.run_actions(impl.host.variable(variable).actions.post_edit)) return stop(true);
    }
    if (local) {
        outcome.exchanged = impl.finish();
        return outcome;
    }
    for (const Edit& edit : edits)
        if (!impl.run_actions(impl.host.variable(edit.variable).actions.pre_write)) return stop(true);

    impl.link->edited.clear();
    kernel::CommandSnapshot layout = impl.layout(*route, first, kWrite);
    for (const Edit& edit : edits)
        if (!names(Impl::carried(*transaction_of(layout, route->transaction), kWrite), edit.variable))
            throw DeviceError(join({describe(*route), " does not carry ", edit.variable}));
    kernel::SendResult result = impl.send(*route, layout);
    if (result.status != 0 || !result.response_code) {
        outcome.failure = impl.unanswered(join({describe(*route), " writing ", first}));
        return stop(false);
    }
    outcome.response_code = result.response_code;
    outcome.response_text = impl.response_text(route->command, *result.response_code);
    if (!impl.accepted(route->command, *result.response_code)) return stop(true);

    for (const Edit& edit : edits) impl.run_actions(impl.host.variable(edit.variable).actions.post_write);
    for (const Edit& edit : edits)
        if (auto found = impl.refresh.find(edit.variable); found != impl.refresh.end())
            for (const auto& item : found->second)
                if (std::find(outcome.reread.begin(), outcome.reread.end(), item) == outcome.reread.end() &&
                    impl.host.variable(item).valid != false) {
                    impl.read(item);
                    outcome.reread.push_back(item);
                }
    outcome.exchanged = impl.finish();
    return outcome;
}

std::optional<Route> DeviceSession::shared_write_route(std::string_view variable) {
    if (kept_in_host(variable)) return std::nullopt;
    std::optional<Route> route = write_route(variable);
    if (!route || !route->index_values.empty()) return std::nullopt;
    return route;
}

WriteOutcome DeviceSession::send_value(std::string_view variable, double value) {
    auto& impl = *impl_;
    std::optional<Route> route = impl.route(variable, kWrite);
    if (!route) throw DeviceError(join({"no command writes ", variable}));
    impl.start();
    double old = impl.host.value(variable);
    impl.host.set_value(variable, value);
    kernel::SendResult result = impl.send(*route, impl.layout(*route, variable, kWrite));
    WriteOutcome outcome;
    if (result.status == 0 && result.response_code) {
        outcome.response_code = result.response_code;
        outcome.response_text = impl.response_text(route->command, *result.response_code);
    } else {
        outcome.failure = impl.unanswered(join({describe(*route), " writing ", variable}));
    }
    if (!outcome.response_code || !impl.accepted(route->command, *outcome.response_code))
        impl.host.set_value(variable, old);
    outcome.exchanged = impl.finish();
    return outcome;
}

bool DeviceSession::kept_in_host(std::string_view variable) {
    impl_->require_variable(variable);
    return is_local(impl_->host.variable(variable));
}

kernel::MethodRunResult DeviceSession::run(std::string_view method) {
    if (!impl_->methods.contains(std::string(method)))
        throw std::invalid_argument(join({method, " is no registered method"}));
    impl_->start();
    kernel::MethodRunResult result = impl_->host.execute_method(method);
    impl_->finish();
    return result;
}

void DeviceSession::check_edit(std::string_view variable, const ParsedValue& value) {
    impl_->require_variable(variable);
    session::check_edit(impl_->host.variable(variable), value, edit_context(variable));
}

EditContext DeviceSession::edit_context(std::string_view variable, std::string_view language) {
    EditContext context;
    context.language = language;
    if (auto unit = unit_variable(variable)) {
        kernel::VariableSnapshot holder = impl_->host.variable(*unit);
        double code = impl_->host.value(*unit);
        context.unit = "";
        if (holder.type)
            for (const auto& entry : holder.type->entries)
                if (entry.value && *entry.value == code) context.unit = in_language(entry.description.value_or(u""), language);
    }
    if (impl_->variables.contains(std::string(kAccessLevelVariable)))
        context.access_locked = impl_->host.value(kAccessLevelVariable) == 0;
    return context;
}

std::optional<std::string> DeviceSession::unit_variable(std::string_view variable) {
    auto relation = impl_->unit_relations.find(variable);
    if (relation == impl_->unit_relations.end()) return std::nullopt;
    return impl_->host.unit_relation(relation->second).unit_variable;
}

DeviceSession::~DeviceSession() {
    if (impl_->reads_on_demand) impl_->host.read_values_from({});
}

void DeviceSession::read_on_demand() {
    impl_->reads_on_demand = true;
    impl_->host.read_values_from([impl = impl_.get()](std::string_view variable) { impl->fetch(variable); });
}

void DeviceSession::on_send(std::function<void(const Sent&)> observer) { impl_->link->observer = std::move(observer); }

std::string DeviceSession::response_text(int command, BYTE code) const { return impl_->response_text(command, code); }

bool DeviceSession::accepted(int command, BYTE code) const { return impl_->accepted(command, code); }

}  // namespace qx::session
