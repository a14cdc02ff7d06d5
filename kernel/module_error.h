// The failure of an entry operation of the module, as the reference host
// reports it.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/com.h"

namespace qx::kernel {

class ModuleError : public std::runtime_error {
public:
    ModuleError(const std::string& what, HRESULT code) : std::runtime_error(what), code_(code) {}
    HRESULT code() const { return code_; }

private:
    HRESULT code_;
};

}  // namespace qx::kernel
