/*
 * Creates host objects through class factories cached for one operation, and builds item
 * references and diagnostic messages on top of that. Scopes form a chain per thread: a new one
 * becomes current, and its end puts the enclosing one back, so scopes must end in reverse order of
 * their creation, on their own thread.
 */
#include "common/context.h"

#include <bit>

namespace qx {

constinit thread_local OperationFactories* OperationFactories::current_ = nullptr;

OperationFactories::~OperationFactories() {
    current_ = enclosing_;
    // Each round clears the lowest set bit: with held 0b101, slots 0 and 2 are released. The other
    // slots were never initialised and must not be touched.
    for (auto held = fetched_; held != 0; held &= held - 1) factories_[std::countr_zero(held)]->Release();
}

HRESULT OperationFactories::create(std::size_t slot, REFCLSID clsid, REFIID riid, void** object) {
    if (!current_) return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, riid, object);
    return current_->create_here(slot, clsid, riid, object);
}

HRESULT OperationFactories::create_here(std::size_t slot, REFCLSID clsid, REFIID riid, void** object) {
    const std::uint32_t bit = std::uint32_t{1} << slot;
    if (!(fetched_ & bit)) {
        HRESULT hr = CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                      reinterpret_cast<void**>(&factories_[slot]));
        if (FAILED(hr)) return hr;
        // Set only after success, so a failed fetch is tried again next time and never released.
        fetched_ |= bit;
    }
    return factories_[slot]->CreateInstance(nullptr, riid, object);
}

ComPtr<IItemRef> make_ref(InText name, ItemKind kind) {
    auto ref = create<IItemRef>();
    check(ref->Init(name.get(), static_cast<LONG>(kind)));
    return ref;
}

void report(const Context& context, std::u16string_view message) {
    ComPtr<IDiagnostics> diagnostics;
    check(context.model->get_Diagnostics(diagnostics.put()), diagnostics);
    Bstr text(message);
    check(diagnostics->Add(text.get()));
}

}  // namespace qx
