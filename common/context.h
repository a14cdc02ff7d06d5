// What every item procedure works with: the host's Kernel and ComponentModel
// for the duration of one entry operation.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "common/image.h"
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

// A text written in code, laid out at compile time as a BSTR is: its length
// in bytes as a 32-bit count in the two units before it, and a 0 after it.
template <std::size_t N>
struct CodeText {
    consteval CodeText(const char16_t (&text)[N]) {
        const auto count = bstr_count(N - 1);
        std::copy_n(count.begin(), 2, units.begin());
        std::copy_n(text, N, units.begin() + 2);
    }
    const char16_t* chars() const { return units.data() + 2; }
    alignas(4) std::array<char16_t, N + 2> units{};  // the count, the characters and the 0
};

// A text passed to the host as an [in] BSTR, which the host only reads while
// the call lasts: a pooled text of a frozen table is passed where it stands
// (the pool keeps it as a BSTR), an empty one as a constant empty BSTR, and
// any other is copied into a new BSTR.
class InText {
public:
    InText(Text text) : passed_(text.pooled()) {
        if (passed_) return;
        if (text.empty()) passed_ = kEmpty.chars();
        else owned_ = Bstr(text.view());
    }
    InText(std::u16string_view text) : InText(Text(text)) {}
    InText(const char16_t* text) : InText(Text(text)) {}
    template <std::size_t N>
    InText(const CodeText<N>& text) : passed_(text.chars()) {}

    BSTR get() const { return passed_ ? const_cast<BSTR>(reinterpret_cast<const OLECHAR*>(passed_)) : owned_.get(); }

private:
    static constexpr CodeText kEmpty{u""};
    const char16_t* passed_;
    Bstr owned_;
};

// Passes a text to one of `object`'s text operations, such as put_Label.
template <class Object>
void set_text(Object* object, HRESULT (STDMETHODCALLTYPE Object::*operation)(BSTR), InText text) {
    check((object->*operation)(text.get()));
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
ComPtr<IItemRef> make_ref(InText name, ItemKind kind);

// Adds one message to the ComponentModel's Diagnostics sink.
void report(const Context& context, std::u16string_view message);

}  // namespace qx
