/*
 * Makes the host's own item references and lets the generic item view answer for the item it
 * wraps. The view keeps no state beyond that item: the reference it gives is the item's own, and
 * the As calls share one QueryInterface path to it.
 */
#include "kernel/items.h"

namespace qx::kernel {

Ptr<ItemRef> ItemRef::named(SessionRef session, std::u16string_view name, host::ItemKind kind) {
    auto ref = make(std::move(session));
    ref->data_.name.emplace(name);
    ref->data_.kind = static_cast<LONG>(kind);
    return ref;
}

std::string ItemRef::trace_text() const {
    if (!data_.name) return "ItemRef()";
    return "ItemRef(\"" + utf8(*data_.name) + "\"," + std::to_string(data_.kind.value_or(0)) + ")";
}

HRESULT DDItemView::get_Ref(IItemRef** ref) { return give(__func__, item_->item_ref(), ref); }

// The item itself answers for its kind's interface.
template <class I>
HRESULT DDItemView::view_as(const char* operation, I** out) {
    if (HRESULT hr = trace(operation); FAILED(hr)) return hr;
    if (!out) return E_POINTER;
    *out = nullptr;
    if (gives_nothing()) return S_OK;
    // An item of another kind fails with QueryInterface's own code; on success the caller owns one
    // reference and must release it.
    return item_->QueryInterface(iid_of<I>(), reinterpret_cast<void**>(out));
}

HRESULT DDItemView::AsVariable(IVariableItem** variable) { return view_as(__func__, variable); }
HRESULT DDItemView::AsMethod(IMethodItem** method) { return view_as(__func__, method); }
HRESULT DDItemView::AsArray(IArrayItem** array) { return view_as(__func__, array); }
HRESULT DDItemView::AsCollection(ICollectionItem** collection) { return view_as(__func__, collection); }

}  // namespace qx::kernel
