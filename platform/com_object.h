// The one implementation of IUnknown in this system: reference counting and
// QueryInterface for the module's objects, the platform runtime's and the
// reference host's alike.
//
//     class Picture final : public qx::ComObject<qx::AtomicCount, IPicture, IIconPixels> { ... };
//
// The object starts with one reference, for whoever made it; the last
// Release deletes it.
#pragma once

#include <atomic>
#include <new>
#include <tuple>
#include <utility>

#include "platform/com_ptr.h"

namespace qx {

// The count of an object that hosts may call from any thread.
class AtomicCount {
public:
    ULONG increment() { return ++count_; }
    ULONG decrement() { return --count_; }
    ULONG value() const { return count_; }

private:
    std::atomic<ULONG> count_{1};
};

// The count of an object that lives on one thread.
class PlainCount {
public:
    ULONG increment() { return ++count_; }
    ULONG decrement() { return --count_; }
    ULONG value() const { return count_; }

private:
    ULONG count_ = 1;
};

// Whether an object that implements `I` answers `riid`: I's own identifier,
// or that of an interface I derives from and names as its `Base`.
template <class I>
bool answers(REFIID riid) {
    if (riid == iid_of<I>()) return true;
    if constexpr (requires { typename I::Base; }) return answers<typename I::Base>(riid);
    else return false;
}

// An object implementing `Interfaces`, the first of which stands for its
// IUnknown; `Count` keeps its reference count (AtomicCount or PlainCount, or
// a policy of the same shape that also notes the object's life).
template <class Count, class... Interfaces>
class ComObject : public Interfaces... {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    virtual ~ComObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (riid == IID_IUnknown) *object = static_cast<First*>(this);
        else ((answers<Interfaces>(riid) && (*object = static_cast<Interfaces*>(this))) || ...);
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return count_.increment(); }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = count_.decrement();
        if (left == 0) delete this;
        return left;
    }

protected:
    ULONG references() const { return count_.value(); }

private:
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;
    Count count_;
};

// A new object of class T made from `args`, handed out as the interface
// `riid` names, with the one reference the caller then owns.
template <class T, class... Args>
HRESULT make_object(REFIID riid, void** result, Args&&... args) {
    if (!result) return E_POINTER;
    *result = nullptr;
    auto* object = new (std::nothrow) T(std::forward<Args>(args)...);
    if (!object) return E_OUTOFMEMORY;
    HRESULT hr = object->QueryInterface(riid, result);
    object->Release();
    return hr;
}

}  // namespace qx
