// The host objects common to every item kind.
#pragma once

#include "host/interface.h"

struct IVariableItem;
struct IMethodItem;
struct IArrayItem;
struct ICollectionItem;
struct IMethodContext;

struct IItemRef : IUnknown {
    QX_IID("ab0a118b-d610-45a4-9b5a-6d8650d7941b");
    QX_METHOD(get_Name)(BSTR* name) = 0;
    QX_METHOD(get_Kind)(LONG* kind) = 0;
    QX_METHOD(Init)(BSTR name, LONG kind) = 0;
};

struct IDDItem : IUnknown {
    QX_IID("306a1388-0782-451d-a5b9-d9149f71dd33");
    QX_METHOD(get_Ref)(IItemRef** ref) = 0;
    QX_METHOD(AsVariable)(IVariableItem** variable) = 0;
    QX_METHOD(AsMethod)(IMethodItem** method) = 0;
    QX_METHOD(AsArray)(IArrayItem** array) = 0;
    QX_METHOD(AsCollection)(ICollectionItem** collection) = 0;
};

struct IItemCollection : IUnknown {
    QX_IID("886c4093-8df3-4907-be15-e4c5b01ffd30");
    // The registered item with the reference's name and kind; none if absent.
    QX_METHOD(Item)(IItemRef* ref, IDDItem** item) = 0;
    QX_METHOD(Add)(IDDItem* item) = 0;
};

struct IDiagnostics : IUnknown {
    QX_IID("adf0d323-d3cc-4b0d-b9ff-a4078694bfa4");
    QX_METHOD(Add)(BSTR message) = 0;
};

// A list of item references. `Add` with (0, 0) appends, with (1, 0) inserts
// at the front; Count and Item (1-based) enumerate it.
struct IItemRefList : IUnknown {
    QX_IID("c35a9535-0329-46c0-baf5-f49f38adb831");
    QX_METHOD(Add)(IItemRef* ref, LONG before, LONG after) = 0;
    QX_METHOD(get_Count)(LONG* count) = 0;
    QX_METHOD(get_Item)(LONG position, IItemRef** ref) = 0;
};

struct IKernel : IUnknown {
    QX_IID("7db6d517-3441-44dd-a213-9cde23e2146f");
    QX_METHOD(GetVariable)(IItemRef* ref, IVariableItem** variable) = 0;
    QX_METHOD(GetArray)(IItemRef* ref, IArrayItem** array) = 0;
    QX_METHOD(GetCollection)(IItemRef* ref, ICollectionItem** collection) = 0;
    // The item the element with that index stands for; none if absent.
    QX_METHOD(GetArrayElement)(IArrayItem* array, DOUBLE index, IDDItem** item) = 0;
    // The item the member with that name stands for; none if absent.
    QX_METHOD(GetCollectionMember)(ICollectionItem* collection, BSTR member, IDDItem** item) = 0;
    QX_METHOD(GetMethod)(IItemRef* ref, IMethodItem** method) = 0;
};

struct IComponentModel : IUnknown {
    QX_IID("01c2af0e-361e-46c1-b4f8-5ffe09259c0a");
    QX_METHOD(CreateMethodContext)(VARIANT obj, BSTR method, IMethodContext** context) = 0;
    QX_METHOD(get_Items)(IItemCollection** items) = 0;
    QX_METHOD(get_Diagnostics)(IDiagnostics** diagnostics) = 0;
};
