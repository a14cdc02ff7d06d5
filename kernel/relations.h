// The host objects that describe refresh and unit relations.
#pragma once

#include "kernel/items.h"

namespace qx::kernel {

class RelationItemList final : public AppendList<RelationItemList, IRelationItemList, ItemRef> {
public:
    static constexpr std::string_view kName = "RelationItemList";
    using AppendList::AppendList;
};

// Keeps two separate lists, refresh and trigger. Both exist from construction, so the module can
// fetch either one and append to it without having to set a list first.
class RefreshRelation final : public ItemObject<RefreshRelation, IRefreshRelation, host::ItemKind::RefreshRelation> {
public:
    static constexpr std::string_view kName = "RefreshRelation";
    struct Data {
        Ptr<RelationItemList> refresh, trigger;
    };

    // The base is built first and takes the session, so the parameter is already moved from when
    // data_ is initialised; the lists therefore get their session from shared_session().
    explicit RefreshRelation(SessionRef session)
        : ItemObject(std::move(session)),
          data_{RelationItemList::make(shared_session()), RelationItemList::make(shared_session())} {}

    HRESULT STDMETHODCALLTYPE get_RefreshItems(IRelationItemList** list) override {
        return give(__func__, data_.refresh, list);
    }
    HRESULT STDMETHODCALLTYPE putref_RefreshItems(IRelationItemList* list) override {
        return store(__func__, data_.refresh, list);
    }
    HRESULT STDMETHODCALLTYPE get_TriggerItems(IRelationItemList** list) override {
        return give(__func__, data_.trigger, list);
    }
    HRESULT STDMETHODCALLTYPE putref_TriggerItems(IRelationItemList* list) override {
        return store(__func__, data_.trigger, list);
    }

    const Data& data() const { return data_; }
    // Passes on the base's children, then both lists. A new member that holds a host object has to
    // be added here as well, or this walk does not reach it.
    void for_each_child(const Visitor& visitor) const override {
        ItemObject::for_each_child(visitor);
        visit_all(visitor, data_.refresh, data_.trigger);
    }

private:
    Data data_;
};

class UnitRelation final : public ItemObject<UnitRelation, IUnitRelation, host::ItemKind::UnitRelation> {
public:
    static constexpr std::string_view kName = "UnitRelation";
    struct Data {
        Ptr<RelationItemList> variables;
        // Empty until something is stored, which leaves room to tell a unit that was never set
        // from one set to nothing.
        std::optional<Ptr<ItemRef>> unit_variable;
    };

    // The empty braces leave unit_variable without a value, while the variable list is there from
    // the start.
    explicit UnitRelation(SessionRef session)
        : ItemObject(std::move(session)), data_{RelationItemList::make(shared_session()), {}} {}

    HRESULT STDMETHODCALLTYPE get_Variables(IRelationItemList** list) override {
        return give(__func__, data_.variables, list);
    }
    HRESULT STDMETHODCALLTYPE putref_Variables(IRelationItemList* list) override {
        return store(__func__, data_.variables, list);
    }
    // The unit has a setter and no getter in this class; host code reads it back through data().
    HRESULT STDMETHODCALLTYPE putref_UnitVariable(IItemRef* unit) override {
        return store(__func__, data_.unit_variable, unit);
    }

    const Data& data() const { return data_; }
    void for_each_child(const Visitor& visitor) const override {
        ItemObject::for_each_child(visitor);
        visit_all(visitor, data_.variables, data_.unit_variable);
    }

private:
    Data data_;
};

}  // namespace qx::kernel
