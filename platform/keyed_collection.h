// The keyed automation collection: items in insertion order, optionally keyed
// by text (keys compare without regard to case). Positions count from 1.
#pragma once

#include "platform/com.h"
#include "platform/guid.h"

struct IKeyedCollection : IUnknown {
    static constexpr IID iid = qx::make_guid("f75850fa-c82a-4fc4-8170-f4073aaf7450");
    // `index` is a position (number) or a key (text).
    virtual HRESULT STDMETHODCALLTYPE Item(VARIANT index, VARIANT* item) = 0;
    // `key` is a text or empty for an unkeyed item.
    virtual HRESULT STDMETHODCALLTYPE Add(VARIANT item, VARIANT key) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
};

namespace qx {

// Called when a collection is made and when it is destroyed, so that the code
// that hands collections out can count them among its live objects.
struct LifetimeHooks {
    void (*created)() = nullptr;
    void (*destroyed)() = nullptr;
};

// A new, empty collection with one reference for the caller.
HRESULT create_keyed_collection(IKeyedCollection** collection, LifetimeHooks hooks = {});

}  // namespace qx
