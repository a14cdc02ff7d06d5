#include "kernel/host.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unordered_map>

#include "kernel/capture.h"
#include "kernel/factories.h"
#include "kernel/method_context.h"
#include "kernel/model.h"
#include "kernel/module_library.h"
#include "module/identity.h"
#include "platform/library.h"
#include "platform/path.h"

namespace qx::kernel {

namespace {

template <class I>
using ComputeOp = HRESULT (STDMETHODCALLTYPE IDDDataModel::*)(IKernel*, IComponentModel*, BSTR*, I**, I**);
template <class I>
using ValidityOp = HRESULT (STDMETHODCALLTYPE IDDDataModel::*)(IKernel*, IComponentModel*, BSTR*, I**, VARIANT_BOOL*);
using InitOp = HRESULT (STDMETHODCALLTYPE IDDDataModel::*)(IComponentModel*, IItemRefList*, IItemRefList*);

void require(HRESULT hr, std::string_view operation, std::u16string_view name = {}) {
    if (SUCCEEDED(hr)) return;
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    std::string call(operation);
    if (!name.empty()) call += "(\"" + utf8(name) + "\")";
    throw ModuleError(call + " failed: " + code, hr);
}

// The module's in-out `Obj`: the caller owns the reference the slot holds
// before and after the call, whatever the module put there.
template <class I>
class InOut {
public:
    explicit InOut(I* object) : slot_(object) { slot_->AddRef(); }
    ~InOut() { slot_->Release(); }
    InOut(const InOut&) = delete;
    InOut& operator=(const InOut&) = delete;
    I** slot() { return &slot_; }
    I* get() const { return slot_; }

private:
    I* slot_;
};

template <class T>
void sort_unique(std::vector<T>& list) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

RefValue ref_or_blank(const ItemRef& ref) { return {utf8(ref.data().name.value_or(u"")), ref.data().kind.value_or(0)}; }

std::vector<RefValue> contents(const ItemRefList& list) {
    std::vector<RefValue> result;
    for (const auto& ref : list.items()) result.push_back(ref_or_blank(*ref.get()));
    return result;
}

}  // namespace

struct Host::Impl {
    // The module's layouts of the registered commands, for the device links
    // of method runs; there are none once the Host is gone.
    class Layouts final : public CommandLayouts {
    public:
        explicit Layouts(Impl& impl) : impl_(&impl) {}
        std::optional<CommandSnapshot> layout(int number) override {
            return impl_ ? impl_->layout(number) : std::nullopt;
        }
        void detach() { impl_ = nullptr; }

    private:
        Impl* impl_;
    };

    explicit Impl(const std::string& module_file)
        : library(module_file), session(std::make_shared<Session>()), classes(session) {
        auto items = ItemCollection::make(session);
        component_model = ComponentModel::make(session, items, Diagnostics::make(session));
        kernel = Kernel::make(session, items);
        commands = ItemRefList::make(session);
        relations = ItemRefList::make(session);
        component_model->environment() = {std::make_shared<ScriptedUserInterface>(), nullptr, layouts, nullptr};
        try {
            information = library.create<IKernelInformation>(module::CLSID_KernelInformation);
            model = library.create<IDDDataModel>(module::CLSID_DDDataModel);
        } catch (const ComError& error) {
            require(error.code, "creating the module's objects");
        }
    }

    // Objects the module kept beyond the Host's life find no Host any more.
    ~Impl() {
        information.reset();
        model.reset();
        layouts->detach();
    }

    // Runs one request to the module with this host receiving the objects
    // the module creates.
    template <class F>
    HRESULT call(F&& request) {
        Session::Activation activation(*session);
        return request();
    }

    // A new item object as registration made it: with its Ref, nothing else.
    template <class T>
    Ptr<T> fresh(std::u16string_view name) const {
        auto object = T::make(session);
        object->set_ref(ItemRef::named(session, name, T::kKind));
        return object;
    }

