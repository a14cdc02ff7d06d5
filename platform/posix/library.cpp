/*
 * Ties a shared library loaded with dlopen to the lifetime of one object, and finds the running
 * executable through /proc/self/exe.
 */
#include "platform/library.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace qx::system {

// RTLD_NOW makes unresolved symbols fail the load here, not at a later call.
Library::Library(const std::string& file) : handle_(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) throw std::runtime_error(std::string("cannot load ").append(file).append(": ").append(dlerror()));
}

Library::~Library() {
    if (handle_) dlclose(handle_);
}

std::string program_file() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

Library::Function Library::symbol(const char* name) const { return reinterpret_cast<Function>(dlsym(handle_, name)); }

}  // namespace qx::system
