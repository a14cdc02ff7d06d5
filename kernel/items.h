// What the host objects that describe DD items share: item references and
// their lists, flag sets, the generic item view and the item object base; one
// header per family (arrays.h, variables.h, commands.h, ...) builds on it.
// Each object stores exactly what the module set; an attribute the module
// never set stays empty (std::nullopt), so a host default is visible as such.
// Operations trace themselves and validate what the module passes.
#pragma once

#include <bit>
#include <set>

#include "kernel/object.h"
#include "platform/short_name.h"

namespace qx::kernel {

class ItemRef final : public HostObjectOf<ItemRef, IItemRef> {
public:
    static constexpr std::string_view kName = "ItemRef";
    struct Data {
        // Kept in the object itself: ItemRefs are the most numerous host
        // objects (the module makes one for every value it reads).
        std::optional<ShortName> name;
        std::optional<LONG> kind;
    };

    explicit ItemRef(SessionRef session) : HostObjectOf(std::move(session)) {}
    // An ItemRef the host makes itself, already initialised.
    static Ptr<ItemRef> named(SessionRef session, std::u16string_view name, host::ItemKind kind);

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override { return give(__func__, name_or_blank(), name); }
    HRESULT STDMETHODCALLTYPE get_Kind(LONG* kind) override { return give(__func__, data_.kind.value_or(0), kind); }
    HRESULT STDMETHODCALLTYPE Init(BSTR name, LONG kind) override {
        if (HRESULT hr = trace(__func__, name, kind); FAILED(hr)) return hr;
        data_.name.emplace(Bstr::view_of(name));
        data_.kind = kind;
        return S_OK;
    }

    // ItemRef("name",kind), or ItemRef() before Init.
    std::string trace_text() const override;
    const Data& data() const { return data_; }
    // The name, "" before Init.
    std::u16string_view name_or_blank() const { return data_.name ? data_.name->view() : u""; }

private:
    Data data_;
};

// ------------------------------------------------------------------ lists
// A host list of objects of class Element, in the order the module built it.
template <class Derived, class I, class Element>
class ListObject : public HostObjectOf<Derived, I> {
public:
    using ElementInterface = typename Element::Interface;

    explicit ListObject(SessionRef session) : HostObjectOf<Derived, I>(std::move(session)) {}

    const std::vector<Ptr<Element>>& items() const { return items_; }
    // An element the host adds itself, at the end.
    void push_back(Ptr<Element> element) { items_.push_back(std::move(element)); }
    void for_each_child(const HostObject::Visitor& visitor) const override { visit(visitor, items_); }

protected:
    // Add with two positions: `before` n > 0 inserts before the n-th element
    // (so 1 inserts at the front), else `after` n > 0 inserts after the n-th,
    // else (0, 0) appends.
    HRESULT insert(const char* operation, ElementInterface* element, LONG before, LONG after) {
        if (HRESULT hr = this->trace(operation, element, before, after); FAILED(hr)) return hr;
        std::size_t size = items_.size();
        if (before < 0 || after < 0) return E_INVALIDARG;
        if (before > 0) return place(element, static_cast<std::size_t>(before - 1));
        if (after > 0)
            return static_cast<std::size_t>(after) <= size ? place(element, static_cast<std::size_t>(after))
                                                           : E_INVALIDARG;
        return place(element, size);
    }
    HRESULT append(const char* operation, ElementInterface* element) {
        if (HRESULT hr = this->trace(operation, element); FAILED(hr)) return hr;
        return place(element, items_.size());
    }
    HRESULT count(const char* operation, LONG* count) {
        return this->give(operation, static_cast<LONG>(items_.size()), count);
    }
    // Positions count from 1.
    HRESULT item(const char* operation, LONG position, ElementInterface** element) {
        if (HRESULT hr = this->trace(operation, position); FAILED(hr)) return hr;
        if (!element) return E_POINTER;
        *element = nullptr;
        if (this->gives_nothing()) return S_OK;
        if (position < 1 || static_cast<std::size_t>(position) > items_.size()) return DISP_E_BADINDEX;
        *element = items_[static_cast<std::size_t>(position - 1)].get();
        (*element)->AddRef();
        return S_OK;
    }

private:
    HRESULT place(ElementInterface* element, std::size_t position) {
        if (!element) return E_POINTER;
        if (position > items_.size()) return E_INVALIDARG;
        Element* found = host_cast<Element>(this->session(), element);
        if (!found) return E_INVALIDARG;
        if (items_.empty()) items_.reserve(kFirstRoom);
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), Ptr<Element>::share(found));
        return S_OK;
    }

    std::vector<Ptr<Element>> items_;
};

// A list whose Add appends.
template <class Derived, class I, class Element>
class AppendList : public ListObject<Derived, I, Element> {
public:
    using ListObject<Derived, I, Element>::ListObject;
    HRESULT STDMETHODCALLTYPE Add(typename Element::Interface* element) override {
        return this->append(__func__, element);
    }
};

// A list whose Add takes the two positions.
template <class Derived, class I, class Element>
class PositionedList : public ListObject<Derived, I, Element> {
public:
    using ListObject<Derived, I, Element>::ListObject;
    HRESULT STDMETHODCALLTYPE Add(typename Element::Interface* element, LONG before, LONG after) override {
        return this->insert(__func__, element, before, after);
    }
};

