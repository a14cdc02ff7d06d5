// Conventions of the host interfaces: each is an IUnknown-derived abstract
// class with the COM calling convention, its operations in the order the host
// library declares them, and its interface identifier as the member `iid`.
#pragma once

#include "platform/com.h"
#include "platform/guid.h"

#define QX_METHOD(name) virtual HRESULT STDMETHODCALLTYPE name
#define QX_IID(text) static constexpr IID iid = qx::make_guid(text)

namespace qx::host {

// Kind codes of ItemRef.Kind.
enum class ItemKind : LONG {
    Variable = 0,
    Command = 1,
    Menu = 2,
    EditDisplay = 3,
    Method = 4,
    RefreshRelation = 5,
    UnitRelation = 6,
    Array = 8,
    Collection = 9,
};

}  // namespace qx::host
