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

// Grows the buffer until the whole path fits (long paths exceed MAX_PATH).
std::string program_file() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return utf8(std::u16string(path.begin(), path.begin() + length));
        path.resize(path.size() * 2);
    }
}

}  // namespace qx::system
