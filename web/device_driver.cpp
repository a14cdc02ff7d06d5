/*
 * Runs all work with the device on one worker thread, which owns the connection and the open
 * configuration. Calls from outside queue their requests as jobs; the worker takes them in order,
 * hands each answer to the request's reply function, and between jobs ticks to refresh the
 * measured values in view or to retry a failed connection. Answers to dialogs and aborts bypass
 * the queue, because the worker may be waiting inside a job for just those. What concerns all tabs
 * goes out as events through publish, and one mutex guards the little state that both sides touch.
 */
#include "web/device_driver.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "host/variables.h"
#include "platform/bstr.h"
#include "session/configuration_scope.h"
#include "session/device_configuration.h"
#include "session/device_status.h"
#include "session/edit_checks.h"
#include "session/language.h"
#include "session/menu_tree.h"
#include "session/parsing.h"
#include "session/transcript.h"
#include "web/browser_user.h"
#include "web/configurations.h"
#include "web/dialogs.h"
#include "web/frame_log.h"
#include "web/views.h"

namespace qx::web {
namespace {

using host::ItemKind;
using session::DeviceError;

constexpr std::string_view kBusy = "A method is waiting for an answer in its dialog: answer it or abort the method first.";

// The variables that name the device in the status bar.
constexpr std::string_view kIdentity[] = {"tag", "descriptor", "device_id"};

// A request the session refuses as asked (an unknown name, a missing field).
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A missing or unknown language falls back to English, so later code can rely on one of
// session::kLanguages.
std::string language_of(const Json& request) {
    std::string language = request.value("lang", "en");
    auto known = std::find(std::begin(session::kLanguages), std::end(session::kLanguages), language);
    return known == std::end(session::kLanguages) ? "en" : language;
}

std::string text_field(const Json& request, const char* field) {
    auto found = request.find(field);
    if (found == request.end() || !found->is_string()) throw BadRequest(std::string("the request has no ") + field);
    return found->get<std::string>();
}

// An item's label in every language; its name where it has none.
Json labels(const kernel::HostText& label, std::string_view name) {
    return label && !label->empty() ? in_languages(*label) : in_languages(name);
}

// A variable without a flag list counts as having none of the flags.
bool has_flag(const kernel::FlagIndexes& flags, LONG flag) {
    return flags && std::find(flags->begin(), flags->end(), flag) != flags->end();
}

// Every value the host holds, to tell which ones a flow changed.
struct ValueSnapshot {
    // Numbers are kept for each variable of the catalog, texts only where they are not empty.
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;
    bool operator==(const ValueSnapshot&) const = default;
};

}  // namespace

struct DeviceDriver::Impl {
    // Dialogs gets this->publish, not the parameter, which has been moved from by then. The thread
    // starts in the body, when all members are built, since run() uses them at once.
    Impl(DeviceSource source, std::function<void(const Json&)> publish, DriverTiming timing)
        : source(std::move(source)),
          publish(std::move(publish)),
          timing(timing),
          dialogs(this->publish),
          frames([this](const Json& record) { sent(record); }) {
        worker = std::thread([this] { run(); });
    }

    ~Impl() {
        {
            // The flag is set under the mutex so that the worker cannot miss it between testing
            // its condition and going to sleep.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        // The dialogs are closed before the join: a job may be waiting in one, and join returns
        // only when run() does.
        dialogs.close();
        wake.notify_all();
        worker.join();
    }

    // Can be called from any thread; the job itself runs on the worker, after those posted before
    // it.
    void post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_all();
    }

    // ------------------------------------------------ the session's thread

