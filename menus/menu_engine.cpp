#include "menus/menu_engine.h"

namespace qx::menus {
namespace {

// The reference an entry shows; nothing when a member does not resolve.
ComPtr<IItemRef> reference(const Context& context, const Entry& entry) {
    switch (entry.source) {
        case Entry::Source::Item: return make_ref(entry.name, entry.kind);
        case Entry::Source::DynamicValue:
            return member_reference(context, u"dynamic_variables", entry.element, u"DIGITAL_VALUE", entry.site,
                                    kMenuEntryMember);
        case Entry::Source::ConnectionMember: return collection_member_reference(context, u"DTMData", entry.name);
    }
    // Reached only if `source` holds none of the three enumerators.
    return nullptr;
}

}  // namespace

void fill(const Context& context, const MenuRecord& record, IMenuItem* menu) {
    if (record.label) set_text(menu, &IMenuItem::put_Label, *record.label);
    auto list = install_new_list(menu, &IMenuItem::putref_Entries, &IMenuItem::get_Entries);
    for (const Entry& entry : record.entries) {
        if (!holds(context, entry.condition)) continue;
        auto item = create<IMenuEntry>();
        check(item->putref_Ref(reference(context, entry).get()));
        for (LONG index = 0; index < host::kMenuQualifierCount; ++index)
            if (entry.qualifiers & (1u << index)) check(item->SetQualifier(index, VARIANT_TRUE));
        check(list->Add(item.get(), 0, 0));
    }
}

}  // namespace qx::menus
