// The few services of the operating system the module needs, behind one small
// interface so that the module's own code is the same on every platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/com.h"

#ifndef _WIN32
#pragma GCC visibility push(default)
#endif

namespace qx::system {

// Full path of the loaded module file that contains `address`.
std::u16string module_path(const void* address);

// Registration store under the classes root (HKEY_CLASSES_ROOT on Windows).
// Keys are backslash-separated paths; the empty value name is the default value.
HRESULT set_value(std::u16string_view key, std::u16string_view name, std::u16string_view value);
HRESULT delete_tree(std::u16string_view key);
std::optional<std::u16string> get_value(std::u16string_view key, std::u16string_view name);

// Registers the type library embedded as resource 1 in `module_file`, whose
// identity is `library` with version major.minor, or removes that registration.
struct TypeLibrary {
    GUID library;
    WORD major;
    WORD minor;
    std::u16string_view name;
};
HRESULT register_type_library(std::u16string_view module_file, const TypeLibrary& library);
HRESULT unregister_type_library(const TypeLibrary& library);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", the registry form of a GUID.
std::u16string guid_text(const GUID& guid);

// A 24-bit square icon: the picture handed to hosts.
struct IconImage {
    int resource_id;       // icon group in the module's resources
    int size;              // width and height in pixels
    const BYTE* pixels;    // size * size pixels, rows top-down, blue/green/red
};
HRESULT create_icon_picture(const IconImage& icon, IPicture** picture);

}  // namespace qx::system

#ifndef _WIN32
#pragma GCC visibility pop
#endif
