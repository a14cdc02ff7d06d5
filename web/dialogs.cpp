/*
 * Carries questions from the thread that runs a method to the tabs and brings one answer back.
 * ask() stores the dialog, publishes it and sleeps until answer(), abort_run(), viewers() or
 * close() wakes it. One mutex guards the shared state and is released before each publish_ call.
 */
#include "web/dialogs.h"

namespace qx::web {

void Dialogs::begin_run(Json run) {
    {
        std::lock_guard lock(mutex_);
        run_ = run;
        abort_pending_ = stop_requested_ = false;
    }
    publish_({{"event", "run"}, {"run", std::move(run)}});
}

void Dialogs::end_run() {
    {
        std::lock_guard lock(mutex_);
        run_.reset();
        abort_pending_ = stop_requested_ = false;
    }
    publish_({{"event", "run_ended"}});
}

std::optional<Json> Dialogs::run() const {
    std::lock_guard lock(mutex_);
    return run_;
}

std::optional<Json> Dialogs::ask(Json dialog) {
    std::unique_lock lock(mutex_);
    // The pending abort is tested last, so it is used up only when a dialog could have been shown;
    // it cancels this one dialog, not the next.
    if (closed_ || viewers_ == 0 || std::exchange(abort_pending_, false)) return std::nullopt;
    std::uint64_t id = next_id_++;
    dialog["id"] = id;
    open_ = dialog;
    answer_.reset();
    lock.unlock();
    // open_ is already set, so an answer arriving during this call is accepted and the wait below
    // returns at once.
    publish_({{"event", "dialog"}, {"dialog", dialog}});
    lock.lock();
    answered_.wait(lock, [&] { return answer_ || closed_ || viewers_ == 0; });
    std::optional<Json> answer = std::exchange(answer_, std::nullopt);
    open_.reset();
    lock.unlock();
    publish_({{"event", "dialog_closed"}, {"id", id}});
    if (!answer || answer->value("abort", false)) return std::nullopt;
    return answer;
}

bool Dialogs::answer(std::uint64_t id, Json answer) {
    std::lock_guard lock(mutex_);
    // answer_ stays set until ask() wakes, so when two tabs answer dialog 5, the second gets
    // false.
    if (!open_ || answer_ || (*open_)["id"].get<std::uint64_t>() != id) return false;
    answer_ = std::move(answer);
    answered_.notify_all();
    return true;
}

bool Dialogs::abort_run() {
    std::lock_guard lock(mutex_);
    if (!run_) return false;
    // Stays set until the run ends, whereas abort_pending_ is cleared by whoever takes it first.
    stop_requested_ = true;
    if (open_ && !answer_) {
        answer_ = Json{{"abort", true}};
        answered_.notify_all();
    } else {
        abort_pending_ = true;
    }
    return true;
}

bool Dialogs::take_abort() {
    std::lock_guard lock(mutex_);
    return std::exchange(abort_pending_, false);
}

bool Dialogs::stop_requested() const {
    std::lock_guard lock(mutex_);
    return stop_requested_;
}

void Dialogs::viewers(std::size_t count) {
    std::lock_guard lock(mutex_);
    viewers_ = count;
    answered_.notify_all();
}

std::optional<Json> Dialogs::open() const {
    std::lock_guard lock(mutex_);
    return open_;
}

bool Dialogs::is_open() const {
    std::lock_guard lock(mutex_);
    return open_.has_value();
}

void Dialogs::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    answered_.notify_all();
}

}  // namespace qx::web
