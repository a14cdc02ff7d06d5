#include "module/server.h"

namespace qx::module {
namespace {
std::atomic<long> live_objects{0};
std::atomic<long> server_locks{0};
}  // namespace

void object_created() { ++live_objects; }
void object_destroyed() { --live_objects; }
// An unmatched unlock leaves the count at zero rather than below it.
void lock_server(bool lock) {
    if (lock) {
        ++server_locks;
        return;
    }
    long held = server_locks;
    while (held > 0 && !server_locks.compare_exchange_weak(held, held - 1)) {
    }
}
bool can_unload() { return live_objects == 0 && server_locks == 0; }

}  // namespace qx::module
