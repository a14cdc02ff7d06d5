#include "common/context.h"

namespace qx {

thread_local OperationFactories* OperationFactories::current_ = nullptr;

HRESULT OperationFactories::create(std::size_t slot, REFCLSID clsid, REFIID riid, void** object) {
    if (!current_) return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, riid, object);
    return current_->create_here(slot, clsid, riid, object);
}

HRESULT OperationFactories::create_here(std::size_t slot, REFCLSID clsid, REFIID riid, void** object) {
    ComPtr<IClassFactory>& factory = fetched_[slot];
    if (!factory) {
        HRESULT hr = CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                      reinterpret_cast<void**>(factory.put()));
        if (FAILED(hr)) return hr;
    }
    return factory->CreateInstance(nullptr, riid, object);
}

ComPtr<IItemRef> make_ref(std::u16string_view name, ItemKind kind) {
    auto ref = create<IItemRef>();
    Bstr text(name);
    check(ref->Init(text.get(), static_cast<LONG>(kind)));
    return ref;
}

void report(const Context& context, std::u16string_view message) {
    ComPtr<IDiagnostics> diagnostics;
    check(context.model->get_Diagnostics(diagnostics.put()), diagnostics);
    Bstr text(message);
    check(diagnostics->Add(text.get()));
}

}  // namespace qx
