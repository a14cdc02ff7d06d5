// What every item procedure works with: the host's Kernel and ComponentModel
// for the duration of one entry operation.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "host/classes.h"
#include "platform/bstr.h"
#include "platform/com_ptr.h"

namespace qx {

using host::ItemKind;

struct Context {
    IKernel* kernel;
    IComponentModel* model;
};

// The host's class factories that one entry operation uses, each fetched
// (CoGetClassObject) when the operation first creates an object of its class
// and released when the operation ends: every further object of that class
// costs one CreateInstance, and no reference outlives the operation. The
// newest scope of this thread is the one in force.
class OperationFactories {
public:
    OperationFactories() noexcept : enclosing_(std::exchange(current_, this)) {}
    ~OperationFactories();
    OperationFactories(const OperationFactories&) = delete;
    OperationFactories& operator=(const OperationFactories&) = delete;

    // A new object of the host class in `slot` (host::HostClass), whose
    // identifier is `clsid`, through the factories of the operation under way
    // on this thread; outside any, through CoCreateInstance. A failure to
    // find the factory or to create the object gives its HRESULT.
    static HRESULT create(std::size_t slot, REFCLSID clsid, REFIID riid, void** object);

private:
    HRESULT create_here(std::size_t slot, REFCLSID clsid, REFIID riid, void** object);

    // The factories fetched so far by slot, each with a reference; only the
    // slots whose bit is set in `fetched_` hold one.
    std::array<IClassFactory*, host::kHostClasses> factories_;
    std::uint32_t fetched_ = 0;
    static_assert(host::kHostClasses <= 32);
    OperationFactories* enclosing_;
    static constinit thread_local OperationFactories* current_;
};

// A new host object of the class behind interface I.
template <class I>
ComPtr<I> create() {
    using Class = host::HostClass<I>;
    static_assert(Class::slot < host::kHostClasses);
    ComPtr<I> object;
    check(OperationFactories::create(Class::slot, Class::clsid, iid_of<I>(), reinterpret_cast<void**>(object.put())));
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
