// The foundation of every host object: COM identity, enrolment in the host's
// registry (for the reference audit), the trace of the calls the module makes,
// and the helpers that store what the module sets.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/classes.h"
#include "kernel/snapshots.h"
#include "kernel/values.h"
#include "platform/block_cache.h"
#include "platform/bstr.h"
#include "platform/com_object.h"
#include "platform/keyed_collection.h"

namespace qx::kernel {

template <class T>
using Ptr = ComPtr<T>;

class HostObject;
class Session;
// The Host and every host object share their Session, so that an object the
// module keeps past its Host still finds it.
using SessionRef = std::shared_ptr<Session>;
class ItemRef;

// What the host objects of one Host share: the registry of live objects, the
// trace, the diagnostics written so far and the variable values.
class Session {
public:
    // Live objects form a list through the objects themselves, oldest first,
    // so that making and destroying one costs no allocation and no search.
    void enrol(HostObject& object);
    void withdraw(HostObject& object);
    // Live objects in the order they were made.
    std::vector<const HostObject*> live_objects() const;

    // What one computation of a registered item reads: the variables whose
    // values it reads and the host objects the Kernel hands it.
    struct Reads {
        std::vector<std::u16string_view> values;
        std::vector<const HostObject*> objects;
    };
    // Notes reads into `reads` while it lives.
    class Recording {
    public:
        Recording(Session& session, Reads& reads) : session_(session), previous_(std::exchange(session.reads_, &reads)) {}
        ~Recording() { session_.reads_ = previous_; }
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        Session& session_;
        Reads* previous_;
    };
    // `variable` names a registered variable and outlives the session's reads.
    void read_value(std::u16string_view variable) {
        before_reading(variable);
        if (reads_) reads_->values.push_back(variable);
    }
    // Told before the module reads a registered variable's value, in a
    // computation or a method run, so that the host can fetch it first; not
    // for a value a method run assigned and did not save.
    using ValueSource = std::function<void(std::u16string_view variable)>;
    void read_values_from(ValueSource source) { value_source_ = std::move(source); }
    void before_reading(std::u16string_view variable) {
        if (value_source_ && !values.assigned(variable)) value_source_(variable);
    }
    // Told before the module is handed a registered item (a variable: before
    // the module reads its attributes) or the host reads one, so that the
    // item is current by then; what it returns is what the getter answers.
    using Keeper = std::function<HRESULT(const HostObject&)>;
    void keep_items_current(Keeper keeper) { keeper_ = std::move(keeper); }
    // The module reaches a registered item: noted among the reads being
    // recorded, then brought current.
    [[nodiscard]] HRESULT reach(const HostObject& object) {
        if (reads_) reads_->objects.push_back(&object);
        return keeper_ ? keeper_(object) : S_OK;
    }

    bool tracing() const { return tracing_ && paused_ == 0; }
    void start_trace();
    // Ends the trace and the failure injected into it.
    std::vector<std::string> stop_trace();

    // Makes the `call`-th call of the current trace (counting from 1) fail
    // with `code`; with S_OK, a getter succeeds and gives nothing (a null
    // object or text) instead.
    void inject(std::size_t call, HRESULT code) { injection_ = {call, code}; }
    // Counts one call the module makes on a host object, appending `line`
    // to the trace: the failure injected into it, S_OK for none.
    HRESULT record(std::string line);
    // A call the trace leaves out; nothing is injected into it.
    void record_untraced() { gives_nothing_ = false; }
    // The call being made is a getter's that is to give nothing.
    bool gives_nothing() const { return gives_nothing_; }

    // Keeps the host's own requests to the module (keeping the registered
    // items current) out of the trace.
    class TracePause {
    public:
        explicit TracePause(Session& session) : session_(session) { ++session_.paused_; }
        ~TracePause() { --session_.paused_; }
        TracePause(const TracePause&) = delete;
        TracePause& operator=(const TracePause&) = delete;

    private:
        Session& session_;
    };

    // The session that receives the objects the module creates while a Host
    // calls into it on this thread, whichever Host registered its classes last.
    // The objects share the Host's own handle of it, which outlives the
    // activation; null when no Host calls into the module on this thread.
    static const SessionRef* active();
    class Activation {
    public:
        explicit Activation(const SessionRef& session);
        ~Activation();
        Activation(const Activation&) = delete;
        Activation& operator=(const Activation&) = delete;

    private:
        const SessionRef* previous_;
    };

