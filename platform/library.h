// A shared library loaded into the process (dlopen, LoadLibrary) and the
// functions it exports.
#pragma once

#include <string>

namespace qx::system {

class Library {
public:
    // Loads `file` (UTF-8); throws std::runtime_error with the reason when it
    // cannot be loaded.
    explicit Library(const std::string& file);
    // Unloads the file, unless it is to stay loaded.
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // The exported function `name` as type F (a function pointer), or null.
    template <class F>
    F function(const char* name) const {
        return reinterpret_cast<F>(symbol(name));
    }
    // Leaves the file loaded for the rest of the process.
    void stay_loaded() { handle_ = nullptr; }

private:
    using Function = void (*)();
    Function symbol(const char* name) const;

    void* handle_;
};

// The full path of the running program's file (UTF-8); empty when the system
// does not tell.
std::string program_file();

}  // namespace qx::system
