// The reference audit, which tests run after the module's entry operations:
// every live host object whose reference count differs from the references
// the host accounts for (its own handles plus those held by other live host
// objects).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/com.h"

namespace qx::kernel {

class HostObject;
class Session;

struct AuditFinding {
    std::string object;  // class and, for items and item references, the name
    ULONG references;    // the object's count
    ULONG accounted;     // what the host accounts for
    // "ItemRef("x",0): 2 references, 1 accounted for: kept by someone outside the host"
    std::string to_string() const;
};

// The findings over the live objects of `session`, whose `roots` the host
// holds one handle of each.
std::vector<AuditFinding> audit(const Session& session, std::initializer_list<const HostObject*> roots);

}  // namespace qx::kernel