    // One request about the item `name` with `object` as its Obj; gives the
    // object the module left in Obj (the one its procedure gave back).
    template <class T, class Request>
    Ptr<T> ask(const char* operation, std::u16string_view name, T& object, Request&& request) {
        Bstr text(name);
        BSTR passed = text.get();
        InOut<typename T::Interface> obj(&object);
        require(call([&] { return request(&passed, obj.slot()); }), operation, name);
        T* given = host_cast<T>(*session, obj.get());
        if (!given) throw ModuleError(std::string(operation) + " gave back no " + std::string(T::kName), E_UNEXPECTED);
        return Ptr<T>::share(given);
    }

    // A request of the form Compute...(Kernel, ComponentModel, Name, Obj, result).
    template <class I>
    auto computing(ComputeOp<I> op) {
        return [this, op](BSTR* name, I** obj) {
            ComPtr<I> result;
            return (model.get()->*op)(kernel.get(), component_model.get(), name, obj, result.put());
        };
    }

    // Runs a request on a fresh object for the item `name`, adding the
    // diagnostics the module writes meanwhile to `diagnostics`.
    template <class T, class Request>
    Ptr<T> on_fresh(const char* operation, std::u16string_view name, std::vector<std::string>& diagnostics,
                    Request&& request) {
        bring_current();
        std::size_t mark = session->diagnostics.size();
        auto object = ask<T>(operation, name, *fresh<T>(name).get(), std::forward<Request>(request));
        diagnostics.insert(diagnostics.end(), session->diagnostics.begin() + static_cast<std::ptrdiff_t>(mark),
                           session->diagnostics.end());
        return object;
    }

    // The validity a validity operation reports on a fresh object; none when
    // the module did not set the object's Validity.
    template <class T>
    std::optional<bool> validity(ValidityOp<typename T::Interface> op, const char* operation, std::u16string_view name,
                                 std::vector<std::string>& diagnostics) {
        VARIANT_BOOL valid = VARIANT_FALSE;
        auto object = on_fresh<T>(operation, name, diagnostics, [&](BSTR* item, typename T::Interface** obj) {
            return (model.get()->*op)(kernel.get(), component_model.get(), item, obj, &valid);
        });
        if (!object->data().validity) return std::nullopt;
        return valid != VARIANT_FALSE;
    }

    template <class T, class Snapshot>
    Snapshot snapshot(ComputeOp<typename T::Interface> op, const char* operation, std::string_view name) {
        Snapshot result;
        result.name = std::string(name);
        capture(*on_fresh<T>(operation, utf16(name), result.diagnostics, computing(op)).get(), result);
        return result;
    }

    // Keeps the registered items the module resolves through the Kernel
    // current, outside the trace: the collections, then the arrays
    // (dynamic_variables resolves through transmitter_variables), then the
    // variables (index variables walk the arrays' elements, and some
    // variables copy entries from table variables registered before them),
    // each in registration order. The first time every one is computed.
    // After values changed, an item is computed again only when its last
    // computation read a changed value or an item computed again earlier in
    // this pass, or read an item that was computed again after it in the
    // last pass (so that what it saw of that item is older than the item).
    void bring_current() {
        auto values = session->values.version();
        if (!registered || computed_at == values) return;
        Session::TracePause pause(*session);
        auto changes = session->values.take_changes();
        std::sort(changes.begin(), changes.end());
        // Items registered since the list was made are computed with all others.
        bool first = !computed_at || kept_of_entries != component_model->items().entries().size();
        computed_at.reset();  // until this pass is complete
        if (first) keep_current_all();
        std::vector<bool> recomputed(kept_current.size(), false);
        for (std::size_t at = 0; at < kept_current.size(); ++at) {
            if (!first && !outdated(kept_current[at], changes, recomputed)) continue;
            recompute(kept_current[at]);
            recomputed[at] = true;
        }
        for (std::size_t at = 0; at < kept_current.size(); ++at) {
            const auto& read = kept_current[at].read_items;
            kept_current[at].stale =
                std::any_of(read.begin(), read.end(), [&](std::size_t item) { return item > at && recomputed[item]; });
        }
        computed_at = values;
    }

