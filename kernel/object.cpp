#include "kernel/object.h"

#include <cstdio>
#include <new>

namespace qx::kernel {

namespace {
constinit thread_local const SessionRef* active_session = nullptr;
}  // namespace

// A null neighbour marks an end of the list, so the first object enrolled becomes both oldest_ and
// newest_.
void Session::enrol(HostObject& object) {
    object.older_ = newest_;
    (newest_ ? newest_->newer_ : oldest_) = &object;
    newest_ = &object;
}

void Session::withdraw(HostObject& object) {
    (object.older_ ? object.older_->newer_ : oldest_) = object.newer_;
    (object.newer_ ? object.newer_->older_ : newest_) = object.older_;
    object.older_ = object.newer_ = nullptr;
}

std::vector<const HostObject*> Session::live_objects() const {
    std::vector<const HostObject*> objects;
    for (const HostObject* object = oldest_; object; object = object->newer_) objects.push_back(object);
    return objects;
}

void Session::start_trace() {
    trace_.clear();
    tracing_ = true;
}

HRESULT Session::record(std::string line) {
    trace_.push_back(std::move(line));
    // The size after the append is the call's number from 1. After inject(3, E_FAIL) the third
    // line returns E_FAIL; the default call 0 never matches.
    bool injected = trace_.size() == injection_.call;
    gives_nothing_ = injected && injection_.code == S_OK;
    return injected ? injection_.code : S_OK;
}

std::vector<std::string> Session::stop_trace() {
    tracing_ = false;
    injection_ = {};
    gives_nothing_ = false;
    return std::exchange(trace_, {});
}

const SessionRef* Session::active() { return active_session; }

// Keeping the previous handle lets activations nest; they must end in reverse order.
Session::Activation::Activation(const SessionRef& session)
    : previous_(std::exchange(active_session, &session)) {}

Session::Activation::~Activation() { active_session = previous_; }

HRESULT copy_text(std::u16string_view text, BSTR* out) {
    if (!out) return E_POINTER;
    try {
        *out = Bstr(text).detach();
        // The allocation failure becomes an HRESULT here, as a C++ exception must not cross a COM
        // call.
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

std::string trace_arg(Flag flag) { return flag.value != VARIANT_FALSE ? "true" : "false"; }

std::string trace_arg(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string trace_arg(BSTR text) {
    std::string quoted("\"");
    return quoted.append(utf8(Bstr::view_of(text))).append("\"");
}

std::string trace_arg(const VARIANT& value) {
    switch (value.vt) {
        case VT_EMPTY:
            return "empty";
        case VT_BSTR:
            return trace_arg(value.bstrVal);
        case VT_BOOL:
            return trace_arg(Flag{value.boolVal});
        case VT_UNKNOWN:
        case VT_DISPATCH:
            return trace_arg(value.punkVal);
        default:
            // Numbers in a VARIANT print through %g with six significant digits: a VT_I4 of
            // 1234567 gives 1.23457e+06, while a plain LONG argument gives 1234567.
            if (auto number = number_of(value)) return trace_arg(*number);
            return "variant(" + std::to_string(value.vt) + ")";
    }
}

std::string trace_arg(const LONG* value) { return value ? trace_arg(*value) : "null"; }

std::string trace_arg(IUnknown* object) {
    if (!object) return "null";
    const HostObject* found = host_object(object);
    return found ? found->trace_text() : "foreign";
}

// The entries in order: an object as the trace prints it, an integer passed
// by reference as "&" and its value.
std::string trace_arg(IKeyedCollection* collection) {
    if (!collection) return "null";
    std::string text = "KeyedCollection[";
    LONG count = 0;
    // A collection that cannot tell its count prints as empty, so tracing does not fail the call.
    if (FAILED(collection->get_Count(&count))) count = 0;
    for (LONG position = 1; position <= count; ++position) {
        VARIANT index, entry;
        VariantInit(&index);
        VariantInit(&entry);
        index.vt = VT_I4;
        index.lVal = position;
        if (position > 1) text += ",";
        if (FAILED(collection->Item(index, &entry))) text += "?";
        else if (entry.vt == (VT_I4 | VT_BYREF)) text.append("&").append(trace_arg(*entry.plVal));
        else text += trace_arg(entry);
        // Frees what Item put into the entry before the next round starts with fresh variants.
        VariantClear(&entry);
    }
    text += "]";
    return text;
}

std::optional<double> number_of(const VARIANT& value) {
    switch (value.vt) {
        case VT_UI1:
            return value.bVal;
        case VT_I2:
            return value.iVal;
        case VT_I4:
            return value.lVal;
        case VT_R4:
            return value.fltVal;
        case VT_R8:
            return value.dblVal;
        // Other types, even numeric ones such as VT_UI4, hold no number here; the trace shows that
        // one as variant(19).
        default:
            return std::nullopt;
    }
}

}  // namespace qx::kernel
