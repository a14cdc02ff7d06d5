#include "kernel/host.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <new>

#include "kernel/capture.h"
#include "kernel/factories.h"
#include "kernel/keep_current.h"
#include "kernel/method_context.h"
#include "kernel/model.h"
#include "kernel/module_library.h"
#include "module/identity.h"
#include "platform/library.h"
#include "platform/path.h"
#include "platform/short_name.h"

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

RefValue ref_or_blank(const ItemRef& ref) { return {utf8(ref.name_or_blank()), ref.data().kind.value_or(0)}; }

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
        session->keep_items_current([this](const HostObject& object) { return reached(object); });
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
        session->keep_items_current(nullptr);
        information.reset();
        model.reset();
        layouts->detach();
    }

    // Runs one request to the module with this host receiving the objects
    // the module creates.
    template <class F>
    HRESULT call(F&& request) {
        Session::Activation activation(session);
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
    template <class T, class Operation>
    Ptr<T> on_fresh(const char* operation, std::u16string_view name, std::vector<std::string>& diagnostics,
                    Operation&& op) {
        return request([&] {
            auto object = ask<T>(operation, name, *fresh<T>(name).get(), std::forward<Operation>(op));
            auto written = written_in_request();
            diagnostics.insert(diagnostics.end(), written.begin(), written.end());
            return object;
        });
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

    // What the compute operation leaves on a fresh object and, for the kinds
    // that have one, the validity the validity operation then reports.
    template <class T, class Snapshot>
    Snapshot snapshot(ComputeOp<typename T::Interface> op, const char* operation, std::string_view name,
                      ValidityOp<typename T::Interface> validity_op = nullptr,
                      const char* validity_operation = nullptr) {
        Snapshot result;
        result.name = std::string(name);
        auto name16 = ShortName::from_utf8(name);
        capture(on_fresh<T>(operation, name16, result.diagnostics, computing(op)), result);
        if constexpr (requires { result.valid; })
            if (validity_op) result.valid = validity<T>(validity_op, validity_operation, name16, result.diagnostics);
        return result;
    }

    // Runs `run`, one of the host's requests to the module; requests nest
    // when a method run's device link asks for command layouts. The
    // outermost one first takes in the items registered since the last, and
    // fails with the first registered item it reached that could not be
    // computed, whatever the module made of the getter's failure.
    template <class Run>
    auto request(Run&& run) {
        bool outermost = requests == 0;
        if (outermost) kept_items.forget_failure();
        ++requests;
        auto outer_mark = std::exchange(request_mark, session->diagnostics.size());
        struct Leave {
            Impl& impl;
            std::size_t outer_mark;
            ~Leave() {
                --impl.requests;
                impl.request_mark = outer_mark;
            }
        } leave{*this, outer_mark};
        if (outermost) keep_registrations_current();
        auto item_failed = [&] { return outermost && kept_items.first_failure(); };
        try {
            auto result = run();
            if (!item_failed()) return result;
        } catch (const ModuleError&) {
            if (!item_failed()) throw;
        }
        throw *kept_items.first_failure();
    }

    // What the module wrote to the diagnostics during the request under way.
    std::vector<std::string> written_in_request() const {
        const auto& all = session->diagnostics;
        return {all.begin() + static_cast<std::ptrdiff_t>(request_mark), all.end()};
    }

    // Every registered item kept, outdated, when items were registered since.
    void keep_registrations_current() {
        const auto& entries = component_model->items().entries();
        if (!registered || kept_of_entries == entries.size()) return;
        std::vector<KeptItems::Item> items;
        keep_current<CollectionItem>(items, &IDDDataModel::ComputeCollectionAttrs, "ComputeCollectionAttrs");
        keep_current<ArrayItem>(items, &IDDDataModel::ComputeArrayAttrs, "ComputeArrayAttrs");
        keep_current<VariableItem>(items, &IDDDataModel::ComputeVarAttrs, "ComputeVarAttrs");
        kept_items.keep(std::move(items));
        kept_of_entries = entries.size();
    }

    template <class T>
    void keep_current(std::vector<KeptItems::Item>& items, ComputeOp<typename T::Interface> op,
                      const char* operation) {
        for (const auto& entry : component_model->items().entries()) {
            if (entry.kind != T::kKind) continue;
            auto* item = static_cast<T*>(&entry.view->item());  // one class per kind, checked when registered
            items.push_back({item, [this, item, op, operation, name = std::u16string_view(entry.name)] {
                                 if constexpr (std::is_same_v<T, VariableItem>) item->reset_attributes();
                                 try {
                                     ask<T>(operation, name, *item, computing(op));
                                 } catch (const std::bad_alloc&) {
                                     // the host's own allocation fails the computation as the module's would
                                     require(E_OUTOFMEMORY, operation, name);
                                 }
                             }});
        }
    }

    // What the Kernel calls before it hands out or reads a registered item.
    // What a computation of a kept item writes to the diagnostics goes before
    // the request under way, which did not write it.
    HRESULT reached(const HostObject& object) {
        std::size_t written = session->diagnostics.size();
        HRESULT hr = kept_items.reach(object);
        if (requests > 0) {
            auto& all = session->diagnostics;
            auto mark = all.begin() + static_cast<std::ptrdiff_t>(request_mark);
            std::rotate(mark, all.begin() + static_cast<std::ptrdiff_t>(written), all.end());
            request_mark += all.size() - written;
        }
        return hr;
    }

    // The variables whose values `compute` reads, directly or through the
    // registered items it reaches (as their last computation read them).
    std::vector<std::string> values_read(const std::function<void()>& compute) {
        Session::Reads reads;
        {
            Session::Recording recording(*session, reads);
            compute();
        }
        std::vector<std::u16string_view> values = std::move(reads.values);
        for (const HostObject* object : reads.objects)
            if (const auto* read = kept_items.values_read_by(*object)) values.insert(values.end(), read->begin(), read->end());
        sort_unique(values);
        std::vector<std::string> names;
        for (std::u16string_view value : values) names.push_back(utf8(value));
        return names;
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
    SessionRef session;
    ClassRegistrations classes;
    std::shared_ptr<Layouts> layouts = std::make_shared<Layouts>(*this);
    Ptr<ComponentModel> component_model;
    Ptr<Kernel> kernel;
    Ptr<ItemRefList> commands, relations;
    bool registered = false;
    KeptItems kept_items{*session};
    std::size_t kept_of_entries = 0;  // registered items when `kept_items` were taken
    int requests = 0;                 // under way
    std::size_t request_mark = 0;     // where the innermost request's diagnostics begin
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
    auto beside = folder.empty() ? std::string() : utf8(folder.append(name));
    // Installed, the module lives in the library folder rather than beside
    // the program: by its bare name the loader finds it through the
    // program's run path.
    std::error_code error;
    return !beside.empty() && std::filesystem::exists(beside, error) ? beside : utf8(name.substr(1));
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
    impl.request([] { return S_OK; });  // keeps the registered items, outdated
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
    return impl_->snapshot<VariableItem, VariableSnapshot>(&IDDDataModel::ComputeVarAttrs, "ComputeVarAttrs", name,
                                                           &IDDDataModel::ComputeVarValidity, "ComputeVarValidity");
}

CommandSnapshot Host::command(std::string_view name) { return impl_->command(name); }

void Host::read_values_from(std::function<void(std::string_view variable)> source) {
    if (!source) return impl_->session->read_values_from({});
    impl_->session->read_values_from([source = std::move(source)](std::u16string_view variable) { source(utf8(variable)); });
}

std::vector<std::string> Host::values_read(host::ItemKind kind, std::string_view name) {
    return impl_->values_read([&] { compute_item(*this, kind, name, [](const auto&) { return 0; }); });
}

MenuSnapshot Host::menu(std::string_view name) {
    return impl_->snapshot<MenuItem, MenuSnapshot>(&IDDDataModel::ComputeMenuAttrs, "ComputeMenuAttrs", name);
}

MethodSnapshot Host::method(std::string_view name) {
    return impl_->snapshot<MethodItem, MethodSnapshot>(&IDDDataModel::ComputeMethodAttrs, "ComputeMethodAttrs", name,
                                                       &IDDDataModel::ComputeMethodValidity, "ComputeMethodValidity");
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
    return impl.request([&] {
        Bstr text(utf16(name));
        BSTR passed = text.get();
        VARIANT obj;
        VariantInit(&obj);
        obj.vt = VT_I4;
        obj.lVal = ++impl.runs;
        VARIANT_BOOL abort_flag = in_abort ? VARIANT_TRUE : VARIANT_FALSE;
        std::size_t aborted = impl.component_model->runs().aborted();
        HRESULT hr = impl.call([&] {
            return impl.model->ExecuteMethodBody(impl.kernel.get(), impl.component_model.get(), &passed, &obj,
                                                 &abort_flag);
        });
        VariantClear(&obj);
        return MethodRunResult{hr, impl.component_model->runs().aborted() != aborted, impl.written_in_request()};
    });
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
    for (MethodContext* run : impl_->component_model->runs().live()) run->request_abort();
}

void Host::trace_start() { impl_->session->start_trace(); }
std::vector<std::string> Host::trace_stop() { return impl_->session->stop_trace(); }
void Host::inject_failure(std::size_t call, HRESULT code) { impl_->session->inject(call, code); }

std::vector<AuditFinding> Host::audit() const {
    const auto& impl = *impl_;
    return kernel::audit(*impl.session,
                         {impl.component_model.get(), impl.kernel.get(), impl.commands.get(), impl.relations.get()});
}

const std::vector<std::string>& Host::diagnostics() const { return impl_->session->diagnostics; }

}  // namespace qx::kernel
