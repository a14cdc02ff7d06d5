// The host objects that describe a menu.
#pragma once

#include "kernel/items.h"

namespace qx::kernel {

class MenuEntry final : public HostObjectOf<MenuEntry, IMenuEntry> {
public:
    static constexpr std::string_view kName = "MenuEntry";
    struct Data {
        // Empty until putref_Ref stores a reference, so an entry the module never pointed at an
        // item can be told apart.
        std::optional<Ptr<ItemRef>> ref;
        FlagsByIndex qualifiers;
    };

    explicit MenuEntry(SessionRef session) : HostObjectOf(std::move(session)) {}

    HRESULT STDMETHODCALLTYPE putref_Ref(IItemRef* ref) override { return store(__func__, data_.ref, ref); }
    HRESULT STDMETHODCALLTYPE SetQualifier(LONG index, VARIANT_BOOL on) override {
        if (HRESULT hr = trace(__func__, index, Flag{on}); FAILED(hr)) return hr;
        // FlagsByIndex shifts by the index and requires it not to be negative, so this check must
        // come before set.
        if (index < 0) return E_INVALIDARG;
        data_.qualifiers.set(index, on != VARIANT_FALSE);
        return S_OK;
    }

    const Data& data() const { return data_; }
    void for_each_child(const Visitor& visitor) const override { visit(visitor, data_.ref); }

private:
    Data data_;
};

// Entries are placed by Add's two positions: with A and B in the list, adding C with (2, 0) gives
// A, C, B, and with (0, 2) gives A, B, C.
class MenuEntryList final : public PositionedList<MenuEntryList, IMenuEntryList, MenuEntry> {
public:
    static constexpr std::string_view kName = "MenuEntryList";
    using PositionedList::PositionedList;
};

class MenuItem final : public ItemObject<MenuItem, IMenuItem, host::ItemKind::Menu> {
public:
    static constexpr std::string_view kName = "MenuItem";
    struct Data {
        Ptr<MenuEntryList> entries;
        HostText label;
    };

    // The parameter is moved into the base first, so the entry list takes its session from
    // shared_session(). Making the list here means get_Entries has one to give before the module
    // puts its own.
    explicit MenuItem(SessionRef session)
        : ItemObject(std::move(session)), data_{MenuEntryList::make(shared_session()), {}} {}

    HRESULT STDMETHODCALLTYPE get_Entries(IMenuEntryList** list) override {
        return give(__func__, data_.entries, list);
    }
    HRESULT STDMETHODCALLTYPE putref_Entries(IMenuEntryList* list) override {
        return store(__func__, data_.entries, list);
    }
    HRESULT STDMETHODCALLTYPE put_Label(BSTR label) override { return store(__func__, data_.label, label); }

    const Data& data() const { return data_; }
    Data& data() { return data_; }
    void for_each_child(const Visitor& visitor) const override {
        // This override hides the base's, so the base is called to keep the item's reference among
        // the visited children.
        ItemObject::for_each_child(visitor);
        visit(visitor, data_.entries);
    }

private:
    Data data_;
};

}  // namespace qx::kernel
