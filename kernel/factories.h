// The host classes the module creates with CoCreateInstance: one class
// factory per class of host/classes.h, registered with CoRegisterClassObject
// for as long as a ClassRegistrations lives.
#pragma once

#include <vector>

#include "kernel/object.h"

namespace qx::kernel {

class ClassRegistrations {
public:
    // Throws std::runtime_error when a class cannot be registered.
    explicit ClassRegistrations(const SessionRef& session);
    ~ClassRegistrations();
    ClassRegistrations(const ClassRegistrations&) = delete;
    ClassRegistrations& operator=(const ClassRegistrations&) = delete;

private:
    void revoke();

    std::vector<DWORD> cookies_;
};

}  // namespace qx::kernel
