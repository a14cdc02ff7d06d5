// The host library's creatable classes. The module makes every host object it
// hands over with CoCreateInstance and these class identifiers; a host makes
// them available with CoRegisterClassObject.
#pragma once

#include <cstddef>

#include "host/module.h"

namespace qx::host {

// The class identifier behind each creatable interface, and the class's
// place in this list (a slot for whoever keeps something per class).
template <class Interface>
struct HostClass;

// Only the interfaces given here get a definition of HostClass. The primary template is merely
// declared, so asking for the clsid of another interface, such as IDDItem, fails to compile
// instead of creating a wrong object. The clsid names the class and the interface's own iid names
// the view of it; CoCreateInstance needs both, and they differ. The macro ends without a
// semicolon, which each use supplies.
#define QX_HOST_CLASS(Interface, place, text)                \
    template <>                                             \
    struct HostClass<Interface> {                           \
        static constexpr std::size_t slot = place;          \
        static constexpr CLSID clsid = qx::make_guid(text); \
    }

// The places run from 0 without gaps or repeats, so a place can serve directly as an array index.
// Two classes with the same place would share whatever is kept there, and the compiler would not
// object.
QX_HOST_CLASS(IItemRef, 0, "e7e944dc-7285-49e8-a515-1b36f58a5ee2");
QX_HOST_CLASS(IItemRefList, 1, "908e2556-7278-4a75-a30b-dcba542fc55b");
QX_HOST_CLASS(IVariableItem, 2, "314e65b3-d77e-4073-8fd9-c93501b64dae");
QX_HOST_CLASS(IVariableType, 3, "56d7727e-77ce-4fe5-bd40-846a8d446daa");
QX_HOST_CLASS(IEnumEntry, 4, "cc76ece9-8405-4f08-819f-db8083ca6e50");
QX_HOST_CLASS(IBitEnumEntry, 5, "13b4faed-e4b1-42ce-b844-bf192635f7c0");
QX_HOST_CLASS(IStatusClassSet, 6, "9c2b1ccd-3f59-43d3-94e2-54b2cb654cf8");
QX_HOST_CLASS(IOutputClassList, 7, "d55462a3-4e9a-4197-b09a-66d06146b5d3");
QX_HOST_CLASS(IOutputClass, 8, "dd938253-ae77-4772-92be-ff8cbe727808");
QX_HOST_CLASS(IValueList, 9, "14d7ac29-c9b6-4d5e-a5ff-4471188fbcaa");
QX_HOST_CLASS(ICommandItem, 10, "14fea6d0-4878-4a5c-a87a-b0c5493aa305");
// ITransactionList has no class here: a command hands out its own list through get_Transactions,
// so only the transactions put into it need creating.
QX_HOST_CLASS(ITransaction, 11, "ef087759-b898-4e4b-b7a6-0253457bf43e");
QX_HOST_CLASS(IDataItemList, 12, "ab95dc80-bf70-498b-8a33-28dbdf0d9718");
QX_HOST_CLASS(IDataItem, 13, "aedf0627-ff43-4612-8239-d5f9b91f875d");
QX_HOST_CLASS(IResponseCodeList, 14, "291c9669-6013-424f-a47d-67446d77afd5");
QX_HOST_CLASS(IResponseCode, 15, "4d6b8829-a140-4805-8e74-2756fcb1e559");
QX_HOST_CLASS(IArrayItem, 16, "890e124f-cc1e-46a1-80c9-292ebdca9c28");
QX_HOST_CLASS(IArrayElement, 17, "b0c442a0-f560-4932-89b2-0f3ceffc8bb5");
QX_HOST_CLASS(IArrayElementList, 18, "c66be88f-12e5-4f9f-8a83-2260ae66b3c3");
QX_HOST_CLASS(ICollectionItem, 19, "db64d169-6867-439f-844e-a57693a472a6");
QX_HOST_CLASS(ICollectionMember, 20, "1ab72a10-41ee-46c8-81fb-146c394fb88a");
QX_HOST_CLASS(ICollectionMemberList, 21, "8f7f8541-6af7-48c5-8b8d-cf19280e6d15");
QX_HOST_CLASS(IMenuItem, 22, "febf7094-d6a6-4b58-be9b-6451b1528601");
QX_HOST_CLASS(IMenuEntry, 23, "d665b090-2b37-4531-9921-18244493dbb1");
QX_HOST_CLASS(IMenuEntryList, 24, "0971e73a-8c12-4daa-aaef-bf75f898d418");
QX_HOST_CLASS(IMethodItem, 25, "24afdf88-f03d-47ee-95b7-8205649288ff");
QX_HOST_CLASS(IMethodLocalString, 26, "af76f245-d62b-4000-a7aa-2723a87ac0fa");
QX_HOST_CLASS(IRefreshRelation, 27, "b84aec52-13a2-4279-a8c1-8f60bdbf5421");
QX_HOST_CLASS(IUnitRelation, 28, "1557ba59-720c-423a-bdf9-0f317ae31635");
QX_HOST_CLASS(IRelationItemList, 29, "0edad2b6-bba0-48d0-b706-77d0a8e749f8");

#undef QX_HOST_CLASS

// One more than the highest place, 29, so an array of this size has room for each slot. It is not
// derived from the list: a class added at place 30 needs 31 here, or its slot would fall past the
// end of such an array.
inline constexpr std::size_t kHostClasses = 30;

}  // namespace qx::host