    // A registered item kept current, and what its last computation read:
    // values by variable name, items by their place in kept_current.
    struct KeptCurrent {
        const HostObject* object;
        std::function<void()> compute;
        std::vector<std::u16string_view> read_values;
        std::vector<std::size_t> read_items;
        bool stale = false;
    };

    void keep_current_all() {
        kept_current.clear();
        keep_current<CollectionItem>(&IDDDataModel::ComputeCollectionAttrs, "ComputeCollectionAttrs");
        keep_current<ArrayItem>(&IDDDataModel::ComputeArrayAttrs, "ComputeArrayAttrs");
        keep_current<VariableItem>(&IDDDataModel::ComputeVarAttrs, "ComputeVarAttrs");
        place_of.clear();
        for (std::size_t at = 0; at < kept_current.size(); ++at) place_of.emplace(kept_current[at].object, at);
        kept_of_entries = component_model->items().entries().size();
    }

    template <class T>
    void keep_current(ComputeOp<typename T::Interface> op, const char* operation) {
        for (const auto& entry : component_model->items().entries()) {
            auto* item = dynamic_cast<T*>(&entry.view->item());
            if (!item) continue;
            kept_current.push_back({item, [this, item, op, operation, name = std::u16string_view(entry.name)] {
                                        if constexpr (std::is_same_v<T, VariableItem>) item->reset_attributes();
                                        ask<T>(operation, name, *item, computing(op));
                                    },
                                    {}, {}});
        }
    }

    // `changes` is sorted.
    static bool outdated(const KeptCurrent& item, const std::vector<std::u16string_view>& changes,
                         const std::vector<bool>& recomputed) {
        return item.stale ||
               std::any_of(item.read_values.begin(), item.read_values.end(),
                           [&](std::u16string_view value) {
                               return std::binary_search(changes.begin(), changes.end(), value);
                           }) ||
               std::any_of(item.read_items.begin(), item.read_items.end(),
                           [&](std::size_t read) { return recomputed[read]; });
    }

    void recompute(KeptCurrent& item) {
        Session::Reads reads;
        {
            Session::Recording recording(*session, reads);
            item.compute();
        }
        item.read_values = std::move(reads.values);
        item.read_items.clear();
        for (const HostObject* object : reads.objects)
            if (auto found = place_of.find(object); found != place_of.end()) item.read_items.push_back(found->second);
    }

    // The registered command numbered `number`, computed now, outside the
    // trace. The numbers are learnt once, by computing every registered
    // command (the module sets a command's number unconditionally), and kept
    // only when every command was computed; what that writes to the
    // diagnostics is not kept.
    std::optional<CommandSnapshot> layout(int number) {
        Session::TracePause pause(*session);
        if (command_numbers.empty()) {
            std::size_t mark = session->diagnostics.size();
            std::map<LONG, std::string> numbers;
            for (const auto& name : names(host::ItemKind::Command))
                if (auto known = command(name).number) numbers.emplace(*known, name);
            session->diagnostics.resize(mark);
            command_numbers = std::move(numbers);
        }
        auto found = command_numbers.find(number);
        if (found == command_numbers.end()) return std::nullopt;
        return command(found->second);
    }

    CommandSnapshot command(std::string_view name) {
        return snapshot<CommandItem, CommandSnapshot>(&IDDDataModel::ComputeCmdAttrs, "ComputeCmdAttrs", name);
    }

    // Names registered with that kind, in registration order.
    std::vector<std::string> names(host::ItemKind kind) const {
        std::vector<std::string> result;
        for (const auto& entry : component_model->items().entries())
            if (entry.kind == kind) result.push_back(utf8(entry.name));
        return result;
    }

