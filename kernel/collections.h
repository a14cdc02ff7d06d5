// The host objects that describe a collection.
#pragma once

#include "kernel/items.h"

namespace qx::kernel {

// Holds what the module reports about a collection: an item with a label and a list of named
// members, each of which may refer to an item. The module writes through the put and putref
// methods, and get_Members gives it the list made at construction or the one that last replaced
// it. The host reads the result through data().
class CollectionMember final : public HostObjectOf<CollectionMember, ICollectionMember> {
public:
    static constexpr std::string_view kName = "CollectionMember";
    struct Data {
        HostText name, description, help;
        std::optional<Ptr<ItemRef>> ref;
    };

    explicit CollectionMember(SessionRef session) : HostObjectOf(std::move(session)) {}

    HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override { return store(__func__, data_.name, name); }
    HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override { return store(__func__, data_.description, text); }
    HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return store(__func__, data_.help, text); }
    HRESULT STDMETHODCALLTYPE putref_Ref(IItemRef* ref) override { return store(__func__, data_.ref, ref); }

    const Data& data() const { return data_; }
    // Mutable so that capture() can move the texts out of a member with no other holder.
    Data& data() { return data_; }
    void for_each_child(const Visitor& visitor) const override { visit(visitor, data_.ref); }

private:
    Data data_;
};

class CollectionMemberList final : public AppendList<CollectionMemberList, ICollectionMemberList, CollectionMember> {
public:
    static constexpr std::string_view kName = "CollectionMemberList";
    using AppendList::AppendList;
};

class CollectionItem final : public ItemObject<CollectionItem, ICollectionItem, host::ItemKind::Collection> {
public:
    static constexpr std::string_view kName = "CollectionItem";
    struct Data {
        Ptr<CollectionMemberList> members;
        HostText label;
    };

    // Data lists members before label, so the initialiser does too; shared_session() is used
    // because session has already been moved into the base.
    explicit CollectionItem(SessionRef session)
        : ItemObject(std::move(session)), data_{CollectionMemberList::make(shared_session()), {}} {}

    HRESULT STDMETHODCALLTYPE get_Members(ICollectionMemberList** list) override {
        return give(__func__, data_.members, list);
    }
    HRESULT STDMETHODCALLTYPE putref_Members(ICollectionMemberList* list) override {
        return store(__func__, data_.members, list);
    }
    HRESULT STDMETHODCALLTYPE put_Label(BSTR label) override { return store(__func__, data_.label, label); }

    const Data& data() const { return data_; }
    Data& data() { return data_; }
    void for_each_child(const Visitor& visitor) const override {
        // Reports just the item's own handles; a member's ref is reported by the member, so no
        // handle is counted twice.
        ItemObject::for_each_child(visitor);
        visit(visitor, data_.members);
    }

private:
    Data data_;
};

}  // namespace qx::kernel