// A positioned list that can also be walked with Count and Item.
template <class Derived, class I, class Element>
class CountedList : public PositionedList<Derived, I, Element> {
public:
    using PositionedList<Derived, I, Element>::PositionedList;
    HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override { return this->count(__func__, count); }
    HRESULT STDMETHODCALLTYPE get_Item(LONG position, typename Element::Interface** element) override {
        return this->item(__func__, position, element);
    }
};

class ItemRefList final : public CountedList<ItemRefList, IItemRefList, ItemRef> {
public:
    static constexpr std::string_view kName = "ItemRefList";
    using CountedList::CountedList;
};

// A set of independent flags, each unset until the module sets it.
template <class Derived, class I, std::size_t N>
class FlagSetObject : public HostObjectOf<Derived, I> {
public:
    using Flags = std::array<std::optional<bool>, N>;

    explicit FlagSetObject(SessionRef session) : HostObjectOf<Derived, I>(std::move(session)) {}

    HRESULT STDMETHODCALLTYPE SetFlag(LONG index, VARIANT_BOOL on) override {
        if (HRESULT hr = this->trace(__func__, index, Flag{on}); FAILED(hr)) return hr;
        if (index < 0 || index >= static_cast<LONG>(N)) return E_INVALIDARG;
        flags_[static_cast<std::size_t>(index)] = on != VARIANT_FALSE;
        return S_OK;
    }
    const Flags& flags() const { return flags_; }

private:
    Flags flags_;
};

// Flags by index, all off until the module switches one on. The indexes
// below 64, which are all the module uses, are kept as bits, any others in a
// set, so that switching a flag costs no allocation.
class FlagsByIndex {
public:
    // `index` is not negative.
    void set(LONG index, bool on) {
        if (index < 64) {
            auto bit = std::uint64_t{1} << index;
            low_ = on ? low_ | bit : low_ & ~bit;
        } else if (on) {
            high_.insert(index);
        } else {
            high_.erase(index);
        }
    }
    // The indexes of the flags switched on, ascending.
    std::vector<LONG> on() const {
        std::vector<LONG> indexes;
        for (std::uint64_t rest = low_; rest != 0; rest &= rest - 1) indexes.push_back(std::countr_zero(rest));
        indexes.insert(indexes.end(), high_.begin(), high_.end());
        return indexes;
    }

private:
    std::uint64_t low_ = 0;
    std::set<LONG> high_;
};

// The generic view of an item, as the item collection holds it.
class DDItemView final : public HostObjectOf<DDItemView, IDDItem> {
public:
    static constexpr std::string_view kName = "DDItem";

    DDItemView(SessionRef session, Ptr<HostObject> item)
        : HostObjectOf(std::move(session)), item_(std::move(item)) {}

    HRESULT STDMETHODCALLTYPE get_Ref(IItemRef** ref) override;
    HRESULT STDMETHODCALLTYPE AsVariable(IVariableItem** variable) override;
    HRESULT STDMETHODCALLTYPE AsMethod(IMethodItem** method) override;
    HRESULT STDMETHODCALLTYPE AsArray(IArrayItem** array) override;
    HRESULT STDMETHODCALLTYPE AsCollection(ICollectionItem** collection) override;

    HostObject& item() const { return *item_.get(); }
    std::string describe() const override { return "DDItem of " + item_->describe(); }
    void for_each_child(const Visitor& visitor) const override { visit(visitor, item_); }

private:
    template <class I>
    HRESULT view_as(const char* operation, I** out);

    Ptr<HostObject> item_;
};

// What the item objects of every kind share: Ref and AsItem. A new view is
// made for every AsItem, so that an item and its view never hold each other.
template <class Derived, class I, host::ItemKind Kind>
class ItemObject : public HostObjectOf<Derived, I> {
public:
    static constexpr host::ItemKind kKind = Kind;

    explicit ItemObject(SessionRef session) : HostObjectOf<Derived, I>(std::move(session)) {}

    HRESULT STDMETHODCALLTYPE putref_Ref(IItemRef* ref) override { return this->store(__func__, ref_, ref); }
    HRESULT STDMETHODCALLTYPE get_AsItem(IDDItem** item) override {
        if (HRESULT hr = this->trace(__func__); FAILED(hr)) return hr;
        if (!item) return E_POINTER;
        *item = nullptr;
        if (this->gives_nothing()) return S_OK;
        *item = DDItemView::make(this->shared_session(), Ptr<HostObject>::share(this)).detach();
        return S_OK;
    }

    ItemRef* item_ref() const override { return ref_ && *ref_ ? ref_->get() : nullptr; }
    std::optional<host::ItemKind> item_kind() const override { return Kind; }
    // The host sets the reference of the fresh objects it computes on.
    void set_ref(Ptr<ItemRef> ref) { ref_ = std::move(ref); }
    std::string describe() const override {
        std::string text(this->class_name());
        if (const ItemRef* ref = item_ref()) text.append(" ").append(ref->trace_text());
        return text;
    }
    void for_each_child(const HostObject::Visitor& visitor) const override { visit(visitor, ref_); }

private:
    std::optional<Ptr<ItemRef>> ref_;
};

}  // namespace qx::kernel
