#include "platform/library.h"

#include <stdexcept>

#include "platform/bstr.h"

namespace qx::system {

namespace {
HMODULE load(const std::string& file) {
    auto name = utf16(file);
    HMODULE module = LoadLibraryW(std::wstring(name.begin(), name.end()).c_str());
    if (!module)
        throw std::runtime_error(std::string("cannot load ").append(file).append(": error ").append(
            std::to_string(GetLastError())));
    return module;
}
}  // namespace

Library::Library(const std::string& file) : handle_(load(file)) {}

Library::~Library() {
    if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
}

// Through void (*)(): casts between other function types draw warnings.
Library::Function Library::symbol(const char* name) const {
    return reinterpret_cast<Function>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace qx::system
