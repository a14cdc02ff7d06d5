// The operating-system services of platform/system.h over the Win32 API: the
// module file, the registry under HKEY_CLASSES_ROOT, type-library registration
// and icon pictures from the module's resources.
#include "platform/system.h"

#include <string>

namespace qx::system {
namespace {

// wchar_t and char16_t are both UTF-16 code units on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

// Win32 wants zero-terminated wide texts; a view carries no terminator.
std::wstring wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

HRESULT from_win32(LSTATUS status) { return HRESULT_FROM_WIN32(static_cast<DWORD>(status)); }

// The loaded module that contains `address`, without taking a reference on it.
HMODULE module_at(const void* address) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(address), &module);
    return module;
}

// This code is linked into the module, so its own address names the module.
HMODULE this_module() { return module_at(reinterpret_cast<const void*>(&this_module)); }

// The registry's value name for the default value is none at all.
LPCWSTR value_name(const std::wstring& name) { return name.empty() ? nullptr : name.c_str(); }

}  // namespace

std::u16string module_path(const void* address) {
    HMODULE module = module_at(address);
    if (!module) return {};
    // Grow the buffer until the whole path fits (long paths exceed MAX_PATH).
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return std::u16string(path.begin(), path.begin() + length);
        path.resize(path.size() * 2);
    }
}

HRESULT set_value(std::u16string_view key, std::u16string_view name, std::u16string_view value) {
    auto data = wide(value);
    auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
    return from_win32(RegSetKeyValueW(HKEY_CLASSES_ROOT, wide(key).c_str(), value_name(wide(name)), REG_SZ,
                                      data.c_str(), bytes));
}

// A key that is already gone counts as removed.
HRESULT delete_tree(std::u16string_view key) {
    LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, wide(key).c_str());
    return status == ERROR_FILE_NOT_FOUND ? S_OK : from_win32(status);
}

std::optional<std::u16string> get_value(std::u16string_view key, std::u16string_view name) {
    auto key_text = wide(key), name_text = wide(name);
    auto read = [&](wchar_t* data, DWORD* bytes) {
        return RegGetValueW(HKEY_CLASSES_ROOT, key_text.c_str(), value_name(name_text), RRF_RT_REG_SZ, nullptr, data,
                            bytes);
    };
    // The size first (the terminating zero included), then the text; once
    // more if the value grew in between.
    DWORD bytes = 0;
    LSTATUS status = read(nullptr, &bytes);
    std::wstring value;
    while (status == ERROR_SUCCESS) {
        value.resize(bytes / sizeof(wchar_t));
        status = read(value.data(), &bytes);
        if (status == ERROR_SUCCESS) return std::u16string(value.begin(), value.begin() + bytes / sizeof(wchar_t) - 1);
        if (status == ERROR_MORE_DATA) status = ERROR_SUCCESS;
    }
    return std::nullopt;
}

HRESULT register_type_library(std::u16string_view module_file, const TypeLibrary&) {
    ITypeLib* library = nullptr;
    HRESULT hr = LoadTypeLibEx(wide(module_file).c_str(), REGKIND_REGISTER, &library);
    if (library) library->Release();
    return hr;
}

// A library that is not registered counts as removed. Only this
// architecture's registration goes: the other one's may live beside it.
HRESULT unregister_type_library(const TypeLibrary& library) {
    BSTR file = nullptr;
    if (FAILED(QueryPathOfRegTypeLib(library.library, library.major, library.minor, LANG_NEUTRAL, &file))) return S_OK;
    SysFreeString(file);
    constexpr SYSKIND kThisArchitecture = sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32;
    return UnRegisterTypeLib(library.library, library.major, library.minor, LANG_NEUTRAL, kThisArchitecture);
}

std::u16string guid_text(const GUID& guid) {
    wchar_t text[39];
    int length = StringFromGUID2(guid, text, 39);
    return length > 0 ? std::u16string(text, text + length - 1) : std::u16string();
}

// The icon comes from the module's own icon group at exactly the requested
// size; the picture owns the icon handle and destroys it with itself.
HRESULT create_icon_picture(const IconImage& icon, IPicture** picture) {
    if (!picture) return E_POINTER;
    *picture = nullptr;
    auto handle = static_cast<HICON>(LoadImageW(this_module(), MAKEINTRESOURCEW(icon.resource_id), IMAGE_ICON,
                                                icon.size, icon.size, LR_DEFAULTCOLOR));
    if (!handle) return HRESULT_FROM_WIN32(GetLastError());
    PICTDESC description{};
    description.cbSizeofstruct = sizeof description;
    description.picType = PICTYPE_ICON;
    description.icon.hicon = handle;
    HRESULT hr = OleCreatePictureIndirect(&description, IID_IPicture, TRUE, reinterpret_cast<void**>(picture));
    if (FAILED(hr)) DestroyIcon(handle);
    return hr;
}

}  // namespace qx::system
