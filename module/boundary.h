// The edge of every entry operation: failures raised inside travel back to the
// host as the HRESULT they carry, and nothing C++-specific crosses the edge.
// The host's class factories the operation fetches are released at its end.
#pragma once

#include <new>

#include "common/context.h"
#include "platform/com_ptr.h"

namespace qx::module {

template <class Body>
HRESULT boundary(Body&& body) noexcept {
    OperationFactories factories;
    try {
        body();
        return S_OK;
    } catch (const ComError& error) {
        return error.code;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

// Every pointer argument an entry operation uses must be given: called
// first thing in the boundary, a null one fails the operation with
// E_POINTER before it calls anything on the host.
template <class... T>
void require(T*... pointers) {
    if ((!pointers || ...)) throw ComError{E_POINTER, {}, {}};
}

// An out-parameter is set on every path: cleared (null, false) first thing
// in the boundary, so a failure hands back no stale value.
template <class T>
void clear(T* out) {
    if (out) *out = T{};
}

}  // namespace qx::module
