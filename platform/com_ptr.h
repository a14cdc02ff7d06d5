// Counted references and HRESULT failures, the two tools every piece of code
// that talks to a COM object uses.
#pragma once

#include <string>
#include <utility>

#include "platform/com.h"

namespace qx {

// The interface identifier of an interface type: its own `iid` member, or the
// system identifier for the interfaces the platform declares.
template <class I>
inline const IID& iid_of() { return I::iid; }
template <>
inline const IID& iid_of<IUnknown>() { return IID_IUnknown; }
template <>
inline const IID& iid_of<IClassFactory>() { return IID_IClassFactory; }
template <>
inline const IID& iid_of<IPicture>() { return IID_IPicture; }

// A failure of a COM call, carried as an exception inside one entry operation.
struct ComError {
    HRESULT code;
    std::u16string source;
    std::u16string description;
};

inline void check(HRESULT hr) {
    if (FAILED(hr)) throw ComError{hr, {}, {}};
}

// Owns one counted reference; releases it when it goes out of scope.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes over a reference the caller already owns.
    static ComPtr adopt(T* raw) {
        ComPtr p;
        p.ptr_ = raw;
        return p;
    }
    // Adds a reference of its own.
    static ComPtr share(T* raw) {
        if (raw) raw->AddRef();
        return adopt(raw);
    }
    ComPtr(const ComPtr& other) : ptr_(other.ptr_) {
        if (ptr_) ptr_->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(ptr_, other.ptr_);
        return *this;
    }
    ~ComPtr() { reset(); }

    void reset() {
        if (T* old = std::exchange(ptr_, nullptr)) old->Release();
    }
    T* get() const { return ptr_; }
    // A call through no object, such as one a host's getter gave as null,
    // fails with E_POINTER instead of crashing.
    T* operator->() const {
        if (!ptr_) throw ComError{E_POINTER, {}, {}};
        return ptr_;
    }
    explicit operator bool() const { return ptr_ != nullptr; }
    // For out parameters: releases what it held and hands out the slot.
    T** put() {
        reset();
        return &ptr_;
    }
    T* detach() { return std::exchange(ptr_, nullptr); }

    // QueryInterface; an object that lacks the interface is a failure.
    template <class U>
    ComPtr<U> as() const {
        ComPtr<U> result;
        check(operator->()->QueryInterface(iid_of<U>(), reinterpret_cast<void**>(result.put())));
        return result;
    }

private:
    T* ptr_ = nullptr;
};

// A call of a getter whose object the caller goes on to use, such as
// `check(item->get_Type(type.put()), type)`: a failure fails the operation,
// and so does a success that gives no object (E_POINTER), before anything
// is done with it.
template <class T>
void check(HRESULT hr, const ComPtr<T>& given) {
    check(hr);
    if (!given) throw ComError{E_POINTER, {}, {}};
}

}  // namespace qx
