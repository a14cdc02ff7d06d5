// The host objects that describe refresh and unit relations.
#pragma once

#include "host/common.h"

// Both relations tie lists of item references together. A refresh relation has two lists, the
// triggers and the items to refresh; a unit relation has one list of variables and a single
// reference to the unit variable. Lists are filled with Add, then handed over with putref calls.
struct IRelationItemList : IUnknown {
    QX_IID("e0aef478-2774-49b9-8e31-122020af67c4");
    QX_METHOD(Add)(IItemRef* ref) = 0;
};

struct IRefreshRelation : IUnknown {
    QX_IID("b40fd2ff-d711-482d-ab62-5aed6a34a6cd");
    QX_METHOD(get_RefreshItems)(IRelationItemList** items) = 0;
    // Both lists have the same type, so exchanging this with putref_TriggerItems compiles and
    // reverses the relation.
    QX_METHOD(putref_RefreshItems)(IRelationItemList* items) = 0;
    QX_METHOD(get_TriggerItems)(IRelationItemList** items) = 0;
    QX_METHOD(putref_TriggerItems)(IRelationItemList* items) = 0;
    QX_METHOD(putref_Ref)(IItemRef* ref) = 0;
    QX_METHOD(get_AsItem)(IDDItem** item) = 0;
};

struct IUnitRelation : IUnknown {
    QX_IID("29ec2941-2967-4c47-a2fb-3af17cca5036");
    QX_METHOD(get_Variables)(IRelationItemList** variables) = 0;
    QX_METHOD(putref_Variables)(IRelationItemList* variables) = 0;
    QX_METHOD(putref_UnitVariable)(IItemRef* unit) = 0;
    QX_METHOD(putref_Ref)(IItemRef* ref) = 0;
    QX_METHOD(get_AsItem)(IDDItem** item) = 0;
};
