/*
 * Plays the host for the module under test, with in-memory COM objects that the module can create
 * through the COM runtime. The Host constructor builds the model, the kernel and the lists, and
 * registers a class factory for each creatable class. Registered items land in one ItemCollection
 * under kind and name, and the Kernel resolves references by looking them up there. Variables read
 * their numbers from a map shared with the Host. The describe functions turn finished items into
 * text for comparison. Reference counts govern lifetimes, so the Host destructor gives up its
 * references before it revokes the factories.
 */
#include "tests/windows/host.h"

#include <atomic>
#include <functional>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace qx::test_host {
namespace {

// Number of existing objects of all classes built on Object, factories included. The constructor
// raises it and the destructor lowers it, so a number that does not return to its earlier value
// means a reference was not released.
std::atomic<long> live{0};

// Reference counting and QueryInterface over the interfaces `Interfaces`;
// the first one stands for IUnknown.
template <class... Interfaces>
class Object : public Interfaces... {
public:
    // A new object starts with one reference that belongs to whoever called new. That owner must
    // either adopt the pointer or call Release once.
    Object() { ++live; }
    // A copy would be a second object with its own identity and count, so copying is ruled out.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    // Virtual because Release deletes through this base class and the members of the derived class
    // must be destroyed too.
    virtual ~Object() { --live; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        // With several interfaces the object contains several IUnknown bases. Casting through the
        // first interface each time yields one fixed address, which is what makes identity
        // comparisons work. The other identifiers are tried in order, and the fold stops at the
        // first match.
        if (riid == IID_IUnknown) *object = static_cast<First*>(this);
        else ((riid == iid_of<Interfaces>() && (*object = static_cast<Interfaces*>(this))) || ...);
        if (!*object) return E_NOINTERFACE;
        // The pointer handed out is a new reference that the caller has to release.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The new count is kept in a local variable because the member no longer exists after
        // `delete this`.
        ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

private:
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;
    std::atomic<ULONG> references_{1};
};

// An operation the checks never make the module call.
#define NOT_NEEDED(name, ...) \
    HRESULT STDMETHODCALLTYPE name(__VA_ARGS__) override { return E_NOTIMPL; }

// A null BSTR counts as an empty text. The stored length is used rather than a search for the
// terminator, so embedded null characters survive.
std::wstring text(BSTR value) { return value ? std::wstring(value, SysStringLen(value)) : std::wstring(); }

// The caller receives a new string and must free it. An empty value still gives a real,
// zero-length string, so a null result means the allocation failed.
HRESULT give_text(const std::wstring& value, BSTR* out) {
    if (!out) return E_POINTER;
    *out = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// For plain values such as counts and kinds, which are copied out without any ownership.
template <class T>
HRESULT give(T value, T* out) {
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
}

// Makes a copy of the smart pointer and detaches it, so the caller gets a reference of its own
// while the object keeps the stored one. An empty pointer is passed on as null together with S_OK.
template <class I>
HRESULT give(const ComPtr<I>& object, I** out) {
    if (!out) return E_POINTER;
    *out = ComPtr<I>(object).detach();
    return S_OK;
}

// The name and kind an ItemRef carries.
using Key = std::pair<LONG, std::wstring>;
// Reads through the interface, so the reference may be of any class. The kind comes first in the
// key: a reference named tag of kind 0 gives {0, "tag"}, and equal names of different kinds stay
// apart.
Key key_of(IItemRef* ref) {
    BSTR name = nullptr;
    LONG kind = -1;
    check(ref->get_Name(&name));
    std::wstring value = text(name);
    SysFreeString(name);
    check(ref->get_Kind(&kind));
    return {kind, value};
}

// Writes name and kind as "tag/0"; a null reference gives "(none)" instead of being read.
std::wstring ref_text(IItemRef* ref) {
    if (!ref) return L"(none)";
    auto [kind, name] = key_of(ref);
    return name + L"/" + std::to_wstring(kind);
}

// ---------------------------------------------------------------- lists

// A list that inserts by (before, after): (0, 0) appends, (1, 0) puts in front.
template <class Interface, class Element>
class OrderedList final : public Object<Interface> {
public:
    // Adding A and B with (0, 0) and then C with (1, 0) gives C, A, B. Other combinations are
    // refused and leave the list as it was.
    HRESULT STDMETHODCALLTYPE Add(Element* element, LONG before, LONG after) override {
        if (!element) return E_POINTER;
        if (after != 0 || (before != 0 && before != 1)) return E_INVALIDARG;
        // The list takes a reference of its own, so the caller may release the element right after
        // adding it.
        entries_.insert(before == 1 ? entries_.begin() : entries_.end(), ComPtr<Element>::share(element));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
        return give(static_cast<LONG>(entries_.size()), count);
    }
    // Positions count from 1, so position 1 is entries_[0]. Position 0 and positions beyond the
    // count are refused before the subtraction.
    HRESULT STDMETHODCALLTYPE get_Item(LONG position, Element** element) override {
        if (position < 1 || position > static_cast<LONG>(entries_.size())) return E_INVALIDARG;
        return give(entries_[static_cast<std::size_t>(position - 1)], element);
    }
    // Direct view for code in this file that has cast the interface back to this class; no
    // references are added.
    const std::vector<ComPtr<Element>>& entries() const { return entries_; }

private:
    std::vector<ComPtr<Element>> entries_;
};
using ItemRefList = OrderedList<IItemRefList, IItemRef>;
using ArrayElementList = OrderedList<IArrayElementList, IArrayElement>;

// A list that only appends.
template <class Interface, class Element>
class AppendList final : public Object<Interface> {
public:
    // This Add has no position arguments, so the order of the entries is the order of the calls.
    HRESULT STDMETHODCALLTYPE Add(Element* element) override {
        if (!element) return E_POINTER;
        entries_.push_back(ComPtr<Element>::share(element));
        return S_OK;
    }
    const std::vector<ComPtr<Element>>& entries() const { return entries_; }

private:
    std::vector<ComPtr<Element>> entries_;
};
using RelationItemList = AppendList<IRelationItemList, IItemRef>;
using CollectionMemberList = AppendList<ICollectionMemberList, ICollectionMember>;

// ---------------------------------------------------------------- common objects

class ItemRef final : public Object<IItemRef> {
public:
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override { return give_text(name_, name); }
    HRESULT STDMETHODCALLTYPE get_Kind(LONG* kind) override { return give(kind_, kind); }
    // Sets both parts at once and may be called again, which replaces them. An item registered
    // earlier keeps the key it was stored under.
    HRESULT STDMETHODCALLTYPE Init(BSTR name, LONG kind) override {
        name_ = text(name);
        kind_ = kind;
        return S_OK;
    }

private:
    std::wstring name_;
    // Shows that Init has not been called yet.
    LONG kind_ = -1;
};

}  // namespace

// Collects the messages in the order in which they arrive. The text is copied, so the sender keeps
// ownership of its string.
class Diagnostics final : public Object<IDiagnostics> {
public:
    HRESULT STDMETHODCALLTYPE Add(BSTR message) override {
        messages_.push_back(text(message));
        return S_OK;
    }
    const std::vector<std::wstring>& messages() const { return messages_; }

private:
    std::vector<std::wstring> messages_;
};

// The registered items by kind and name; registering a name twice fails.
class ItemCollection final : public Object<IItemCollection> {
public:
    // An item that is not registered is no error here: `find` returns an empty pointer and the
    // caller gets S_OK with null.
    HRESULT STDMETHODCALLTYPE Item(IItemRef* ref, IDDItem** item) override {
        if (!ref) return E_POINTER;
        return give(find(key_of(ref)), item);
    }
    HRESULT STDMETHODCALLTYPE Add(IDDItem* item) override {
        if (!item) return E_POINTER;
        ComPtr<IItemRef> ref;
        // The key is read from the item's own reference, so the item must have been given one
        // before it is added; an item without a reference is refused.
        HRESULT hr = item->get_Ref(ref.put());
        if (FAILED(hr)) return hr;
        if (!ref) return E_INVALIDARG;
        // emplace leaves an existing entry alone and reports false, so a second item with the same
        // kind and name gives E_INVALIDARG and the first one stays.
        return items_.emplace(key_of(ref.get()), ComPtr<IDDItem>::share(item)).second ? S_OK : E_INVALIDARG;
    }

