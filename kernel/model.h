// The host's component model: the registered items, the diagnostics sink, the
// Kernel through which the module resolves items, and the ComponentModel that
// hands these out.
#pragma once

#include <array>
#include <memory>
#include <set>
#include <unordered_map>

#include "kernel/collections.h"
#include "kernel/interaction.h"
#include "kernel/method_runs.h"
#include "kernel/methods.h"
#include "kernel/variables.h"

namespace qx::kernel {

class Diagnostics final : public HostObjectOf<Diagnostics, IDiagnostics> {
public:
    static constexpr std::string_view kName = "Diagnostics";

    explicit Diagnostics(SessionRef session) : HostObjectOf(std::move(session)) {}

    // Records the message in the session's diagnostics; never fails.
    HRESULT STDMETHODCALLTYPE Add(BSTR message) override {
        if (HRESULT hr = trace(__func__, message); FAILED(hr)) return hr;
        session().diagnostics.push_back(utf8(Bstr::view_of(message)));
        return S_OK;
    }
};

// The registered items, by name and kind, in registration order.
class ItemCollection final : public HostObjectOf<ItemCollection, IItemCollection> {
public:
    static constexpr std::string_view kName = "ItemCollection";

    explicit ItemCollection(SessionRef session) : HostObjectOf(std::move(session)) {}

    // Fails for an item that is not registered.
    HRESULT STDMETHODCALLTYPE Item(IItemRef* ref, IDDItem** item) override;
    // Registers an item under its Ref, which must be set, be of the item's
    // kind and name no item registered before; an item object is registered
    // once only.
    HRESULT STDMETHODCALLTYPE Add(IDDItem* item) override;

    // The view of the registered item of that name and kind, or none.
    DDItemView* find_view(std::u16string_view name, LONG kind) const;
    // The name and kind an item was registered under stay its identity here,
    // whatever the module does to its Ref afterwards.
    struct Entry {
        std::u16string name;
        host::ItemKind kind;
        Ptr<DDItemView> view;
    };
    const std::vector<Entry>& entries() const { return entries_; }

    void for_each_child(const Visitor& visitor) const override {
        for (const auto& entry : entries_) visit(visitor, entry.view);
    }

private:
    using ByName = NameTable<DDItemView*>;

    std::vector<Entry> entries_;
    static constexpr std::size_t kKinds = static_cast<std::size_t>(host::ItemKind::Collection) + 1;
    std::array<ByName, kKinds> index_;  // by kind, then name
    std::set<const HostObject*> objects_;  // the registered item objects
};

class Kernel final : public HostObjectOf<Kernel, IKernel> {
public:
    static constexpr std::string_view kName = "Kernel";

    Kernel(SessionRef session, Ptr<ItemCollection> items)
        : HostObjectOf(std::move(session)), items_(std::move(items)) {}

    HRESULT STDMETHODCALLTYPE GetVariable(IItemRef* ref, IVariableItem** variable) override;
    HRESULT STDMETHODCALLTYPE GetArray(IItemRef* ref, IArrayItem** array) override;
    HRESULT STDMETHODCALLTYPE GetCollection(IItemRef* ref, ICollectionItem** collection) override;
    HRESULT STDMETHODCALLTYPE GetArrayElement(IArrayItem* array, DOUBLE index, IDDItem** item) override;
    HRESULT STDMETHODCALLTYPE GetCollectionMember(ICollectionItem* collection, BSTR member, IDDItem** item) override;
    HRESULT STDMETHODCALLTYPE GetMethod(IItemRef* ref, IMethodItem** method) override;

    void for_each_child(const Visitor& visitor) const override { visit(visitor, items_); }

private:
    template <class T, class I>
    HRESULT lookup(const char* operation, IItemRef* ref, I** item);
    // Hands out the registered view of the item `ref` names; nothing when
    // there is no reference or it names no registered item.
    HRESULT referenced(const std::optional<Ptr<ItemRef>>& ref, IDDItem** item) const;

    Ptr<ItemCollection> items_;
};

class ComponentModel final : public HostObjectOf<ComponentModel, IComponentModel> {
public:
    static constexpr std::string_view kName = "ComponentModel";

    ComponentModel(SessionRef session, Ptr<ItemCollection> items, Ptr<Diagnostics> diagnostics)
        : HostObjectOf(std::move(session)), items_(std::move(items)), diagnostics_(std::move(diagnostics)) {}

    // A new context for a run, with the environment the host set for runs;
    // it counts among the runs while it lives.
    HRESULT STDMETHODCALLTYPE CreateMethodContext(VARIANT obj, BSTR method, IMethodContext** context) override;
    HRESULT STDMETHODCALLTYPE get_Items(IItemCollection** items) override { return give(__func__, items_, items); }
    HRESULT STDMETHODCALLTYPE get_Diagnostics(IDiagnostics** diagnostics) override {
        return give(__func__, diagnostics_, diagnostics);
    }

    ItemCollection& items() const { return *items_.get(); }
    // What the runs started from now on work with.
    MethodEnvironment& environment() { return environment_; }
    // The runs in progress of the contexts made here.
    const MethodRuns& runs() const { return *runs_; }
    void for_each_child(const Visitor& visitor) const override { visit_all(visitor, items_, diagnostics_); }

private:
    Ptr<ItemCollection> items_;
    Ptr<Diagnostics> diagnostics_;
    MethodEnvironment environment_;
    std::shared_ptr<MethodRuns> runs_ = std::make_shared<MethodRuns>();
};

}  // namespace qx::kernel