    ModuleLibrary library;
    std::shared_ptr<Session> session;
    ClassRegistrations classes;
    std::shared_ptr<Layouts> layouts = std::make_shared<Layouts>(*this);
    Ptr<ComponentModel> component_model;
    Ptr<Kernel> kernel;
    Ptr<ItemRefList> commands, relations;
    bool registered = false;
    std::optional<std::uint64_t> computed_at;  // the values' version the registered items reflect
    std::vector<KeptCurrent> kept_current;     // in the order they are computed
    std::unordered_map<const HostObject*, std::size_t> place_of;  // in kept_current
    std::size_t kept_of_entries = 0;                               // registered items when it was made
    std::map<LONG, std::string> command_numbers;
    LONG runs = 0;
    ComPtr<IKernelInformation> information;
    ComPtr<IDDDataModel> model;
};

std::string default_module_file() {
#ifdef _WIN32
    constexpr std::u16string_view name = u"\\Quorvex.dll";
#else
    constexpr std::u16string_view name = u"/libQuorvex.so";
#endif
    auto folder = folder_of(utf16(system::program_file()));
    return folder.empty() ? utf8(name.substr(1)) : utf8(folder.append(name));
}

std::string AuditFinding::to_string() const {
    const char* reason = references < accounted ? "released more often than referenced"
                         : accounted == 0       ? "leaked: nothing in the host refers to it"
                                                : "kept by someone outside the host";
    return object + ": " + std::to_string(references) + " references, " + std::to_string(accounted) +
           " accounted for (" + reason + ")";
}

Host::Host(std::string module_file) : impl_(std::make_unique<Impl>(module_file)) {}

Host::~Host() = default;

IKernelInformation* Host::information() const { return impl_->information.get(); }
IDDDataModel* Host::data_model() const { return impl_->model.get(); }
IKernel* Host::kernel() const { return impl_->kernel.get(); }
IComponentModel* Host::component_model() const { return impl_->component_model.get(); }
HRESULT Host::can_unload_now() const { return impl_->library.can_unload_now(); }

void Host::register_all() {
    static constexpr std::pair<InitOp, const char*> kSteps[] = {
        {&IDDDataModel::InitVariables, "InitVariables"},
        {&IDDDataModel::InitCommands, "InitCommands"},
        {&IDDDataModel::InitMenus, "InitMenus"},
        {&IDDDataModel::InitMethods, "InitMethods"},
        {&IDDDataModel::InitRelations, "InitRelations"},
        {&IDDDataModel::InitArrays, "InitArrays"},
        {&IDDDataModel::InitCollections, "InitCollections"},
        {&IDDDataModel::InitEditDisplays, "InitEditDisplays"},
    };
    auto& impl = *impl_;
    for (const auto& [op, operation] : kSteps) {
        const InitOp init = op;  // clang 14 cannot capture a structured binding
        require(impl.call([&] {
            return (impl.model.get()->*init)(impl.component_model.get(), impl.commands.get(), impl.relations.get());
        }),
                operation);
    }
    impl.registered = true;
    impl.bring_current();
}

std::vector<std::string> Host::names(host::ItemKind kind) const { return impl_->names(kind); }

std::vector<RefValue> Host::command_list() const { return contents(*impl_->commands.get()); }
std::vector<RefValue> Host::relation_list() const { return contents(*impl_->relations.get()); }

void Host::set_value(std::string_view variable, double value) { impl_->session->values.store(utf16(variable), value); }

double Host::value(std::string_view variable) const { return impl_->session->values.stored(utf16(variable)); }

double Host::current_value(std::string_view variable) const {
    return impl_->session->values.visible(utf16(variable));
}

void Host::receive_value(std::string_view variable, double value) {
    impl_->session->values.receive(utf16(variable), value);
}

VariableSnapshot Host::variable(std::string_view name) {
    auto result =
        impl_->snapshot<VariableItem, VariableSnapshot>(&IDDDataModel::ComputeVarAttrs, "ComputeVarAttrs", name);
    result.valid = impl_->validity<VariableItem>(&IDDDataModel::ComputeVarValidity, "ComputeVarValidity", utf16(name),
                                                 result.diagnostics);
    return result;
}

CommandSnapshot Host::command(std::string_view name) { return impl_->command(name); }

MenuSnapshot Host::menu(std::string_view name) {
    return impl_->snapshot<MenuItem, MenuSnapshot>(&IDDDataModel::ComputeMenuAttrs, "ComputeMenuAttrs", name);
}

MethodSnapshot Host::method(std::string_view name) {
    auto result =
        impl_->snapshot<MethodItem, MethodSnapshot>(&IDDDataModel::ComputeMethodAttrs, "ComputeMethodAttrs", name);
    result.valid = impl_->validity<MethodItem>(&IDDDataModel::ComputeMethodValidity, "ComputeMethodValidity",
                                               utf16(name), result.diagnostics);
    return result;
}

ArraySnapshot Host::array(std::string_view name) {
    return impl_->snapshot<ArrayItem, ArraySnapshot>(&IDDDataModel::ComputeArrayAttrs, "ComputeArrayAttrs", name);
}

CollectionSnapshot Host::collection(std::string_view name) {
    return impl_->snapshot<CollectionItem, CollectionSnapshot>(&IDDDataModel::ComputeCollectionAttrs,
                                                               "ComputeCollectionAttrs", name);
}

RefreshRelationSnapshot Host::refresh_relation(std::string_view name) {
    return impl_->snapshot<RefreshRelation, RefreshRelationSnapshot>(&IDDDataModel::ComputeRefreshSpecifier,
                                                                     "ComputeRefreshSpecifier", name);
}

UnitRelationSnapshot Host::unit_relation(std::string_view name) {
    return impl_->snapshot<UnitRelation, UnitRelationSnapshot>(&IDDDataModel::ComputeUnitSpecifier,
                                                               "ComputeUnitSpecifier", name);
}

// The host's own argument of a run is its number.
MethodRunResult Host::execute_method(std::string_view name, bool in_abort) {
    auto& impl = *impl_;
    impl.bring_current();
    Bstr text(utf16(name));
    BSTR passed = text.get();
    VARIANT obj;
    VariantInit(&obj);
    obj.vt = VT_I4;
    obj.lVal = ++impl.runs;
    VARIANT_BOOL abort_flag = in_abort ? VARIANT_TRUE : VARIANT_FALSE;
    std::size_t mark = impl.session->diagnostics.size();
    std::size_t aborts = impl.session->aborts;
    HRESULT hr = impl.call([&] {
        return impl.model->ExecuteMethodBody(impl.kernel.get(), impl.component_model.get(), &passed, &obj, &abort_flag);
    });
    VariantClear(&obj);
    const auto& all = impl.session->diagnostics;
    return {hr, impl.session->aborts != aborts, {all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()}};
}

void Host::set_user_interface(std::shared_ptr<UserInterface> user) {
    impl_->component_model->environment().user = std::move(user);
}

void Host::attach_device(std::shared_ptr<DeviceLink> device) {
    impl_->component_model->environment().device = std::move(device);
}

void Host::inject_aborts(std::size_t from) {
    impl_->component_model->environment().aborts = from ? std::make_shared<AbortInjection>(AbortInjection{from}) : nullptr;
}

void Host::abort_running_methods() {
    for (MethodContext* run : impl_->session->runs) run->request_abort();
}

void Host::trace_start() { impl_->session->start_trace(); }
std::vector<std::string> Host::trace_stop() { return impl_->session->stop_trace(); }
void Host::inject_failure(std::size_t call, HRESULT code) { impl_->session->inject(call, code); }

std::vector<AuditFinding> Host::audit() const {
    const auto& impl = *impl_;
    std::unordered_map<const HostObject*, ULONG> accounted;
    for (const HostObject* root : std::initializer_list<const HostObject*>{
             impl.component_model.get(), impl.kernel.get(), impl.commands.get(), impl.relations.get()})
        ++accounted[root];
    auto live = impl.session->live_objects();
    for (const HostObject* object : live) object->for_each_child([&](const HostObject& child) { ++accounted[&child]; });
    std::vector<AuditFinding> findings;
    for (const HostObject* object : live) {
        ULONG references = object->reference_count();
        ULONG expected = accounted[object];
        if (references != expected) findings.push_back({object->describe(), references, expected});
    }
    return findings;
}

const std::vector<std::string>& Host::diagnostics() const { return impl_->session->diagnostics; }

}  // namespace qx::kernel
