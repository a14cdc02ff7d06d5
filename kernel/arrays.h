// The host objects that describe an array.
#pragma once

#include "kernel/items.h"

namespace qx::kernel {

// Receives an array's description from the module through COM property calls and keeps it for the
// host to read. An array item has a list, the list holds the elements, and an element may refer to
// an item. The property methods write into plain Data structs, which capture() later turns into an
// ArraySnapshot. Classes that hold handles report them through for_each_child, which the reference
// audit relies on.
class ArrayElement final : public HostObjectOf<ArrayElement, IArrayElement> {
public:
    static constexpr std::string_view kName = "ArrayElement";
    struct Data {
        std::optional<LONG> index;
        HostText description, help;
        std::optional<Ptr<ItemRef>> ref;
    };

    explicit ArrayElement(SessionRef session) : HostObjectOf(std::move(session)) {}

    // An index that was never put reads as 0 here, while data() still shows it as unset.
    HRESULT STDMETHODCALLTYPE get_Index(LONG* index) override { return give(__func__, data_.index.value_or(0), index); }
    HRESULT STDMETHODCALLTYPE put_Index(LONG index) override { return store(__func__, data_.index, index); }
    HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override { return store(__func__, data_.description, text); }
    HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return store(__func__, data_.help, text); }
    HRESULT STDMETHODCALLTYPE putref_Ref(IItemRef* ref) override { return store(__func__, data_.ref, ref); }

    const Data& data() const { return data_; }
    Data& data() { return data_; }
    void for_each_child(const Visitor& visitor) const override { visit(visitor, data_.ref); }

private:
    Data data_;
};

class ArrayElementList final : public CountedList<ArrayElementList, IArrayElementList, ArrayElement> {
public:
    static constexpr std::string_view kName = "ArrayElementList";
    using CountedList::CountedList;
};

class ArrayItem final : public ItemObject<ArrayItem, IArrayItem, host::ItemKind::Array> {
public:
    static constexpr std::string_view kName = "ArrayItem";
    struct Data {
        HostText label;
        Ptr<ArrayElementList> elements;
    };

    // The session is moved into the base first, so the list must take it from shared_session(),
    // not from the emptied parameter.
    explicit ArrayItem(SessionRef session)
        : ItemObject(std::move(session)), data_{{}, ArrayElementList::make(shared_session())} {}

    HRESULT STDMETHODCALLTYPE put_Label(BSTR label) override { return store(__func__, data_.label, label); }
    HRESULT STDMETHODCALLTYPE get_Elements(IArrayElementList** list) override {
        return give(__func__, data_.elements, list);
    }
    HRESULT STDMETHODCALLTYPE putref_Elements(IArrayElementList* list) override {
        return store(__func__, data_.elements, list);
    }

    const Data& data() const { return data_; }
    Data& data() { return data_; }
    void for_each_child(const Visitor& visitor) const override {
        // The base may hold handles of its own; leaving them out would make the audit report the
        // objects behind them as leaked or held elsewhere.
        ItemObject::for_each_child(visitor);
        visit(visitor, data_.elements);
    }

private:
    Data data_;
};

}  // namespace qx::kernel
