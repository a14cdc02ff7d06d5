#include "kernel/model.h"

#include "kernel/method_context.h"

namespace qx::kernel {

HRESULT ItemCollection::Item(IItemRef* ref, IDDItem** item) {
    if (HRESULT hr = trace(__func__, ref); FAILED(hr)) return hr;
    if (!item) return E_POINTER;
    *item = nullptr;
    if (!ref) return E_POINTER;
    // An injected S_OK ends the call here, with the null just stored as its answer.
    if (gives_nothing()) return S_OK;
    auto* found = host_cast<ItemRef>(session(), ref);
    if (!found || !found->data().name) return E_INVALIDARG;
    DDItemView* view = find_view(*found->data().name, found->data().kind.value_or(0));
    if (!view) return E_INVALIDARG;
    if (HRESULT hr = session().reach(view->item()); FAILED(hr)) return hr;
    *item = view;
    view->AddRef();
    return S_OK;
}

HRESULT ItemCollection::Add(IDDItem* item) {
    if (HRESULT hr = trace(__func__, item); FAILED(hr)) return hr;
    if (!item) return E_POINTER;
    auto* view = host_cast<DDItemView>(session(), item);
    if (!view) return E_INVALIDARG;
    const ItemRef* ref = view->item().item_ref();
    if (!ref || !ref->data().name) return E_INVALIDARG;
    // A ref with no kind counts as kind 0, here and in the lookups.
    LONG kind = ref->data().kind.value_or(0);
    // Picking the index table below relies on this match, as it has no range check of its own.
    if (kind != static_cast<LONG>(*view->item().item_kind())) return E_INVALIDARG;
    // The name check below cannot catch this case: a module may give a registered item a new Ref
    // and add it again under that name.
    if (objects_.contains(&view->item())) return E_INVALIDARG;
    std::u16string name(ref->data().name->view());
    // A taken name leaves the index as it was, and the other two containers are written only after
    // this succeeds, so a refused item leaves no trace in them. The index holds a plain pointer;
    // the counted reference in entries_ keeps the view alive.
    auto [position, added] = index_[static_cast<std::size_t>(kind)].emplace(name, view);
    if (!added) return E_INVALIDARG;
    objects_.insert(&view->item());
    entries_.push_back({name, static_cast<host::ItemKind>(kind), Ptr<DDItemView>::share(view)});
    if (kind == static_cast<LONG>(host::ItemKind::Variable))
        static_cast<VariableItem&>(view->item()).mark_registered(name);
    return S_OK;
}

DDItemView* ItemCollection::find_view(std::u16string_view name, LONG kind) const {
    // The kind comes from a module's ref and may be any LONG. One out of range finds nothing,
    // which Item and lookup answer with E_INVALIDARG and referenced with a null item.
    if (kind < 0 || static_cast<std::size_t>(kind) >= kKinds) return nullptr;
    const ByName& of_kind = index_[static_cast<std::size_t>(kind)];
    auto found = of_kind.find(name);
    return found != of_kind.end() ? found->second : nullptr;
}

// The registered item `ref` names, as the item class T; anything else fails.
template <class T, class I>
HRESULT Kernel::lookup(const char* operation, IItemRef* ref, I** item) {
    if (HRESULT hr = trace(operation, ref); FAILED(hr)) return hr;
    if (!item) return E_POINTER;
    *item = nullptr;
    if (!ref) return E_POINTER;
    if (gives_nothing()) return S_OK;
    auto* found = host_cast<ItemRef>(session(), ref);
    if (!found || !found->data().name) return E_INVALIDARG;
    DDItemView* view = items_->find_view(*found->data().name, found->data().kind.value_or(0));
    // The name and kind may lead to a registered item of another class than the getter asked for;
    // that fails like an unknown name.
    T* object = view ? of_class<T>(view->item()) : nullptr;
    if (!object) return E_INVALIDARG;
    // A variable is brought current by its own attribute getters.
    if constexpr (!std::is_same_v<T, VariableItem>)
        if (HRESULT hr = session().reach(*object); FAILED(hr)) return hr;
    *item = object;
    // The caller gets its own reference to the item object itself, where ItemCollection::Item
    // hands out the view.
    object->AddRef();
    return S_OK;
}

HRESULT Kernel::GetVariable(IItemRef* ref, IVariableItem** variable) {
    return lookup<VariableItem>(__func__, ref, variable);
}
HRESULT Kernel::GetArray(IItemRef* ref, IArrayItem** array) { return lookup<ArrayItem>(__func__, ref, array); }
HRESULT Kernel::GetCollection(IItemRef* ref, ICollectionItem** collection) {
    return lookup<CollectionItem>(__func__, ref, collection);
}
HRESULT Kernel::GetMethod(IItemRef* ref, IMethodItem** method) { return lookup<MethodItem>(__func__, ref, method); }

// Leaves the out pointer alone when nothing is found, so callers must have set it to null; they
// then answer S_OK with no item.
HRESULT Kernel::referenced(const std::optional<Ptr<ItemRef>>& ref, IDDItem** item) const {
    if (!ref || !*ref || !(*ref)->data().name) return S_OK;
    if (DDItemView* view = items_->find_view(*(*ref)->data().name, (*ref)->data().kind.value_or(0))) {
        if (HRESULT hr = session().reach(view->item()); FAILED(hr)) return hr;
        *item = view;
        view->AddRef();
    }
    return S_OK;
}

// Answers from the array's current elements (brought current first): the
// first whose Index equals `index`.
HRESULT Kernel::GetArrayElement(IArrayItem* array, DOUBLE index, IDDItem** item) {
    if (HRESULT hr = trace(__func__, array, index); FAILED(hr)) return hr;
    if (!item) return E_POINTER;
    *item = nullptr;
    if (!array) return E_POINTER;
    if (gives_nothing()) return S_OK;
    auto* found = host_cast<ArrayItem>(session(), array);
    if (!found) return E_INVALIDARG;
    if (HRESULT hr = session().reach(*found); FAILED(hr)) return hr;
    // Indexes are compared exactly, and elements without one are skipped. With indexes 1, 2, 2,
    // asking for 2 takes the second element; if its ref names no registered item the answer is
    // null, and the third is not tried.
    for (const auto& element : found->data().elements->items())
        if (element->data().index && *element->data().index == index) return referenced(element->data().ref, item);
    return S_OK;
}

// Answers from the collection's current members (brought current first): the
// first of that name.
HRESULT Kernel::GetCollectionMember(ICollectionItem* collection, BSTR member, IDDItem** item) {
    if (HRESULT hr = trace(__func__, collection, member); FAILED(hr)) return hr;
    if (!item) return E_POINTER;
    *item = nullptr;
    if (!collection) return E_POINTER;
    if (gives_nothing()) return S_OK;
    auto* found = host_cast<CollectionItem>(session(), collection);
    if (!found) return E_INVALIDARG;
    if (HRESULT hr = session().reach(*found); FAILED(hr)) return hr;
    // As with array elements, the first match decides, even when its ref leads to no item.
    for (const auto& entry : found->data().members->items())
        if (entry->data().name == Bstr::view_of(member)) return referenced(entry->data().ref, item);
    return S_OK;
}

HRESULT ComponentModel::CreateMethodContext(VARIANT obj, BSTR method, IMethodContext** context) {
    if (HRESULT hr = trace(__func__, obj, method); FAILED(hr)) return hr;
    if (!context) return E_POINTER;
    *context = nullptr;
    if (gives_nothing()) return S_OK;
    *context = MethodContext::make(shared_session(), std::u16string(Bstr::view_of(method)), environment_, runs_)
                   .detach();
    return S_OK;
}

}  // namespace qx::kernel
