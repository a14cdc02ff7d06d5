// The method run in progress and its dialog, between the session's thread,
// which runs the method, shows the dialogs and waits, and the browser tabs,
// which see them, answer them and may abort the run at any time. One dialog
// at a time: a method run asks one question after another.
//
//     // session's thread                    // a tab, through the server
//     RunShown shown(dialogs, run);          dialogs.answer(id, {{"ok", true}});
//     auto answer = dialogs.ask(dialog);     dialogs.abort_run();
//     if (dialogs.take_abort()) ...          // after each send of the run
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

namespace qx::web {

using Json = nlohmann::json;

class Dialogs {
public:
    // `publish` tells every tab about a run begun ({"event": "run"}) and
    // ended ({"event": "run_ended"}), a dialog shown ({"event": "dialog"})
    // and closed ({"event": "dialog_closed"}); it is called without the lock.
    explicit Dialogs(std::function<void(const Json&)> publish) : publish_(std::move(publish)) {}

    // A flow that may run methods begins and ends: `run` says what runs
    // ({"kind": "method" | "edit" | "download", "name", "label"}).
    void begin_run(Json run);
    void end_run();
    // The run in progress, for a tab that connects while it is.
    std::optional<Json> run() const;

    // Shows `dialog` (given an "id") and waits for its answer; none when the
    // user aborts, or nobody is left to answer (no tab is connected).
    std::optional<Json> ask(Json dialog);

    // The answer of a tab to dialog `id`: {"abort": true} or {"value": "..."}
    // / {}; false when that dialog is not open (answered already by another
    // tab, say).
    bool answer(std::uint64_t id, Json answer);

    // A tab's Abort, whether a dialog is open or the method is busy with the
    // device: the open dialog is answered with abort; otherwise the next
    // dialog is, or the run's next send takes the abort (take_abort). The
    // run's flow is told to stop as well (stop_requested). False when no
    // run is in progress.
    bool abort_run();
    // Whether an abort waits for the run's next send; it is taken once, so
    // that the abort methods the run goes on to run are not aborted too.
    bool take_abort();
    // Whether a tab asked the run in progress to stop.
    bool stop_requested() const;

    // The tabs connected now. While none is, a dialog is not waited for: the
    // open one, and each one asked, is aborted.
    void viewers(std::size_t count);

    // The dialog open now, for a tab that connects while it is.
    std::optional<Json> open() const;
    bool is_open() const;

    // Aborts the open dialog and every later one: the server is stopping.
    void close();

private:
    std::function<void(const Json&)> publish_;
    mutable std::mutex mutex_;
    std::condition_variable answered_;
    std::optional<Json> run_, open_, answer_;
    bool abort_pending_ = false, stop_requested_ = false;
    std::uint64_t next_id_ = 1;
    std::size_t viewers_ = 0;
    bool closed_ = false;
};

// Shows a run to the tabs for the life of the scope.
class RunShown {
public:
    RunShown(Dialogs& dialogs, Json run) : dialogs_(dialogs) { dialogs_.begin_run(std::move(run)); }
    ~RunShown() { dialogs_.end_run(); }
    RunShown(const RunShown&) = delete;
    RunShown& operator=(const RunShown&) = delete;

private:
    Dialogs& dialogs_;
};

}  // namespace qx::web
