#include "common/context.h"

#include <algorithm>

namespace qx {

thread_local OperationFactories* OperationFactories::current_ = nullptr;

HRESULT OperationFactories::create(REFCLSID clsid, REFIID riid, void** object) {
    if (!current_) return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, riid, object);
    return current_->create_here(clsid, riid, object);
}

HRESULT OperationFactories::create_here(REFCLSID clsid, REFIID riid, void** object) {
    auto end = fetched_.begin() + static_cast<std::ptrdiff_t>(count_);
    auto found = std::find_if(fetched_.begin(), end, [&](const Fetched& fetched) { return fetched.clsid == clsid; });
    if (found == end) {
        if (count_ == kMostClasses) return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, riid, object);
        ComPtr<IClassFactory> factory;
        HRESULT hr = CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                      reinterpret_cast<void**>(factory.put()));
        if (FAILED(hr)) return hr;
        *found = {clsid, std::move(factory)};
        ++count_;
    }
    return found->factory->CreateInstance(nullptr, riid, object);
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
