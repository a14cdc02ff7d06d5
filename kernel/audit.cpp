/*
 * Compares the reference count of each live host object with the handles the host can name: one
 * per root plus one per visit by a live object's for_each_child.
 */
#include "kernel/audit.h"

#include <unordered_map>

#include "kernel/object.h"

namespace qx::kernel {

std::string AuditFinding::to_string() const {
    // Findings have unequal counts, so 1 against 2 is over-released, 1 against 0 leaked and 3
    // against 2 kept outside.
    const char* reason = references < accounted ? "released more often than referenced"
                         : accounted == 0       ? "leaked: nothing in the host refers to it"
                                                : "kept by someone outside the host";
    return object + ": " + std::to_string(references) + " references, " + std::to_string(accounted) +
           " accounted for (" + reason + ")";
}

std::vector<AuditFinding> audit(const Session& session, std::initializer_list<const HostObject*> roots) {
    std::unordered_map<const HostObject*, ULONG> accounted;
    for (const HostObject* root : roots) ++accounted[root];
    auto live = session.live_objects();
    for (const HostObject* object : live) object->for_each_child([&](const HostObject& child) { ++accounted[&child]; });
    std::vector<AuditFinding> findings;
    for (const HostObject* object : live) {
        ULONG references = object->reference_count();
        // An object that nothing visited gets a 0 entry here, which is how a leak shows.
        ULONG expected = accounted[object];
        if (references != expected) findings.push_back({object->describe(), references, expected});
    }
    return findings;
}

}  // namespace qx::kernel
