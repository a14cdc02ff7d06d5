// What every item procedure works with: the host's Kernel and ComponentModel
// for the duration of one entry operation.
#pragma once

#include <string_view>

#include "host/classes.h"
#include "platform/bstr.h"
#include "platform/com_ptr.h"

namespace qx {

using host::ItemKind;

struct Context {
    IKernel* kernel;
    IComponentModel* model;
};

// A new host object of the class behind interface I.
template <class I>
ComPtr<I> create() {
    ComPtr<I> object;
    check(CoCreateInstance(host::HostClass<I>::clsid, nullptr, CLSCTX_INPROC_SERVER, iid_of<I>(),
                           reinterpret_cast<void**>(object.put())));
    return object;
}

// Passes a text to one of `object`'s text operations, such as put_Label.
template <class Object>
void set_text(Object* object, HRESULT (STDMETHODCALLTYPE Object::*operation)(BSTR), std::u16string_view text) {
    Bstr value(text);
    check((object->*operation)(value.get()));
}

// Installs a new, empty host list on `owner` through `install` and gives back
// the list `owner` then holds (read through `get`), to which items are added.
template <class Owner, class List>
ComPtr<List> install_new_list(Owner* owner, HRESULT (STDMETHODCALLTYPE Owner::*install)(List*),
                              HRESULT (STDMETHODCALLTYPE Owner::*get)(List**)) {
    check((owner->*install)(create<List>().get()));
    ComPtr<List> installed;
    check((owner->*get)(installed.put()), installed);
    return installed;
}

// A new ItemRef naming one item.
ComPtr<IItemRef> make_ref(std::u16string_view name, ItemKind kind);

// Adds one message to the ComponentModel's Diagnostics sink.
void report(const Context& context, std::u16string_view message);

}  // namespace qx