    std::vector<std::string> diagnostics;
    ValueStore values;  // of the registered variables

private:
    HostObject* oldest_ = nullptr;
    HostObject* newest_ = nullptr;
    Reads* reads_ = nullptr;
    Keeper keeper_;
    ValueSource value_source_;
    bool tracing_ = false;
    int paused_ = 0;
    std::vector<std::string> trace_;
    struct Injection {
        std::size_t call = 0;  // none
        HRESULT code = S_OK;
    } injection_;
    bool gives_nothing_ = false;
};

// Hands a new copy of `text` to the module through `out`; E_OUTOFMEMORY
// when it cannot be allocated.
HRESULT copy_text(std::u16string_view text, BSTR* out);

// A VARIANT_BOOL argument, which the trace prints as true or false.
struct Flag {
    VARIANT_BOOL value;
};

// Trace forms of the arguments the module passes.
template <std::integral T>
std::string trace_arg(T value) {
    return std::to_string(+value);
}
std::string trace_arg(Flag flag);
std::string trace_arg(double value);
std::string trace_arg(BSTR text);
std::string trace_arg(const VARIANT& value);
std::string trace_arg(const LONG* value);
std::string trace_arg(IUnknown* object);
std::string trace_arg(IKeyedCollection* collection);

// The host's own view of each of its objects. QueryInterface with this
// interface's identifier yields it; only this host asks for it, any other
// object answers E_NOINTERFACE.
class HostObject : public IUnknown {
public:
    static constexpr IID iid = qx::make_guid("5f0e8a61-7c2d-4b9e-a1f3-3d6c0b2e9a47");

    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;
    virtual ~HostObject() { session_->withdraw(*this); }

    virtual ULONG reference_count() const = 0;
    virtual std::string_view class_name() const = 0;
    // How the trace prints this object as an argument.
    virtual std::string trace_text() const { return std::string(class_name()); }
    // How the audit names this object.
    virtual std::string describe() const { return trace_text(); }
    // Calls `visit` once for every counted reference this object holds to
    // another host object.
    using Visitor = std::function<void(const HostObject&)>;
    virtual void for_each_child(const Visitor&) const {}
    // The item reference and kind of a DD item object; none for other objects.
    virtual ItemRef* item_ref() const { return nullptr; }
    virtual std::optional<host::ItemKind> item_kind() const { return std::nullopt; }

    Session& session() const { return *session_; }
    const SessionRef& shared_session() const { return session_; }

protected:
    HostObject() = default;
    // Enrols the object in `session`, before anything else happens to it.
    void join(SessionRef session) {
        session_ = std::move(session);
        session_->enrol(*this);
    }

    // Begins every operation the module calls: appends "Class.operation(args)"
    // to the trace while it runs, and gives the failure injected into this
    // call (S_OK for none), which the operation returns at once.
    template <class... Args>
    [[nodiscard]] HRESULT trace(const char* operation, const Args&... args) const {
        if (!session_->tracing()) {
            session_->record_untraced();
            return S_OK;
        }
        return traced(operation, args...);
    }
    // A getter, after trace, that is to succeed and give nothing.
    bool gives_nothing() const { return session_->gives_nothing(); }

    SessionRef session_;

private:
    friend class Session;
    // The call appended to the trace under way.
    template <class... Args>
    HRESULT traced(const char* operation, const Args&... args) const {
        std::string line(class_name());
        line.append(".").append(operation).append("(");
        [[maybe_unused]] bool first = true;
        ((line.append(first ? "" : ",").append(trace_arg(args)), first = false), ...);
        return session_->record(line.append(")"));
    }

    HostObject* older_ = nullptr;  // neighbours in the session's list of live objects
    HostObject* newer_ = nullptr;
};

// `object` as class T; null when it is of another class. A final class is
// told by its exact type, without a walk of the hierarchy.
template <class T>
T* of_class(HostObject& object) {
    if constexpr (std::is_final_v<T>)
        return typeid(object) == typeid(T) ? static_cast<T*>(&object) : nullptr;
    else
        return dynamic_cast<T*>(&object);
}

// The host object behind `object`, of class T; null for null, for a foreign
// object and for an object of another class. The caller's reference keeps it.
template <class T = HostObject>
T* host_object(IUnknown* object) {
    if (!object) return nullptr;
    Ptr<HostObject> found;
    if (FAILED(object->QueryInterface(HostObject::iid, reinterpret_cast<void**>(found.put())))) return nullptr;
    return of_class<T>(*found.get());
}

// The host object of class T behind `object` if it belongs to `session`.
template <class T>
T* host_cast(const Session& session, IUnknown* object) {
    T* found = host_object<T>(object);
    return found && &found->session() == &session ? found : nullptr;
}

// Counted references held by an object, for HostObject::for_each_child.
template <class T>
void visit(const HostObject::Visitor& visitor, const Ptr<T>& object) {
    if (object) visitor(*object.get());
}
template <class T>
void visit(const HostObject::Visitor& visitor, const std::optional<Ptr<T>>& object) {
    if (object) visit(visitor, *object);
}
template <class K, class T>
void visit(const HostObject::Visitor& visitor, const std::pair<K, Ptr<T>>& entry) {
    visit(visitor, entry.second);
}
template <class T>
void visit(const HostObject::Visitor& visitor, const std::vector<T>& objects) {
    for (const auto& object : objects) visit(visitor, object);
}
template <class T, std::size_t N>
void visit(const HostObject::Visitor& visitor, const std::array<T, N>& objects) {
    for (const auto& object : objects) visit(visitor, object);
}
template <class... Fields>
void visit_all(const HostObject::Visitor& visitor, const Fields&... fields) {
    (visit(visitor, fields), ...);
}

// Room a list of a host object makes for its first elements at once: the
// module's lists hold a few elements each, which then cost one allocation.
inline constexpr std::size_t kFirstRoom = 8;

using ObjectBlocks = BlockCache<HostObject, 512, 256>;

// A host object implementing `Primary` (and `Others`), with the helpers its
// operations use to trace and store what the module passes. Host objects
// live on the thread of their Host, so the count is plain.
template <class Derived, class Primary, class... Others>
class HostObjectOf : public qx::ComObject<PlainCount, Primary, Others..., HostObject> {
public:
    using Interface = Primary;

