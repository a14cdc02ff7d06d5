// Self-registration: both classes under CLSID with their ProgIDs, the module
// file as in-process server with the apartment threading model, and the
// embedded type library.
#include "module/registration.h"

#include <string>

#include "module/identity.h"
#include "platform/system.h"

namespace qx::module {
namespace {

// The reference and the view own nothing; both must point at data of static lifetime, as the
// constants and literals in kClasses do.
struct RegisteredClass {
    const CLSID& clsid;
    std::u16string_view prog_id;
};

constexpr RegisteredClass kClasses[] = {
    {CLSID_KernelInformation, u"Quorvex.KernelInformation"},
    {CLSID_DDDataModel, u"Quorvex.DDDataModel"},
};

constexpr system::TypeLibrary kTypeLibrary{LIBID_Quorvex, kLibraryMajor, kLibraryMinor, kLibraryName};

std::u16string class_key(const RegisteredClass& c) { return u"CLSID\\" + system::guid_text(c.clsid); }

// The address of a function in this module selects the DLL's own path rather than that of the
// host's executable.
std::u16string this_module() { return system::module_path(reinterpret_cast<const void*>(&register_server)); }

HRESULT write_class(const RegisteredClass& c, std::u16string_view module_file) {
    auto key = class_key(c);
    auto library = system::guid_text(LIBID_Quorvex);
    auto clsid = system::guid_text(c.clsid);
    std::u16string prog_id(c.prog_id);
    const struct {
        std::u16string key;
        std::u16string_view name;
        std::u16string_view value;
    } values[] = {
        {key, u"", c.prog_id},
        {key + u"\\InprocServer32", u"", module_file},
        {key + u"\\InprocServer32", u"ThreadingModel", u"Apartment"},
        {key + u"\\ProgID", u"", c.prog_id},
        {key + u"\\TypeLib", u"", library},
        {key + u"\\VERSION", u"", u"1.0"},
        {prog_id, u"", c.prog_id},
        {prog_id + u"\\CLSID", u"", clsid},
    };
    for (const auto& v : values)
        if (HRESULT hr = system::set_value(v.key, v.name, v.value); FAILED(hr)) return hr;
    return S_OK;
}

}  // namespace

HRESULT register_server() {
    auto module_file = this_module();
    // Checked before anything is written, so an unknown path leaves the registry untouched.
    if (module_file.empty()) return SELFREG_E_CLASS;
    for (const auto& c : kClasses)
        if (HRESULT hr = write_class(c, module_file); FAILED(hr)) return hr;
    return system::register_type_library(module_file, kTypeLibrary);
}

// Unlike registration, goes on after a failure, so that one key that cannot be deleted does not
// keep the rest in place.
HRESULT unregister_server() {
    HRESULT result = S_OK;
    auto keep_first_failure = [&](HRESULT hr) {
        // Later failures are dropped: if the second and fourth deletions fail, the caller gets the
        // HRESULT of the second.
        if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    };
    for (const auto& c : kClasses) {
        keep_first_failure(system::delete_tree(class_key(c)));
        keep_first_failure(system::delete_tree(c.prog_id));
    }
    keep_first_failure(system::unregister_type_library(kTypeLibrary));
    return result;
}

}  // namespace qx::module
