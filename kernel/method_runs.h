// The method runs in progress, which the ComponentModel makes and each
// context joins for its life, and how many of them were aborted.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qx::kernel {

class MethodContext;

class MethodRuns {
public:
    void begin(MethodContext& run) { live_.push_back(&run); }
    void end(MethodContext& run) { std::erase(live_, &run); }
    // Counted once per run, when its abort state is first raised.
    void count_abort() { ++aborted_; }

    // Live runs, oldest first.
    const std::vector<MethodContext*>& live() const { return live_; }
    std::size_t aborted() const { return aborted_; }

private:
    std::vector<MethodContext*> live_;
    std::size_t aborted_ = 0;
};

}  // namespace qx::kernel