    // A new object with one reference, for the caller.
    template <class... Args>
    static Ptr<Derived> make(SessionRef session, Args&&... args) {
        return Ptr<Derived>::adopt(new Derived(std::move(session), std::forward<Args>(args)...));
    }

    ULONG reference_count() const override { return this->references(); }
    std::string_view class_name() const override { return Derived::kName; }

    // The module asks for thousands of host objects in every pass over the
    // items, and most live for one computation: their blocks are kept for
    // the next objects of their size.
    static void* operator new(std::size_t bytes) {
        if (void* block = ObjectBlocks::take(bytes)) return block;
        throw std::bad_alloc();
    }
    static void operator delete(void* block, std::size_t bytes) { ObjectBlocks::give_back(block, bytes); }

protected:
    explicit HostObjectOf(SessionRef session) { this->join(std::move(session)); }

    HRESULT store(const char* operation, HostText& field, BSTR text) {
        if (HRESULT hr = this->trace(operation, text); FAILED(hr)) return hr;
        field.emplace(Bstr::view_of(text));
        return S_OK;
    }
    HRESULT store(const char* operation, std::optional<bool>& field, VARIANT_BOOL on) {
        if (HRESULT hr = this->trace(operation, Flag{on}); FAILED(hr)) return hr;
        field = on != VARIANT_FALSE;
        return S_OK;
    }
    template <class T>
    requires std::integral<T> || std::floating_point<T> HRESULT store(const char* operation, std::optional<T>& field,
                                                                      T value) {
        if (HRESULT hr = this->trace(operation, value); FAILED(hr)) return hr;
        field = value;
        return S_OK;
    }
    // A reference the module may also set to nothing.
    template <class T>
    HRESULT store(const char* operation, std::optional<Ptr<T>>& field, typename T::Interface* object) {
        if (HRESULT hr = this->trace(operation, object); FAILED(hr)) return hr;
        if (!object) {
            field = Ptr<T>();
            return S_OK;
        }
        T* found = host_cast<T>(this->session(), object);
        if (!found) return E_INVALIDARG;
        field = Ptr<T>::share(found);
        return S_OK;
    }
    // A reference that always names an object, such as a list.
    template <class T>
    HRESULT store(const char* operation, Ptr<T>& field, typename T::Interface* object) {
        if (HRESULT hr = this->trace(operation, object); FAILED(hr)) return hr;
        if (!object) return E_POINTER;
        T* found = host_cast<T>(this->session(), object);
        if (!found) return E_INVALIDARG;
        field = Ptr<T>::share(found);
        return S_OK;
    }

    // Hands out a counted reference (or null) through an out parameter.
    template <class T, class I>
    HRESULT give(const char* operation, T* object, I** out) {
        if (HRESULT hr = this->trace(operation); FAILED(hr)) return hr;
        if (!out) return E_POINTER;
        *out = this->gives_nothing() ? nullptr : object;
        if (*out) object->AddRef();
        return S_OK;
    }
    template <class T, class I>
    HRESULT give(const char* operation, const Ptr<T>& object, I** out) {
        return give(operation, object.get(), out);
    }
    template <class T, class I>
    HRESULT give(const char* operation, const std::optional<Ptr<T>>& object, I** out) {
        return give(operation, object ? object->get() : nullptr, out);
    }
    template <class T>
    requires std::integral<T> || std::floating_point<T> HRESULT give(const char* operation, T value, T* out) {
        if (HRESULT hr = this->trace(operation); FAILED(hr)) return hr;
        if (!out) return E_POINTER;
        *out = value;
        return S_OK;
    }
    HRESULT give(const char* operation, std::u16string_view text, BSTR* out) {
        if (HRESULT hr = this->trace(operation); FAILED(hr)) return hr;
        if (out && this->gives_nothing()) {
            *out = nullptr;
            return S_OK;
        }
        return copy_text(text, out);
    }
};

// The number an automation value holds, if it holds one.
std::optional<double> number_of(const VARIANT& value);

}  // namespace qx::kernel