    void run() {
        // Made here and not in the constructor, so that the host objects are created on the thread
        // that uses and releases them.
        connection.emplace();
        // The catalog is read once. The snapshots of values all walk this same list and therefore
        // have the same number keys.
        variables = connection->host().names(ItemKind::Variable);
        for (const auto& name : variables)
            if (name.starts_with("xmtr_specific_status_")) additional_status.push_back(name);
        // The first attempt comes before any job, so even the first request finds the outcome of a
        // connection attempt.
        connect();
        auto next_tick = std::chrono::steady_clock::now() + timing.live;
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                // Sleeps until a job comes, the driver stops or the tick is due. The condition is
                // tested under the lock, so a job posted just before the wait is seen at once.
                wake.wait_until(lock, next_tick, [&] { return stopping || !jobs.empty(); });
                // Stopping comes before the queue: jobs still waiting are dropped without a reply.
                if (stopping) break;
                if (!jobs.empty()) {
                    job = std::move(jobs.front());
                    jobs.pop_front();
                }
            }
            // The job runs with the mutex released, so other threads can post or close tabs while
            // it talks to the device. The deadline is not moved, so a tick that fell due meanwhile
            // runs as soon as the queue is empty.
            if (job) {
                job();
                continue;
            }
            tick();
            // Counted from the end of the tick, so slow reads cannot make ticks follow each other
            // without a pause. With a live interval of 2 s and a tick of 3 s, ticks start 5 s
            // apart.
            next_tick = std::chrono::steady_clock::now() + (opened ? timing.live : timing.retry);
        }
        // Host objects belong to the thread that made them: the open
        // configuration's host goes here too, with the connection.
        configurations.close();
        connection.reset();
    }

    // How a connection reaches the device: through the caller's links, with
    // every frame in the log.
    session::ConnectionSettings settings() {
        session::ConnectionSettings settings;
        settings.polling_address = source.polling_address;
        settings.wrap = [this](std::shared_ptr<session::FrameLink> link) {
            // The caller's wrapper sits inside and the log outside, and the log is also given the
            // bare link. The link is used twice here, so it must not be moved into either.
            return frames.link(source.wrap ? source.wrap(link) : link, link);
        };
        return settings;
    }

    // Opens the same Connection object again on each attempt. A failure is not thrown on but kept
    // as the state not_reached with its reason, so callers look at opened or at the published
    // state.
    void connect() {
        set_state("connecting", "");
        try {
            // Kept beyond this call, because a fresh upload later opens its own connection on the
            // same transport.
            transport = &source.transport();
            session::ConnectionSettings settings = this->settings();
            user = std::make_shared<BrowserUser>(
                connection->host(), dialogs, connection->transcript_log(),
                [this](int command, int code) { return connection->response_text(command, code, "en"); });
            // The driver keeps a share of the user as well, since a download passes the same one
            // in its settings.
            settings.user = user;
            connection->open(*transport, std::move(settings));
            // Reads just the identifying variables that opening the connection did not already
            // read.
            for (std::string_view name : kIdentity)
                if (connection->values().status(name) == session::ValueStatus::NotRead) connection->session().read(name);
            connection->transcript();
            opened = true;
            set_state("connected", "");
        } catch (const std::exception& error) {
            opened = false;
            set_state("not_reached", error.what());
        }
        // Sent even though set_state has published the state, because this event also carries the
        // identity.
        publish({{"event", "connection"}, {"connection", connection_view()}, {"identity", identity()}});
    }

    // After every send: the connection follows whether the device answered,
    // and an Abort asked for while the method was busy with the device
    // aborts the runs in progress.
    void sent(const Json& record) {
        // Stored before set_state, whose event is built from last_frame and would otherwise
        // describe the frame before.
        last_frame = record;
        // A record without a response code means that no reply came, and its error text then
        // becomes the reason shown.
        if (record["response_code"].is_null()) set_state("no_answer", record["error"].get<std::string>());
        else set_state("connected", "");
        publish({{"event", "frame"}, {"frame", record}, {"connection", connection_view()}});
        if (dialogs.take_abort()) connection->host().abort_running_methods();
    }

    void set_state(std::string new_state, std::string why) {
        // An unchanged state publishes nothing: ten good replies in a row give ten frame events
        // but no connection event.
        if (new_state == state && why == error) return;
        state = std::move(new_state);
        error = std::move(why);
        publish({{"event", "connection"}, {"connection", connection_view()}});
    }

    Json connection_view() {
        Json view = {{"state", state}, {"device", source.description}, {"error", error}};
        // Fields are added as far as they are known: no milliseconds before the first frame, and
        // no device status when the last record has none.
        if (last_frame.is_null()) return view;
        view["milliseconds"] = last_frame["milliseconds"];
        if (last_frame["device_status"].is_null()) return view;
        view["device_status"] = status_texts(last_frame["device_status"].get<int>());
        return view;
    }

    // The bits set in the field device status byte, and with "more status
    // available" those of the device-specific status bytes command 48 read
    // last: {"en": [...], ...}.
    Json status_texts(int byte) {
        auto& host = connection->host();
        kernel::VariableSnapshot status = host.variable(session::kDeviceStatusVariable);
        Json texts = Json::object();
        for (std::string_view language : session::kLanguages) {
            std::vector<std::string> bits = session::set_bit_texts(status, byte, language);
            // The status byte comes from the frame, but the additional bytes come from the host,
            // so their texts are as old as the last read of them.
            if (byte & session::kMoreStatusAvailable)
                for (const auto& name : additional_status)
                    for (auto& text : session::set_bit_texts(host.variable(name), host.value(name), language))
                        bits.push_back(std::move(text));
            texts[std::string(language)] = std::move(bits);
        }
        return texts;
    }

    // Command 48, when the last reply said more status is available.
    void read_additional_status() {
        // Without a frame, a status or the flag in it there is nothing to ask for, and the extra
        // command is saved.
        if (last_frame.is_null() || last_frame["device_status"].is_null() ||
            !(last_frame["device_status"].get<int>() & session::kMoreStatusAvailable))
            return;
        connection->session().read(session::kAdditionalStatusVariable);
    }

    // The device as the status bar names it, from the values read.
    Json identity() {
        Json view = Json::object();
        // Before a connection is open the identity is an empty object, not one with empty fields.
        if (!opened) return view;
        auto& host = connection->host();
        Bstr device_name;
        if (SUCCEEDED(host.information()->get_DeviceName(device_name.put()))) view["device"] = utf8(device_name.view());
        for (std::string_view name : kIdentity) view[std::string(name)] = connection->present(name, "en").shown;
        // The access level is presented in each language, unlike the identifying values above,
        // which are given once.
        Json access = Json::object();
        for (std::string_view language : session::kLanguages)
            access[std::string(language)] = connection->present(session::kAccessLevelVariable, language).shown;
        view["access"] = std::move(access);
        view["locked"] = access_locked();
        return view;
    }

    // An access level of 0 is the locked state; any other number counts as unlocked.
    bool access_locked() { return connection->values().number(session::kAccessLevelVariable) == 0; }

    void require_connection() const {
        // opened is set by connect() alone. A reply that fails to come later changes the state to
        // no_answer but not this flag, so requests are still tried and can find the device back.
        if (!opened) throw DeviceError(error.empty() ? "the device is not connected" : error);
    }
    void require(ItemKind kind, const std::string& name, const char* what) const {
        // Names come from the tabs, so they are checked against the catalog before the session is
        // asked to use them.
        if (!connection->registered(kind, name)) throw BadRequest("no " + std::string(what) + " is called " + name);
    }

    // Runs on the worker. What is thrown here, such as a BadRequest or a DeviceError, is turned
    // into an error reply by the job that request() posted.
    Json handle(std::uint64_t tab, const Json& request) {
        std::string op = request.value("op", "");
        std::string language = language_of(request);
        // These three come before the connection check, so that a tab can load, read the log and
        // retry while the device is out of reach. Everything below it, the configuration requests
        // included, needs an opened connection.
        if (op == "hello") return hello(language);
        if (op == "frames") return {{"frames", frames.records()}};
        if (op == "reconnect") {
            connect();
            return hello(language);
        }
        require_connection();
        if (op == "menu") return menu(tab, text_field(request, "name"), language);
        if (op == "check") return check(text_field(request, "name"), text_field(request, "value"), language);
        if (op == "write") return write(tab, text_field(request, "name"), text_field(request, "value"), language);
        if (op == "run") return run_method(tab, text_field(request, "name"));
        if (op.starts_with("config_")) return configuration_request(tab, op, request, language);
        throw BadRequest("unknown request '" + op + "'");
    }

    // All that a newly loaded tab needs to catch up, including a run and a dialog already in
    // progress, whose events it did not see.
    Json hello(const std::string& language) {
        session::MenuNode root = session::menu_tree(connection->host(), connection->values(), "root_menu", language);
        return {{"connection", connection_view()},
                {"identity", identity()},
                {"navigation", navigation_view(root)},
                {"configuration", configurations.summary()},
                {"run", dialogs.run() ? *dialogs.run() : Json(nullptr)},
                {"dialog", dialogs.open() ? *dialogs.open() : Json(nullptr)}};
    }

    Json variable_entry(const session::MenuNode& entry, const std::string& language) {
        return variable_view(connection->host().variable(entry.name), *entry.variable, language);
    }

    // One level of a menu; variables shown that were never read are read
    // first, and the menu becomes the tab's for the live values.
    Json menu(std::uint64_t tab, const std::string& name, const std::string& language) {
        require(ItemKind::Menu, name, "menu");
        {
            // Held for this one assignment and not during the reads below, because opening or
            // closing a tab takes the same mutex.
            std::lock_guard lock(mutex);
            watched[tab] = name;
        }
        auto& host = connection->host();
        session::MenuNode node = session::menu_tree(host, connection->values(), name, language);
        bool read = false;
        // Skips entries that are not variables, are not valid, have been read before, or have no
        // command that reads them. What was read before is shown from the held values, so opening
        // a menu again usually costs no traffic.
        for (const auto& entry : node.entries)
            if (entry.variable && entry.variable->valid && entry.variable->status == session::ValueStatus::NotRead &&
                connection->session().read_route(entry.name)) {
                connection->session().read(entry.name);
                read = true;
            }
        // The node was built before the reads and still shows the variables as not read, so it is
        // built again.
        if (read) node = session::menu_tree(host, connection->values(), name, language);
        return menu_view(node, [&](const session::MenuNode& entry) { return variable_entry(entry, language); });
    }

    // The value as the user typed it, judged by the session's rules.
    session::ParsedValue checked(const std::string& name, const std::string& text, const std::string& language) {
        require(ItemKind::Variable, name, "variable");
        kernel::VariableSnapshot variable = connection->host().variable(name);
        session::ParsedValue value = session::parse_value(variable, text);
        // The check gets the unit as shown, the state of the access lock and the user's language,
        // which a prompt of a method does not pass.
        session::EditContext context;
        context.unit = connection->present(name, language).unit;
        context.access_locked = access_locked();
        context.language = language;
        session::check_edit(variable, value, context);
        return value;
    }

    Json check(const std::string& name, const std::string& text, const std::string& language) {
        try {
            // Only the judgement counts here: the parsed value is dropped and no write follows. An
            // unknown name is not a refusal; its BadRequest passes through to the error reply.
            checked(name, text, language);
            return {{"ok", true}};
        } catch (const session::ValueError& refused) {
            return {{"refused", refusal_text(refused.what(), name)}};
        }
    }

    ValueSnapshot values_now() {
        ValueSnapshot snapshot;
        for (const auto& name : variables) {
            snapshot.numbers[name] = connection->values().number(name);
            std::string text = connection->values().text(name);
            if (!text.empty()) snapshot.texts[name] = std::move(text);
        }
        return snapshot;
    }

    // The variables whose value differs, and tells every tab.
    Json changed_since(const ValueSnapshot& before, std::uint64_t tab, std::vector<std::string> also) {
        ValueSnapshot after = values_now();
        std::set<std::string> changed(also.begin(), also.end());
        // Both snapshots walk the same catalog, so at() finds each name.
        for (const auto& [name, number] : after.numbers)
            if (before.numbers.at(name) != number) changed.insert(name);
        for (const auto& [name, text] : after.texts)
            if (auto found = before.texts.find(name); found == before.texts.end() || found->second != text)
                changed.insert(name);
        Json names(changed);
        // All tabs are told, with the number of the tab that caused the change. The identity goes
        // along because the change may have touched the tag or the access level.
        publish({{"event", "changed"}, {"names", names}, {"tab", tab}, {"identity", identity()}});
        return names;
    }

    // Goes through check, snapshot, write and comparison in this order. A refused value returns
    // before anything is edited or sent, and says so with sent set to false.
    Json write(std::uint64_t tab, const std::string& name, const std::string& text, const std::string& language) {
        session::ParsedValue value;
        try {
            value = checked(name, text, language);
        } catch (const session::ValueError& refused) {
            return {{"refused", refusal_text(refused.what(), name)}, {"sent", false}};
        }
        // Must come before edit_text, or the new text would already be in the snapshot and not
        // count as a change.
        ValueSnapshot before = values_now();
        if (value.text) connection->values().edit_text(name, *value.text);
        session::WriteOutcome outcome;
        {
            // The inner scope ends the shown run as soon as the write returns, before the reply is
            // put together.
            RunShown shown(dialogs, {{"kind", "edit"}, {"name", name}, {"label", labels(connection->host().variable(name).label, name)}});
            outcome = connection->session().write(name, value.number);
        }
        Json reply = {{"transcript", connection->transcript()}, {"sent", true}};
        if (outcome.response_code) {
            reply["response_code"] = *outcome.response_code;
            reply["response_text"] = session::in_language(outcome.response_text, language);
            // Whether a code means success is judged together with the command that wrote the
            // variable, so the code alone is not enough.
            reply["accepted"] = connection->session().accepted(connection->session().write_route(name)->command,
                                                               *outcome.response_code);
        } else {
            // No response code means no reply to judge, so the write is not reported as accepted.
            reply["accepted"] = false;
        }
        Json reread = Json::array();
        for (const auto& item : outcome.reread) {
            session::Presented shown = connection->present(item, language);
            reread.push_back({{"name", item}, {"label", shown.label}, {"shown", shown.value_with_unit()}});
        }
        reply["reread"] = std::move(reread);
        // The variables read again are listed as changed even if their values came back equal:
        // with y read as 2 before and after, y is still named, so the tabs refresh it.
        reply["changed"] = changed_since(before, tab, outcome.reread);
        return reply;
    }

    Json run_method(std::uint64_t tab, const std::string& name) {
        require(ItemKind::Method, name, "method");
        // A method can change any variable, so the whole catalog is compared and not just one
        // name.
        ValueSnapshot before = values_now();
        kernel::MethodRunResult result;
        {
            RunShown shown(dialogs, {{"kind", "method"}, {"name", name}, {"label", labels(connection->host().method(name).label, name)}});
            result = connection->session().run(name);
        }
        // A failed result is tested first, so a run that both failed and was aborted is reported
        // as failed.
        const char* outcome = FAILED(result.result) ? "failed" : result.aborted ? "aborted" : "completed";
        return {{"result", outcome},
                {"transcript", connection->transcript()},
                {"changed", changed_since(before, tab, {})}};
    }

    // ------------------------------------------------ configurations

    Json configuration_request(std::uint64_t tab, const std::string& op, const Json& request,
                               const std::string& language) {
        // Save, open, close and restoring the lock work without an open configuration and so come
        // before the is_open check; the requests after it rely on that check.
        if (op == "config_save") return save_configuration(language);
        if (op == "config_open") {
            try {
                configurations.open(text_field(request, "file"), text_field(request, "text"));
            } catch (const session::ConfigurationError& refused) {
                // A refused file is a normal answer for the user. A request without the file or
                // text field still ends as an error reply.
                return {{"refused", refused.what()}};
            }
            return configuration_opened(language);
        }
        if (op == "config_close") {
            configurations.close();
            publish_configuration();
            return {{"configuration", nullptr}};
        }
        // Needs no open configuration, since the lock to restore is the device's and its value
        // comes in the request.
        if (op == "config_restore_lock") return restore_lock(tab, request, language);
        if (!configurations.is_open()) throw BadRequest("no configuration is open");
        if (op == "config_navigation") return {{"navigation", configurations.navigation(language)}};
        if (op == "config_menu") {
            // Built before the tab's watch is dropped: an unknown menu name throws here and leaves
            // the tab's live values running.
            Json menu = configurations.menu(text_field(request, "name"), language);
            std::lock_guard lock(mutex);
            watched.erase(tab);  // offline values do not move
            return menu;
        }
        if (op == "config_check")
            return configurations.check(text_field(request, "name"), text_field(request, "value"), language);
        if (op == "config_set") {
            Json reply = configurations.set(text_field(request, "name"), text_field(request, "value"), language);
            // A refusal changed nothing, so the other tabs are told only of an edit that was made.
            if (!reply.contains("refused")) publish_configuration(tab, reply["changed"]);
            return reply;
        }
        if (op == "config_text") return {{"text", configurations.text()}, {"file", configurations.summary()["file"]}};
        if (op == "config_compare") return compare_configuration(language);
        if (op == "config_download") return download_configuration(tab, language);
        throw BadRequest("unknown request '" + op + "'");
    }

    // The open configuration, or none, for every tab; `changed` names the
    // values an offline edit changed, for the tabs that show them.
    void publish_configuration(std::uint64_t tab = 0, Json changed = Json::array()) {
        // Called without arguments it carries an empty list of changed values, which suits opening
        // and closing, where the whole configuration is replaced.
        publish({{"event", "configuration"},
                 {"configuration", configurations.summary()},
                 {"tab", tab},
                 {"changed", std::move(changed)}});
    }

    Json configuration_opened(const std::string& language) {
        publish_configuration();
        return {{"configuration", configurations.summary()}, {"navigation", configurations.navigation(language)}};
    }

    // A configuration taken from the device by a connection of its own, so
    // that every value is read from the device now; tabs see how far it has
    // come ({"event": "progress"}).
    template <class Use>
    auto with_fresh_upload(const std::string& what, Use&& use) {
        // Also makes sure that connect() has set the transport, which is used below without a
        // test.
        require_connection();
        session::Connection reading;
        // The same settings as for the main connection, so these frames reach the log and the
        // connection state too. No user is set here.
        session::ConnectionSettings settings = this->settings();
        // Refers to the caller's text and locals, which is sound because the reading connection
        // ends with this call.
        settings.progress = [&](std::size_t done, std::size_t total) {
            publish({{"event", "progress"}, {"what", what}, {"done", done}, {"total", total}});
        };
        reading.open(*transport, std::move(settings));
        return use(session::capture(reading, "the web host, from " + source.description));
    }

    // Builds the name from the tag and the first ten characters of the saving time. Characters
    // other than letters, digits, - and _ become _, so the tag FT 10/A gives FT_10_A, and an empty
    // tag gives device.
    std::string file_name(const session::Configuration& configuration) {
        std::string tag = configuration.device.tag.empty() ? "device" : configuration.device.tag;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can have for bytes outside ASCII.
        for (char& c : tag)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
        return tag + "_" + configuration.saved_at.substr(0, 10) + ".json";
    }

    Json save_configuration(const std::string& language) {
        return with_fresh_upload("save", [&](session::Configuration captured) {
            // The name is made first, because the next line moves the configuration away. Opening
            // it replaces the one that was open, along with its edits.
            std::string file = file_name(captured);
            configurations.open(file, std::move(captured));
            Json reply = configuration_opened(language);
            reply["text"] = configurations.text();
            return reply;
        });
    }

    Json compare_configuration(const std::string& language) {
        return with_fresh_upload("compare", [&](session::Configuration captured) {
            // The captured state lives only for this comparison; the open configuration and its
            // edits stay as they are.
            session::OfflineConfiguration device(std::move(captured));
            return configurations.compare(device, language);
        });
    }

    // The open configuration with its edits, with the download methods;
    // tabs see each write ({"event": "progress"}) and may stop the writes
    // with Abort, after which the lock is restored as after any download.
    Json download_configuration(std::uint64_t tab, const std::string& language) {
        require_connection();
        // Taken out as a value, with the edits made so far, and handed to the download as its
        // input.
        session::Configuration configuration = configurations.configuration();
        ValueSnapshot before = values_now();
        session::DownloadSettings settings;
        // Prompts and messages during the download reach the tabs by the same user as those of a
        // method.
        settings.user = user;
        settings.progress = [&](std::size_t done, std::size_t total) {
            publish({{"event", "progress"}, {"what", "download"}, {"done", done}, {"total", total}});
        };
        // The download asks this itself, so a stop takes effect where it looks and not in the
        // middle of a write.
        settings.interrupted = [this] { return dialogs.stop_requested(); };
        session::DownloadOutcome outcome;
        {
            RunShown shown(dialogs, {{"kind", "download"}, {"name", configurations.summary()["file"]}});
            source.operation_begins("download " + configurations.summary()["file"].get<std::string>());
            try {
                outcome = session::download(*connection, configuration, std::move(settings));
            } catch (const session::ConfigurationError& refused) {
                source.operation_ends();
                // Given as an error because refused has another meaning in the normal reply: there
                // it lists the single writes that the device turned down or did not answer.
                return {{"error", refused.what()}};
            }
            source.operation_ends();
        }
        Json refused = Json::array();
        for (const auto& write : outcome.refused)
            refused.push_back({{"name", write.name},
                               {"label", connection->present(write.name, language).label},
                               {"response", write.response_code ? session::response_line(*write.response_code, write.response_text)
                                                                : std::string("no answer")}});
        Json skipped = Json::array();
        for (const auto& name : outcome.skipped) skipped.push_back(connection->present(name, language).label);
        connection->transcript();
        // An ended download can still be incomplete, so the reply tells apart what stopped it,
        // what was skipped and what was refused. A tab can send lock_before back with
        // config_restore_lock if lock_restored is false.
        return {{"stopped", outcome.stopped ? Json(*outcome.stopped) : Json(nullptr)},
                {"written", outcome.written.size()},
                {"skipped", std::move(skipped)},
                {"refused", std::move(refused)},
                {"notes", outcome.notes},
                {"interrupted", outcome.interrupted},
                {"lock_restored", outcome.lock_restored},
                {"lock_before", outcome.lock_before},
                {"access", connection->present(session::kAccessLevelVariable, language).shown},
                {"changed", changed_since(before, tab, {})}};
    }

    // The access lock of a download that did not get to restore it.
    Json restore_lock(std::uint64_t tab, const Json& request, const std::string& language) {
        require_connection();
        auto lock = request.find("lock_before");
        // The value must come from the request, since the driver does not keep the lock state of
        // an earlier download.
        if (lock == request.end() || !lock->is_number()) throw BadRequest("the request has no lock_before");
        ValueSnapshot before = values_now();
        bool completed = session::finish_download(*connection, lock->get<double>());
        connection->transcript();
        return {{"completed", completed},
                {"access", connection->present(session::kAccessLevelVariable, language).shown},
                {"changed", changed_since(before, tab, {})}};
    }

    // The measured values the tabs show, read again; a device never reached
    // is tried again.
    void tick() {
        // connect() records a failure in opened, and run() then waits the retry interval instead
        // of the live one.
        if (!opened) {
            connect();
            return;
        }
        // A set, so a menu shown in several tabs is gone through once. The lock covers just this
        // copy and is free again before the device is read.
        std::set<std::string> menus;
        {
            std::lock_guard lock(mutex);
            for (const auto& [tab, menu] : watched) menus.insert(menu);
        }
        auto& host = connection->host();
        // Collects the valid variables of the dynamic class that have a read command, each once:
        // if two menus both list x, x is read a single time per tick.
        std::vector<std::string> dynamic;
        for (const auto& menu : menus)
            for (const auto& entry : session::menu_tree(host, connection->values(), menu, "en").entries)
                if (entry.variable && entry.variable->valid &&
                    has_flag(host.variable(entry.name).class_flags, host::kDynamicClass) &&
                    std::find(dynamic.begin(), dynamic.end(), entry.name) == dynamic.end() &&
                    connection->session().read_route(entry.name))
                    dynamic.push_back(entry.name);
        try {
            read_additional_status();
            for (const auto& name : dynamic) connection->session().read(name);
        } catch (const DeviceError&) {
            // The rest of this tick is given up and no live event is sent; the next tick starts
            // over.
            return;  // the connection shows it
        }
        connection->transcript();
        Json values = Json::object();
        // Each variable has been read once above; here the same value is only presented again for
        // each language, since publish sends one event to all tabs.
        for (std::string_view language : session::kLanguages) {
            Json shown = Json::object();
            for (const auto& name : dynamic)
                shown[name] = variable_view(host.variable(name), connection->present(name, language), language);
            values[std::string(language)] = std::move(shown);
        }
        // Sent even when no dynamic variable is in view, so the values may be empty for each
        // language.
        publish({{"event", "live"}, {"values", std::move(values)}, {"connection", connection_view()}});
    }

    DeviceSource source;
    std::function<void(const Json&)> publish;
    DriverTiming timing;
    // Must stay below publish, since members are built in the order declared and this one is built
    // from it.
    Dialogs dialogs;

    std::mutex mutex;  // guards jobs, stopping, tabs and watched
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    // Its size is what Dialogs is told as the number of viewers.
    std::set<std::uint64_t> tabs;
    std::map<std::uint64_t, std::string> watched;  // the menu each tab shows

    // The session's thread alone.
    std::optional<session::Connection> connection;
    // Filled once when the worker starts and not changed after that.
    std::vector<std::string> variables;
    std::vector<std::string> additional_status;  // the device-specific status bytes, in catalog order
    FrameLog frames;
    // Null until the first connect(); not owned here, so it must not be deleted.
    hart::Transport* transport = nullptr;  // the connection's, from the source
    std::shared_ptr<BrowserUser> user;
    Configurations configurations;
    // Whether the last connect() succeeded, which is not the same as whether the device answered
    // last.
    bool opened = false;
    std::string state, error;
    // Null until the first send, which connection_view() and the status read test for.
    Json last_frame;

    std::thread worker;  // last: starts once everything above is made
};

