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

// A new ItemRef naming one item.
ComPtr<IItemRef> make_ref(std::u16string_view name, ItemKind kind);

// Adds one message to the ComponentModel's Diagnostics sink.
void report(const Context& context, std::u16string_view message);

}  // namespace qx
