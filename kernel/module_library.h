// The module file, loaded into the process and reached only through its
// exported entry points.
#pragma once

#include <string>

#include "platform/com_ptr.h"
#include "platform/library.h"

namespace qx::kernel {

class ModuleLibrary {
public:
    // Loads the file; throws std::runtime_error when it cannot be loaded or
    // lacks DllGetClassObject or DllCanUnloadNow.
    explicit ModuleLibrary(const std::string& file);
    // Unloads the file, unless the module still has live objects.
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // A new object of the module's class `clsid`, through its class factory;
    // throws qx::ComError on failure.
    template <class I>
    ComPtr<I> create(const CLSID& clsid) const {
        ComPtr<I> object;
        check(create_instance(clsid, iid_of<I>(), reinterpret_cast<void**>(object.put())));
        return object;
    }
    // DllCanUnloadNow: S_OK when no object of the module and no lock is left.
    HRESULT can_unload_now() const { return can_unload_now_(); }

private:
    HRESULT create_instance(const CLSID& clsid, const IID& iid, void** object) const;

    system::Library library_;
    HRESULT(STDMETHODCALLTYPE* get_class_object_)(REFCLSID, REFIID, void**);
    HRESULT(STDMETHODCALLTYPE* can_unload_now_)();
};

}  // namespace qx::kernel
