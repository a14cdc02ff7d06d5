#include "module/server.h"

namespace qx::module {
namespace {
std::atomic<long> live_objects{0};
std::atomic<long> server_locks{0};
}  // namespace

void object_created() { ++live_objects; }
void object_destroyed() { --live_objects; }
void lock_server(bool lock) { lock ? ++server_locks : --server_locks; }
bool can_unload() { return live_objects == 0 && server_locks == 0; }

}  // namespace qx::module