    ComPtr<IDDItem> find(const Key& key) const {
        auto found = items_.find(key);
        return found == items_.end() ? nullptr : found->second;
    }
    // The kind is the first half of the key; each comparison that holds adds 1.
    long count(LONG kind) const {
        long n = 0;
        for (const auto& entry : items_) n += entry.first.first == kind;
        return n;
    }
    // Compares objects by their IUnknown pointers. Three entries of which two are the same object
    // give 2, so a result below the number of entries reveals an object registered under more than
    // one key.
    std::size_t distinct_objects() const {
        std::set<IUnknown*> objects;
        for (const auto& entry : items_) {
            ComPtr<IUnknown> identity = entry.second.as<IUnknown>();
            // The raw pointer stays valid after `identity` is released, because the map still
            // holds the object.
            objects.insert(identity.get());
        }
        return objects.size();
    }

private:
    std::map<Key, ComPtr<IDDItem>> items_;
};

namespace {

class ComponentModel final : public Object<IComponentModel> {
public:
    // Takes references of its own to both objects, so they live as long as the model does, even if
    // the Host lets go first.
    ComponentModel(ItemCollection* items, Diagnostics* diagnostics)
        : items_(ComPtr<IItemCollection>::share(items)), diagnostics_(ComPtr<IDiagnostics>::share(diagnostics)) {}
    NOT_NEEDED(CreateMethodContext, VARIANT, BSTR, IMethodContext**)
    HRESULT STDMETHODCALLTYPE get_Items(IItemCollection** items) override { return give(items_, items); }
    HRESULT STDMETHODCALLTYPE get_Diagnostics(IDiagnostics** diagnostics) override {
        return give(diagnostics_, diagnostics);
    }

private:
    ComPtr<IItemCollection> items_;
    ComPtr<IDiagnostics> diagnostics_;
};

// ---------------------------------------------------------------- items

// What every item object shares: its reference and its generic view.
template <class Kind>
class Item : public Object<Kind, IDDItem> {
public:
    // Gives null with S_OK until putref_Ref has been called.
    HRESULT STDMETHODCALLTYPE get_Ref(IItemRef** ref) override { return give(ref_, ref); }
    // This and the next three succeed just for an item of the matching class. AsArray on a
    // MenuItem, for instance, answers E_NOINTERFACE and sets the result to null.
    HRESULT STDMETHODCALLTYPE AsVariable(IVariableItem** variable) override { return view(variable); }
    HRESULT STDMETHODCALLTYPE AsMethod(IMethodItem** method) override { return view(method); }
    HRESULT STDMETHODCALLTYPE AsArray(IArrayItem** array) override { return view(array); }
    HRESULT STDMETHODCALLTYPE AsCollection(ICollectionItem** collection) override { return view(collection); }
    HRESULT STDMETHODCALLTYPE putref_Ref(IItemRef* ref) override {
        ref_ = ComPtr<IItemRef>::share(ref);
        return S_OK;
    }
    // The way back from the specific interface to the generic one, which is the form
    // ItemCollection::Add takes.
    HRESULT STDMETHODCALLTYPE get_AsItem(IDDItem** item) override { return view(item); }

protected:
    const ComPtr<IItemRef>& ref() const { return ref_; }

private:
    template <class I>
    HRESULT view(I** out) {
        // QueryInterface already checks for a null pointer, clears the result on failure and adds
        // the reference for the caller.
        return this->QueryInterface(iid_of<I>(), reinterpret_cast<void**>(out));
    }
    ComPtr<IItemRef> ref_;
};

using Values = std::shared_ptr<std::map<std::wstring, double>>;

class VariableItem final : public Item<IVariableItem> {
public:
    // Shares the map with the Host instead of copying it, so a number changed there later is seen
    // by variables that already exist.
    explicit VariableItem(Values values) : values_(std::move(values)) {}
    NOT_NEEDED(get_ClassFlags, IFlagSet**)
    NOT_NEEDED(put_ConstantUnit, BSTR)
    NOT_NEEDED(put_Help, BSTR)
    NOT_NEEDED(put_Label, BSTR)
    NOT_NEEDED(putref_PreEditActions, IItemRefList*)
    NOT_NEEDED(putref_PostEditActions, IItemRefList*)
    NOT_NEEDED(putref_PostReadActions, IItemRefList*)
    NOT_NEEDED(putref_PreWriteActions, IItemRefList*)
    NOT_NEEDED(putref_PostWriteActions, IItemRefList*)
    NOT_NEEDED(get_Type, IVariableType**)
    NOT_NEEDED(putref_Type, IVariableType*)
    NOT_NEEDED(get_Validity, VARIANT_BOOL*)
    NOT_NEEDED(put_Validity, VARIANT_BOOL)
    NOT_NEEDED(SetHandling, LONG, VARIANT_BOOL)
    // The host's current value of the variable, as a double.
    HRESULT STDMETHODCALLTYPE get_Value(VARIANT* value) override {
        // The variable knows its name just through its reference, so it cannot answer before
        // putref_Ref has set one.
        if (!value || !ref()) return E_POINTER;
        // Looked up by name at each call and never cached.
        auto found = values_->find(key_of(ref().get()).second);
        VariantInit(value);
        value->vt = VT_R8;
        // A variable without an entry in the map reads as 0.0 and does not fail.
        value->dblVal = found == values_->end() ? 0.0 : found->second;
        return S_OK;
    }

private:
    Values values_;
};

// For commands, and likewise for the menus and methods below, the inherited reference and generic
// view are enough to register an item; their own operations answer E_NOTIMPL.
class CommandItem final : public Item<ICommandItem> {
public:
    NOT_NEEDED(put_Number, LONG)
    NOT_NEEDED(get_Transactions, ITransactionList**)
    NOT_NEEDED(get_ResponseCodes, IResponseCodeList**)
    NOT_NEEDED(putref_ResponseCodes, IResponseCodeList*)
    NOT_NEEDED(put_Operation, LONG)
};

class MenuItem final : public Item<IMenuItem> {
public:
    NOT_NEEDED(get_Entries, IMenuEntryList**)
    NOT_NEEDED(putref_Entries, IMenuEntryList*)
    NOT_NEEDED(put_Label, BSTR)
};

class MethodItem final : public Item<IMethodItem> {
public:
    NOT_NEEDED(get_ClassFlags, IMethodFlagSet**)
    NOT_NEEDED(put_Label, BSTR)
    NOT_NEEDED(put_Help, BSTR)
    NOT_NEEDED(get_Validity, VARIANT_BOOL*)
    NOT_NEEDED(put_Validity, VARIANT_BOOL)
};

class ArrayElement final : public Object<IArrayElement> {
public:
    HRESULT STDMETHODCALLTYPE get_Index(LONG* index) override { return give(index_, index); }
    HRESULT STDMETHODCALLTYPE put_Index(LONG index) override {
        index_ = index;
        return S_OK;
    }
    // Accepts the text and drops it, as `describe` does not show it. Returning an error instead
    // would make the module's setting of the element fail.
    HRESULT STDMETHODCALLTYPE put_Description(BSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Help(BSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_Ref(IItemRef* ref) override {
        ref_ = ComPtr<IItemRef>::share(ref);
        return S_OK;
    }

    // Index 2 with the reference tag/0 reads "2 tag/0"; without a reference it reads "2 (none)".
    std::wstring describe() const { return std::to_wstring(index_) + L" " + ref_text(ref_.get()); }
    LONG index() const { return index_; }
    // Lends the pointer without adding a reference, so the caller must not release it.
    IItemRef* ref() const { return ref_.get(); }

private:
    // Appears in the description when put_Index was never called.
    LONG index_ = -1;
    ComPtr<IItemRef> ref_;
};

class ArrayItem final : public Item<IArrayItem> {
public:
    // Even an empty or null text marks the label as set. It then prints as "[] ", while an item
    // whose label was never put prints no brackets.
    HRESULT STDMETHODCALLTYPE put_Label(BSTR label) override {
        label_ = text(label);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Elements(IArrayElementList** elements) override { return give(elements_, elements); }
    HRESULT STDMETHODCALLTYPE putref_Elements(IArrayElementList* elements) override {
        elements_ = ComPtr<IArrayElementList>::share(elements);
        return S_OK;
    }

    const std::optional<std::wstring>& label() const { return label_; }
    // Null when no list has been set, or when the list is not of this file's own class; callers
    // have to test for it.
    const ArrayElementList* elements() const { return dynamic_cast<ArrayElementList*>(elements_.get()); }

private:
    std::optional<std::wstring> label_;
    ComPtr<IArrayElementList> elements_;
};

class CollectionMember final : public Object<ICollectionMember> {
public:
    // The name is compared character by character in Kernel::GetCollectionMember, so it is stored
    // exactly as given.
    HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override {
        name_ = text(name);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_Description(BSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Help(BSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_Ref(IItemRef* ref) override {
        ref_ = ComPtr<IItemRef>::share(ref);
        return S_OK;
    }

    // A member TAG that refers to tag/0 reads "TAG tag/0".
    std::wstring describe() const { return name_ + L" " + ref_text(ref_.get()); }
    const std::wstring& name() const { return name_; }
    IItemRef* ref() const { return ref_.get(); }

private:
    std::wstring name_;
    ComPtr<IItemRef> ref_;
};

class CollectionItem final : public Item<ICollectionItem> {
public:
    HRESULT STDMETHODCALLTYPE get_Members(ICollectionMemberList** members) override { return give(members_, members); }
    HRESULT STDMETHODCALLTYPE putref_Members(ICollectionMemberList* members) override {
        // Replaces the earlier list and drops the reference to it.
        members_ = ComPtr<ICollectionMemberList>::share(members);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_Label(BSTR label) override {
        label_ = text(label);
        return S_OK;
    }

    const std::optional<std::wstring>& label() const { return label_; }
    // Null under the same conditions as ArrayItem::elements.
    const CollectionMemberList* members() const { return dynamic_cast<CollectionMemberList*>(members_.get()); }

private:
    std::optional<std::wstring> label_;
    ComPtr<ICollectionMemberList> members_;
};

class RefreshRelation final : public Item<IRefreshRelation> {
public:
    HRESULT STDMETHODCALLTYPE get_RefreshItems(IRelationItemList** items) override { return give(refresh_, items); }
    HRESULT STDMETHODCALLTYPE putref_RefreshItems(IRelationItemList* items) override {
        // The relation keeps the list object itself, not a copy, so entries appended to it
        // afterwards belong to the relation as well.
        refresh_ = ComPtr<IRelationItemList>::share(items);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_TriggerItems(IRelationItemList** items) override { return give(trigger_, items); }
    HRESULT STDMETHODCALLTYPE putref_TriggerItems(IRelationItemList* items) override {
        trigger_ = ComPtr<IRelationItemList>::share(items);
        return S_OK;
    }

    const ComPtr<IRelationItemList>& refresh() const { return refresh_; }
    const ComPtr<IRelationItemList>& trigger() const { return trigger_; }

private:
    // Both stay empty until they are set, which the description reports as "(not set)".
    ComPtr<IRelationItemList> refresh_, trigger_;
};

class UnitRelation final : public Item<IUnitRelation> {
public:
    HRESULT STDMETHODCALLTYPE get_Variables(IRelationItemList** variables) override {
        return give(variables_, variables);
    }
    HRESULT STDMETHODCALLTYPE putref_Variables(IRelationItemList* variables) override {
        variables_ = ComPtr<IRelationItemList>::share(variables);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE putref_UnitVariable(IItemRef* unit) override {
        // The unit is a single reference rather than a list. If it is never set, the description
        // shows "(none)".
        unit_ = ComPtr<IItemRef>::share(unit);
        return S_OK;
    }

    const ComPtr<IRelationItemList>& variables() const { return variables_; }
    IItemRef* unit() const { return unit_.get(); }

private:
    ComPtr<IRelationItemList> variables_;
    ComPtr<IItemRef> unit_;
};

// ---------------------------------------------------------------- kernel

// Resolves references through the registered items; a reference to an item
// that is not registered, or of the wrong kind, is a failure.
class Kernel final : public Object<IKernel> {
public:
    // Stores the same object twice: the interface pointer owns a reference, while the class
    // pointer gives access to `find`, which the interface does not offer.
    explicit Kernel(ItemCollection* items) : items_(ComPtr<IItemCollection>::share(items)), registered_(items) {}

    HRESULT STDMETHODCALLTYPE GetVariable(IItemRef* ref, IVariableItem** variable) override {
        // Each of these operations pairs the kind that the reference must have with the view that
        // yields the matching interface.
        return resolve(ref, host::ItemKind::Variable, &IDDItem::AsVariable, variable);
    }
    HRESULT STDMETHODCALLTYPE GetArray(IItemRef* ref, IArrayItem** array) override {
        return resolve(ref, host::ItemKind::Array, &IDDItem::AsArray, array);
    }
    HRESULT STDMETHODCALLTYPE GetCollection(IItemRef* ref, ICollectionItem** collection) override {
        return resolve(ref, host::ItemKind::Collection, &IDDItem::AsCollection, collection);
    }
    HRESULT STDMETHODCALLTYPE GetArrayElement(IArrayItem* array, DOUBLE index, IDDItem** item) override {
        if (!array || !item) return E_POINTER;
        *item = nullptr;
        // Elements can be searched just in arrays made by this file; for another implementation
        // the result stays null with S_OK.
        auto* owner = dynamic_cast<ArrayItem*>(array);
        auto* elements = owner ? owner->elements() : nullptr;
        if (elements)
            for (const auto& entry : elements->entries()) {
                auto* element = dynamic_cast<ArrayElement*>(entry.get());
                // The stored index is an integer and the requested one a double, so 2.0 finds
                // element 2 and 2.5 finds nothing. An element without a reference is passed over.
                // The answer is the registered item that the reference names, or null if there is
                // none.
                if (element && element->index() == index && element->ref())
                    return give(registered_->find(key_of(element->ref())), item);
            }
        // Finding no such element is a valid answer, not an error: the item was set to null above.
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCollectionMember(ICollectionItem* collection, BSTR member,
                                                  IDDItem** item) override {
        if (!collection || !item) return E_POINTER;
        *item = nullptr;
        auto* owner = dynamic_cast<CollectionItem*>(collection);
        auto* members = owner ? owner->members() : nullptr;
        if (members)
            for (const auto& entry : members->entries()) {
                auto* found = dynamic_cast<CollectionMember*>(entry.get());
                // The first member whose name matches exactly and that has a reference decides the
                // answer; upper and lower case are different.
                if (found && found->name() == text(member) && found->ref())
                    return give(registered_->find(key_of(found->ref())), item);
            }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMethod(IItemRef* ref, IMethodItem** method) override {
        return resolve(ref, host::ItemKind::Method, &IDDItem::AsMethod, method);
    }

private:
    template <class I>
    HRESULT resolve(IItemRef* ref, host::ItemKind kind, HRESULT (STDMETHODCALLTYPE IDDItem::*view)(I**), I** out) {
        // Checked before anything is written or read, so `out` can be cleared on the next line.
        if (!ref || !out) return E_POINTER;
        *out = nullptr;
        auto key = key_of(ref);
        // The kind is tested before the lookup. A reference to a variable passed to GetArray fails
        // here, even though the variable itself is registered.
        if (key.first != static_cast<LONG>(kind)) return E_INVALIDARG;
        auto item = registered_->find(key);
        if (!item) return E_INVALIDARG;
        // Calls the chosen As... operation, which adds the reference that the caller will own.
        return (item.get()->*view)(out);
    }

    ComPtr<IItemCollection> items_;  // keeps `registered_` alive
    ItemCollection* registered_;
};

// ---------------------------------------------------------------- class objects

template <class T>
class Factory final : public Object<IClassFactory> {
public:
    // `make` must return a new object that carries its initial reference, because CreateInstance
    // releases exactly one.
    explicit Factory(std::function<T*()> make) : make_(std::move(make)) {}
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        // The objects keep their own count and identity and cannot become part of an outer object.
        if (outer) return CLASS_E_NOAGGREGATION;
        T* made = make_();
        // A new object has count 1. A successful query raises it to 2 and the Release below lowers
        // it to 1, the caller's reference. If the query fails, the Release brings it to 0 and the
        // object is deleted.
        HRESULT hr = made->QueryInterface(riid, object);
        made->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    std::function<T*()> make_;
};

// Makes one class creatable inside this process. The runtime holds its own reference to the
// factory, so the local pointer may go; the cookie returned is what the Host destructor needs to
// end the registration.
template <class Interface, class T>
DWORD offer(std::function<T*()> make) {
    auto factory = ComPtr<IClassFactory>::adopt(new Factory<T>(std::move(make)));
    DWORD cookie = 0;
    // REGCLS_MULTIPLEUSE lets one registration serve any number of creations. COM must already be
    // initialized on the calling thread.
    check(CoRegisterClassObject(host::HostClass<Interface>::clsid, factory.get(), CLSCTX_INPROC_SERVER,
                                REGCLS_MULTIPLEUSE, &cookie));
    return cookie;
}

// For classes whose constructor needs no arguments.
template <class Interface, class T>
DWORD offer() {
    return offer<Interface, T>([] { return new T(); });
}

// Separates the parts with "; " and writes "(none)" for an empty list, so that an existing but
// empty list stays visible.
std::wstring join(const std::vector<std::wstring>& parts) {
    std::wstring out;
    for (const auto& part : parts) out += (out.empty() ? L"" : L"; ") + part;
    return out.empty() ? L"(none)" : out;
}

// "(not set)" means there is no list, or one of a foreign class. A list that exists but is empty
// gives an empty text.
std::wstring refs_text(IRelationItemList* list) {
    auto* refs = dynamic_cast<RelationItemList*>(list);
    if (!refs) return L"(not set)";
    std::wstring out;
    for (const auto& ref : refs->entries()) out += (out.empty() ? L"" : L", ") + ref_text(ref.get());
    return out;
}

}  // namespace

long live_objects() { return live; }

// `items_` and `diagnostics_` are raw pointers that own the initial reference of their objects;
// the destructor releases it by hand.
Host::Host()
    : values_(std::make_shared<std::map<std::wstring, double>>()),
      items_(new ItemCollection()),
      diagnostics_(new Diagnostics()) {
    // adopt takes over the initial reference without adding another, so these four pointers are
    // the sole owners at first.
    model_ = ComPtr<IComponentModel>::adopt(new ComponentModel(items_, diagnostics_));
    kernel_ = ComPtr<IKernel>::adopt(new Kernel(items_));
    commands_ = ComPtr<IItemRefList>::adopt(new ItemRefList());
    relations_ = ComPtr<IItemRefList>::adopt(new ItemRefList());
    // A local copy lets the factory function below capture the shared map instead of `this`, so
    // variables do not depend on the Host object itself.
    auto values = values_;
    // Each call makes one class available to the COM runtime and adds one cookie. VariableItem
    // needs its own function because its constructor takes the map.
    cookies_ = {
        offer<IItemRef, ItemRef>(),
        offer<IItemRefList, ItemRefList>(),
        offer<IVariableItem, VariableItem>([values] { return new VariableItem(values); }),
        offer<ICommandItem, CommandItem>(),
        offer<IMenuItem, MenuItem>(),
        offer<IMethodItem, MethodItem>(),
        offer<IRefreshRelation, RefreshRelation>(),
        offer<IUnitRelation, UnitRelation>(),
        offer<IRelationItemList, RelationItemList>(),
        offer<IArrayItem, ArrayItem>(),
        offer<IArrayElement, ArrayElement>(),
        offer<IArrayElementList, ArrayElementList>(),
        offer<ICollectionItem, CollectionItem>(),
        offer<ICollectionMember, CollectionMember>(),
        offer<ICollectionMemberList, CollectionMemberList>(),
    };
}

// The kernel and the model hold references to the collection, so they go first; the Release calls
// then give up the Host's own. Whatever is still referenced from outside lives on and remains
// counted in `live`.
Host::~Host() {
    kernel_.reset();
    model_.reset();
    commands_.reset();
    relations_.reset();
    items_->Release();
    diagnostics_->Release();
    // Ends the registrations, upon which the runtime lets go of the factories.
    for (DWORD cookie : cookies_) CoRevokeClassObject(cookie);
}

long Host::registered(host::ItemKind kind) const { return items_->count(static_cast<LONG>(kind)); }

std::size_t Host::distinct_objects() const { return items_->distinct_objects(); }

// An empty pointer means that no item of this kind and name is registered; equal names of another
// kind are not considered.
ComPtr<IDDItem> Host::item(const std::wstring& name, host::ItemKind kind) const {
    return items_->find({static_cast<LONG>(kind), name});
}

// The reference points into the diagnostics object and must not be used after the Host is gone.
const std::vector<std::wstring>& Host::diagnostics() const { return diagnostics_->messages(); }

namespace {

// "[label] entry; entry; ..." of an array or collection: `Entry` is the class
// of the list's entries, `list` the list the item holds.
template <class Entry, class Item, class List>
std::wstring describe_entries(const Item& item, const List* list, const wchar_t* none) {
    std::wstring out = item.label() ? L"[" + *item.label() + L"] " : L"";
    // A missing list is reported with the caller's own words, such as "(no elements)", and so
    // differs from an empty list, which `join` writes as "(none)".
    if (!list) return out + none;
    std::vector<std::wstring> parts;
    for (const auto& entry : list->entries()) parts.push_back(dynamic_cast<Entry*>(entry.get())->describe());
    // With the label L and two elements the result is "[L] 0 a/9; 2 b/9".
    return out + join(parts);
}

}  // namespace

// The pointer is borrowed. Null and arrays of another implementation both fail the cast and give
// the fixed text, so this can be called on whatever the module returned.
std::wstring Host::describe(IArrayItem* array) {
    auto* item = dynamic_cast<ArrayItem*>(array);
    if (!item) return L"(not a host array)";
    return describe_entries<ArrayElement>(*item, item->elements(), L"(no elements)");
}

std::wstring Host::describe(ICollectionItem* collection) {
    auto* item = dynamic_cast<CollectionItem*>(collection);
    if (!item) return L"(not a host collection)";
    return describe_entries<CollectionMember>(*item, item->members(), L"(no members)");
}

std::wstring Host::describe(IRefreshRelation* relation) {
    auto* item = dynamic_cast<RefreshRelation*>(relation);
    if (!item) return L"(not a host refresh relation)";
    // One trigger and one refreshed variable read "refresh: a/0; trigger: b/0".
    return L"refresh: " + refs_text(item->refresh().get()) + L"; trigger: " + refs_text(item->trigger().get());
}

std::wstring Host::describe(IUnitRelation* relation) {
    auto* item = dynamic_cast<UnitRelation*>(relation);
    if (!item) return L"(not a host unit relation)";
    // The unit comes first as a single reference, then the variables as a list: "unit: u/0;
    // variables: a/0, b/0".
    return L"unit: " + ref_text(item->unit()) + L"; variables: " + refs_text(item->variables().get());
}

}  // namespace qx::test_host
