// The COM server's own bookkeeping: how many of its objects are alive and how
// many locks hosts hold on its class factories, which together decide whether
// the module may be unloaded. These two counts are the module's only global state.
#pragma once

#include <atomic>
#include <new>
#include <tuple>

#include "host/module.h"
#include "module/identity.h"
#include "platform/com_ptr.h"

namespace qx::module {

void object_created();
void object_destroyed();
void lock_server(bool lock);
bool can_unload();

// Whether `riid` names the interface `I` of a module object. Each class's
// default interface in the type library (_KernelInformation, _DDDataModel)
// derives from the host interface without adding members, so the object
// answers it with that host interface.
template <class I>
bool identifies(REFIID riid) { return riid == iid_of<I>(); }
template <>
inline bool identifies<IKernelInformation>(REFIID riid) {
    return riid == IKernelInformation::iid || riid == IID__KernelInformation;
}
template <>
inline bool identifies<IDDDataModel>(REFIID riid) {
    return riid == IDDDataModel::iid || riid == IID__DDDataModel;
}

// Reference counting and QueryInterface for a module object that implements
// the interfaces `Interfaces` (the first is its IUnknown); each live object is
// counted by the server.
template <class... Interfaces>
class ComObject : public Interfaces... {
public:
    ComObject() { object_created(); }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    virtual ~ComObject() { object_destroyed(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (riid == IID_IUnknown) *object = static_cast<First*>(this);
        else ((identifies<Interfaces>(riid) && (*object = static_cast<Interfaces*>(this))) || ...);
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

private:
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;
    std::atomic<ULONG> references_{1};
};

// Hands out one interface of a new `Object`, or the failure of making it.
template <class Object>
HRESULT create_instance(REFIID riid, void** result) {
    if (!result) return E_POINTER;
    *result = nullptr;
    auto* object = new (std::nothrow) Object();
    if (!object) return E_OUTOFMEMORY;
    HRESULT hr = object->QueryInterface(riid, result);
    object->Release();
    return hr;
}

}  // namespace qx::module
