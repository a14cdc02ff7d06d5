// The host objects that describe a menu.
#pragma once

#include "host/common.h"

// A menu is a list of entries, each pointing at an item by reference and carrying numbered on/off
// qualifiers. Entries are added to an entry list, which putref_Entries gives to the menu item. The
// label and the menu's own reference are set on the item itself.
struct IMenuEntry : IUnknown {
    QX_IID("cc09b3a2-ded9-4e41-b67b-249ddd56f93c");
    QX_METHOD(putref_Ref)(IItemRef* ref) = 0;
    // On is VARIANT_TRUE, which is -1, not the 1 that a C++ true converts to.
    QX_METHOD(SetQualifier)(LONG index, VARIANT_BOOL on) = 0;
};

struct IMenuEntryList : IUnknown {
    QX_IID("2c2fa4e8-d2ef-454d-823f-b0a36dc03ecc");
    QX_METHOD(Add)(IMenuEntry* entry, LONG before, LONG after) = 0;
};

struct IMenuItem : IUnknown {
    QX_IID("a3d52d5f-3cf0-444e-b30b-e8540f85ba26");
    QX_METHOD(get_Entries)(IMenuEntryList** entries) = 0;
    QX_METHOD(putref_Entries)(IMenuEntryList* entries) = 0;
    QX_METHOD(put_Label)(BSTR label) = 0;
    QX_METHOD(putref_Ref)(IItemRef* ref) = 0;
    QX_METHOD(get_AsItem)(IDDItem** item) = 0;
};

namespace qx::host {

// Indexes of MenuEntry.SetQualifier.
inline constexpr LONG kDisplayValueQualifier = 0;  // the item's value is shown in the menu
inline constexpr LONG kReadOnlyQualifier = 1;      // the item cannot be changed from this menu
inline constexpr LONG kMenuQualifierCount = 2;

}  // namespace qx::host
