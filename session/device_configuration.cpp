/*
 * Saves a device's values as a configuration and writes such a configuration to a device. Both
 * directions first upload from the device, then switch off reads on demand so that the host's
 * values stand still, and guard objects switch them on again on the way out. A download puts the
 * file's values into the host, runs the module's methods around the sends, and reports what was
 * written, refused or skipped. The lock is the state to watch: once pre-download has run,
 * post-download must follow, here or through finish_download.
 */
#include "session/device_configuration.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "session/configuration_scope.h"
#include "session/edit_checks.h"
#include "session/language.h"

namespace qx::session {
namespace {

constexpr std::string_view kTag = "tag";

// gmtime_r fills the caller's own struct instead of a shared one. With a four-digit year the text
// has 20 characters, well within the buffer.
std::string now_utc() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The user of a download's methods: each prompt is answered with the
// file's value of the variable asked for (the value shown when the file
// does not hold it), every message acknowledged.
struct FileAnswers final : public kernel::UserInterface {
    bool acknowledge(std::string_view) override { return true; }
    std::optional<double> enter_value(std::string_view, std::string_view variable, double current) override {
        auto found = answers.find(variable);
        return found == answers.end() ? current : found->second;
    }
    bool show_response(int, int) override { return true; }

    // std::less<> lets enter_value search with a string_view without building a string.
    std::map<std::string, double, std::less<>> answers;  // variable, the file's value
};

// For the life of a download: no value read on demand (the host holds the
// file's values), the methods answered from the file; afterwards the
// front end's user and the reads on demand again.
class DownloadScope {
public:
    DownloadScope(Connection& connection, std::shared_ptr<kernel::UserInterface> answers,
                  std::shared_ptr<kernel::UserInterface> user)
        : connection_(connection), user_(std::move(user)) {
        connection_.host().read_values_from({});
        connection_.host().set_user_interface(std::move(answers));
    }
    // Runs on early returns and exceptions too, so a download that stops halfway still gives the
    // reads on demand back.
    ~DownloadScope() {
        if (user_) connection_.host().set_user_interface(user_);
        connection_.session().read_on_demand();
    }
    // A copy would end the scope twice, the first time while the download still runs.
    DownloadScope(const DownloadScope&) = delete;
    DownloadScope& operator=(const DownloadScope&) = delete;

private:
    Connection& connection_;
    std::shared_ptr<kernel::UserInterface> user_;
};

// Both are checked because a method can be aborted although its call returned a success code.
bool completed(const kernel::MethodRunResult& result) { return !result.aborted && SUCCEEDED(result.result); }

std::string not_completed(std::string_view method) { return std::string(method) + " did not complete"; }

// The identity command 0 carried; the tag is left empty.
ConfigurationIdentity identified(Connection& connection) {
    Values& values = connection.values();
    auto whole = [&](std::string_view variable) { return static_cast<long long>(values.number(variable)); };
    return {description_name(connection.host()), whole("manufacturer_id"), whole("device_type"),
            whole("transmitter_revision"),       whole("device_id"),       ""};
}

}  // namespace

// The tag is read only if it has not been and a command for it exists; otherwise identity.tag is
// whatever text the values hold.
ConfigurationIdentity device_identity(Connection& connection) {
    Values& values = connection.values();
    if (values.status(kTag) == ValueStatus::NotRead && connection.session().read_route(kTag))
        connection.session().read(kTag);
    ConfigurationIdentity identity = identified(connection);
    identity.tag = values.text(kTag);
    return identity;
}

// The uploads and the identity come first, since they may need the device; after that the scope
// and the entries are formed from the values already held.
Configuration capture(Connection& connection, std::string from) {
    connection.upload_standard_list();
    connection.upload(kOfflineMenu);
    Configuration configuration;
    configuration.device = device_identity(connection);
    configuration.saved_at = now_utc();
    configuration.saved_from = std::move(from);
    // The scope follows the values read; nothing more is read for it.
    kernel::Host& host = connection.host();
    host.read_values_from({});
    // Resumes the reads on demand even if forming an entry throws.
    struct Resume {
        Connection& connection;
        ~Resume() { connection.session().read_on_demand(); }
    } resume{connection};
    ConfigurationScope scope = configuration_scope(host, connection.values(), connection.session());
    for (const auto& name : scope.parameters)
        configuration.parameters.push_back(configuration_entry(host, connection.values(), connection.session(), name));
    for (const auto& name : scope.readings)
        configuration.readings.push_back(configuration_entry(host, connection.values(), connection.session(), name));
    return configuration;
}

DownloadOutcome download(Connection& connection, const Configuration& configuration, DownloadSettings settings) {
    try {
        // Compares with identified() rather than device_identity(), so no read of the tag is sent
        // for a file that is turned down.
        require_same_kind(configuration.device, identified(connection));
    } catch (const ConfigurationError& e) {
        throw ConfigurationError(std::string(e.what()) + ": nothing was written");
    }
    // Validity and the methods follow the device's configuration.
    connection.upload_standard_list();
    kernel::Host& host = connection.host();
    DeviceSession& session = connection.session();

    // The file's values, as the host holds them.
    auto answers = std::make_shared<FileAnswers>();
    // Has to come after the upload, which reads from the device, and before the file's values go
    // into the host, where a read on demand could replace them.
    DownloadScope scope(connection, answers, settings.user);
    std::vector<std::pair<std::string, ParsedValue>> values;
    for (const ConfigurationEntry& entry : configuration.parameters) {
        // All entries are converted before the first is held, so a value of the wrong type throws
        // while the host still has the device's values.
        ParsedValue value = host_value(host.variable(entry.name), entry.value);
        answers->answers.emplace(entry.name, value.number);
        values.emplace_back(entry.name, std::move(value));
    }
    auto hold = [&](const std::string& name, const ParsedValue& value) {
        if (value.text) connection.values().edit_text(name, *value.text);
        else host.set_value(name, value.number);
    };
    for (const auto& [name, value] : values) hold(name, value);

    DownloadOutcome outcome;
    // Clears the flag so that a 1 left from before is not taken for this run's answer.
    host.set_value(kAbortProcess, 0);
    if (!completed(session.run(kInitDownload))) {
        outcome.stopped = not_completed(kInitDownload);
        return outcome;
    }
    // The method can complete and still call the download off through this variable; the reason
    // reported is the text the variable shows for 1.
    if (host.value(kAbortProcess) == 1) {
        outcome.stopped = shown_number(host.variable(kAbortProcess), 1, "en");
        host.set_value(kAbortProcess, 0);
        return outcome;
    }
    // The last way out before the lock is touched, so no post-download is needed here.
    if (settings.interrupted && settings.interrupted()) {
        outcome.interrupted = true;
        return outcome;
    }
    // From here on the lock may be open until post-download has run.
    outcome.lock_restored = false;
    // The result is judged only after lock_before is stored and reported: a method that failed may
    // already have opened the lock, and the caller needs the value for finish_download.
    bool pre_download = completed(session.run(kPreDownload));
    outcome.lock_before = host.value(kLockBackup);
    if (settings.lock_open) settings.lock_open(outcome.lock_before);
    // Returns without post-download. lock_restored stays false, which tells the caller that the
    // lock is still to be dealt with.
    if (!pre_download) {
        outcome.stopped = not_completed(kPreDownload);
        return outcome;
    }
    // A failure here is only noted, and the sends go on.
    if (!completed(session.run(kPreSendConfiguration))) outcome.notes.push_back(not_completed(kPreSendConfiguration));

    std::vector<std::string> names;
    for (const auto& [name, value] : values) names.push_back(name);
    std::vector<std::string> order = download_order(host, names);
    std::size_t done = 0;
    for (const auto& name : order) {
        // Leaves the loop, not the function, so that post-download still runs after an
        // interruption.
        if (settings.interrupted && settings.interrupted()) {
            outcome.interrupted = true;
            break;
        }
        // Relies on download_order returning only names it was given; the search result is used
        // without a test for the end.
        const ParsedValue& value =
            std::find_if(values.begin(), values.end(), [&](const auto& held) { return held.first == name; })->second;
        // A method's read may have replaced the file's value in the host.
        hold(name, value);
        // Asked afresh for each variable, because the values sent before it can change its
        // validity. An unset validity does not equal false, so such a variable is sent.
        if (host.variable(name).valid == false) {
            outcome.skipped.push_back(name);
        } else {
            // A refusal does not end the download: the variable is listed with its response code,
            // or with none if no code came, and the next one follows.
            WriteOutcome written = session.send_value(name, value.number);
            if (written.response_code && session.accepted(session.write_route(name)->command, *written.response_code))
                outcome.written.push_back(name);
            else
                outcome.refused.push_back({name, written.response_code ? std::optional<int>(*written.response_code) : std::nullopt,
                                           in_language(written.response_text, "en")});
        }
        // Skipped and refused variables count as done too, so a full run ends at the total.
        if (settings.progress) settings.progress(++done, order.size());
    }
    outcome.lock_restored = completed(session.run(kPostDownload));
    // The empty value reports that the lock is back; after a failure the caller keeps the value it
    // was given earlier.
    if (outcome.lock_restored && settings.lock_open) settings.lock_open(std::nullopt);
    return outcome;
}

// Puts the saved lock value into the host before the method runs, so that a connection which did
// not run pre-download itself can finish too.
bool finish_download(Connection& connection, double lock_before) {
    connection.host().set_value(kLockBackup, lock_before);
    return completed(connection.session().run(kPostDownload));
}

}  // namespace qx::session
