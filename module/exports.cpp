// The four entry points of the COM server.
#include "module/boundary.h"
#include "module/data_model.h"
#include "module/identity.h"
#include "module/kernel_information.h"
#include "module/registration.h"
#include "module/server.h"

namespace qx::module {
namespace {

using Creator = HRESULT (*)(REFIID, void**);

class ClassFactory final : public ServerObject<IClassFactory> {
public:
    explicit ClassFactory(Creator creator) : creator_(creator) {}

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        // Aggregation is refused whatever interface is asked for; the caller's pointer is already
        // null by then.
        if (outer) return CLASS_E_NOAGGREGATION;
        return creator_(riid, object);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        // BOOL is an integer, so any nonzero value, 2 as well as TRUE, takes a lock.
        lock_server(lock != FALSE);
        return S_OK;
    }

private:
    Creator creator_;
};

}  // namespace
}  // namespace qx::module

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
    using namespace qx::module;
    if (!object) return E_POINTER;
    *object = nullptr;
    // An unlisted class leaves the creator null. The riid passed on below names an interface of
    // the factory, not of the class it creates.
    Creator creator = clsid == CLSID_KernelInformation ? &create_kernel_information
                      : clsid == CLSID_DDDataModel     ? &create_data_model
                                                       : nullptr;
    if (!creator) return CLASS_E_CLASSNOTAVAILABLE;
    return qx::make_object<ClassFactory>(riid, object, creator);
}

STDAPI DllCanUnloadNow() { return qx::module::can_unload() ? S_OK : S_FALSE; }

// Registration reads and writes files; whatever fails there comes back as an HRESULT.
STDAPI DllRegisterServer() {
    // The lambda returns nothing, so check is what carries a failed HRESULT out to boundary.
    return qx::module::boundary([] { qx::check(qx::module::register_server()); });
}

STDAPI DllUnregisterServer() {
    return qx::module::boundary([] { qx::check(qx::module::unregister_server()); });
}
