#include "web/dialogs.h"

namespace qx::web {

std::optional<Json> Dialogs::ask(Json dialog) {
    std::unique_lock lock(mutex_);
    if (closed_ || viewers_ == 0) return std::nullopt;
    std::uint64_t id = next_id_++;
    dialog["id"] = id;
    open_ = dialog;
    answer_.reset();
    lock.unlock();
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
    if (!open_ || answer_ || (*open_)["id"].get<std::uint64_t>() != id) return false;
    answer_ = std::move(answer);
    answered_.notify_all();
    return true;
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
