// The frames each task of a technician sends to the meter, against their
// goals, and how long the task takes on a real 1200-baud HART loop (every
// request and reply charged its line time by the link model, never waited).
// Exits with 1 when a task sends more frames than its goal.
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

#include "device/meter.h"
#include "hart/link_model.h"
#include "session/connection.h"
#include "session/menu_tree.h"

namespace {

using namespace qx;

// Counts the requests that pass.
class Counting final : public hart::Transport {
public:
    explicit Counting(hart::Transport& inner) : inner_(inner) {}
    hart::Exchanged exchange(std::span<const std::uint8_t> request) override {
        ++requests;
        return inner_.exchange(request);
    }
    std::size_t requests = 0;

private:
    hart::Transport& inner_;
};

struct Job {
    const char* task;
    std::optional<std::size_t> goal;  // request frames at most, connecting included
    std::function<void(session::Connection&)> work;
};

// Runs the job on a fresh connection to a meter open at customer access;
// false when it sent more than its goal.
bool run(const Job& job) {
    device::Meter meter;
    meter.store().set("HMISTATELOCKING", 1.0);
    hart::InProcess in_process([&](std::span<const std::uint8_t> request) { return meter.answer(request); });
    hart::LinkModel loop(in_process, hart::LinkModel::Mode::Charge);
    Counting counting(loop);
    session::Connection connection;
    connection.open(counting, {});
    job.work(connection);
    double seconds = std::chrono::duration<double>(loop.line_time()).count();
    bool within = !job.goal || counting.requests <= *job.goal;
    char goal[32] = "-";
    if (job.goal) std::snprintf(goal, sizeof goal, "<= %zu", *job.goal);
    std::printf("  %-38s %5zu %8s %8.1f s%s\n", job.task, counting.requests, goal, seconds, within ? "" : "  ABOVE GOAL");
    return within;
}

}  // namespace

int main() {
    const Job jobs[] = {
        {"quorvex (the online menu tree)", 100,
         [](session::Connection& c) {
             c.upload_standard_list();
             c.upload("root_menu");
             session::menu_tree(c.host(), c.values(), "root_menu", "en");
         }},
        {"read HMIDAMPING", 7,
         [](session::Connection& c) {
             c.session().read("HMIDAMPING");
             c.present("HMIDAMPING", "en");
         }},
        {"read HMIHUNDREDPERCENTMASSFLOW", 7,
         [](session::Connection& c) {
             c.session().read("HMIHUNDREDPERCENTMASSFLOW");
             c.present("HMIHUNDREDPERCENTMASSFLOW", "en");
         }},
        {"write HMIDAMPING=5", 1 + 3, [](session::Connection& c) { c.session().write("HMIDAMPING", 5); }},
        {"run rd_HMISTATELOCKING (one command)", 1 + 1,
         [](session::Connection& c) { c.session().run("rd_HMISTATELOCKING"); }},
        {"run SetOpMode", std::nullopt, [](session::Connection& c) { c.session().run("SetOpMode"); }},
        {"read every parameter (the upload list)", std::nullopt,
         [](session::Connection& c) { c.upload_standard_list(); }},
    };
    std::printf("Frames per task on a fresh connection, and the time on a 1200-baud loop:\n");
    std::printf("  %-38s %5s %8s %10s\n", "task", "sent", "goal", "loop");
    bool within = true;
    for (const Job& job : jobs) within = run(job) && within;
    return within ? 0 : 1;
}
