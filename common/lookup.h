// Finding a registered item by name the way the host hands it out: the
// Kernel's GetVariable, GetArray or GetCollection with an ItemRef of the name,
// the item's AsItem view, then the view's AsVariable, AsArray or AsCollection.
#pragma once

#include "common/context.h"

namespace qx {

// What the Kernel and an item view offer for one kind of item.
template <class Item>
struct Lookup;

template <>
struct Lookup<IVariableItem> {
    static constexpr ItemKind kind = ItemKind::Variable;
    static constexpr auto get = &IKernel::GetVariable;
    static constexpr auto as = &IDDItem::AsVariable;
};

template <>
struct Lookup<IArrayItem> {
    static constexpr ItemKind kind = ItemKind::Array;
    static constexpr auto get = &IKernel::GetArray;
    static constexpr auto as = &IDDItem::AsArray;
};

template <>
struct Lookup<ICollectionItem> {
    static constexpr ItemKind kind = ItemKind::Collection;
    static constexpr auto get = &IKernel::GetCollection;
    static constexpr auto as = &IDDItem::AsCollection;
};

// The item view of the registered item `name` of Item's kind.
template <class Item>
ComPtr<IDDItem> registered_view(const Context& context, Text name) {
    auto ref = make_ref(name, Lookup<Item>::kind);
    ComPtr<Item> found;
    check((context.kernel->*Lookup<Item>::get)(ref.get(), found.put()), found);
    ComPtr<IDDItem> view;
    check(found->get_AsItem(view.put()), view);
    return view;
}

// What an item view gives as an item of Item's kind.
template <class Item>
ComPtr<Item> view_as(IDDItem* view) {
    ComPtr<Item> item;
    check((view->*Lookup<Item>::as)(item.put()), item);
    return item;
}

// The registered item `name` as its view gives it: both steps at once.
template <class Item>
ComPtr<Item> registered_item(const Context& context, Text name) {
    return view_as<Item>(registered_view<Item>(context, name).get());
}

}  // namespace qx