DeviceDriver::DeviceDriver(DeviceSource source, std::function<void(const Json&)> publish, DriverTiming timing)
    : impl_(std::make_unique<Impl>(std::move(source), std::move(publish), timing)) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
DeviceDriver::~DeviceDriver() = default;

void DeviceDriver::request(std::uint64_t tab, Json request, Reply reply) {
    // While a dialog is open the worker is held up in it, and a queued request would wait until
    // someone answers. It is therefore refused at once, on the caller's thread; other replies come
    // from the worker's thread, so a reply function must cope with both.
    if (impl_->dialogs.is_open()) {
        reply({{"busy", true}, {"error", kBusy}});
        return;
    }
    // The plain pointer stays valid because the destructor of Impl joins the worker, and with it
    // any running job, before the members go.
    impl_->post([impl = impl_.get(), tab, request = std::move(request), reply = std::move(reply)] {
        Json answer;
        try {
            answer = impl->handle(tab, request);
        } catch (const std::exception& failure) {
            answer = {{"error", failure.what()}};
        }
        reply(std::move(answer));
    });
}

// Goes straight to Dialogs on the caller's thread. As a queued job it would never be reached,
// because the worker is waiting for this very answer.
bool DeviceDriver::answer(std::uint64_t dialog, Json answer) { return impl_->dialogs.answer(dialog, std::move(answer)); }

// Bypasses the queue for the same reason; a run busy with the device notices the abort after its
// next frame, in sent().
bool DeviceDriver::abort() { return impl_->dialogs.abort_run(); }

void DeviceDriver::tab_opened(std::uint64_t tab) {
    std::size_t count;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->tabs.insert(tab);
        count = impl_->tabs.size();
    }
    // Called after the mutex is released with the count taken under it, so no code of Dialogs runs
    // while the driver's lock is held.
    impl_->dialogs.viewers(count);
}

void DeviceDriver::tab_closed(std::uint64_t tab) {
    std::size_t count;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->tabs.erase(tab);
        // Without this, ticks would go on reading the menu of a tab that is gone.
        impl_->watched.erase(tab);
        count = impl_->tabs.size();
    }
    impl_->dialogs.viewers(count);
}

std::optional<Json> DeviceDriver::open_dialog() const { return impl_->dialogs.open(); }

}  // namespace qx::web
