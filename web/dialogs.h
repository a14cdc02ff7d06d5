// The method dialog open now, between the session's thread, which shows it
// and waits, and the browser tabs, which see it and answer it. One dialog at
// a time: a method run asks one question after another.
//
//     // session's thread                    // a tab, through the server
//     auto answer = dialogs.ask(dialog);     dialogs.answer(id, {{"ok", true}});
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
    // `publish` tells every tab about a dialog shown ({"event": "dialog"})
    // and closed ({"event": "dialog_closed"}); it is called without the lock.
    explicit Dialogs(std::function<void(const Json&)> publish) : publish_(std::move(publish)) {}

    // Shows `dialog` (given an "id") and waits for its answer; none when the
    // user aborts, or nobody is left to answer (no tab is connected).
    std::optional<Json> ask(Json dialog);

    // The answer of a tab to dialog `id`: {"abort": true} or {"value": "..."}
    // / {}; false when that dialog is not open (answered already by another
    // tab, say).
    bool answer(std::uint64_t id, Json answer);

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
    std::optional<Json> open_, answer_;
    std::uint64_t next_id_ = 1;
    std::size_t viewers_ = 0;
    bool closed_ = false;
};

}  // namespace qx::web
