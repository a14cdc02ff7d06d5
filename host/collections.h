// The host objects that describe a collection.
#pragma once

#include "host/common.h"

// A collection is built from the inside out: a member gets its name, texts and item reference,
// goes into a member list, and the list goes to the collection item. The name is the key by which
// IKernel::GetCollectionMember finds the member. get_AsItem gives the view that can be registered
// with the model.
struct ICollectionMember : IUnknown {
    QX_IID("de8d0dee-7a04-4607-9925-5d3ec6d34454");
    QX_METHOD(put_Name)(BSTR name) = 0;
    QX_METHOD(put_Description)(BSTR description) = 0;
    QX_METHOD(put_Help)(BSTR help) = 0;
    QX_METHOD(putref_Ref)(IItemRef* ref) = 0;
};

struct ICollectionMemberList : IUnknown {
    QX_IID("8cd3691b-8099-44d3-9f9b-52efcfbd6d6c");
    QX_METHOD(Add)(ICollectionMember* member) = 0;
};

struct ICollectionItem : IUnknown {
    QX_IID("87032825-d8a1-4beb-9789-5b6b203e6331");
    QX_METHOD(get_Members)(ICollectionMemberList** members) = 0;
    QX_METHOD(putref_Members)(ICollectionMemberList* members) = 0;
    QX_METHOD(put_Label)(BSTR label) = 0;
    QX_METHOD(putref_Ref)(IItemRef* ref) = 0;
    QX_METHOD(get_AsItem)(IDDItem** item) = 0;
};
