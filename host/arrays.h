// The host objects that describe an array.
#pragma once

#include "host/common.h"

// An array is described by filling an element with its index, texts and item reference, adding it
// to an element list and giving that list to the array item with putref_Elements. get_AsItem then
// yields the IDDItem view that IItemCollection::Add takes. Calls go by vtable position, so the
// order of the methods is part of the interface.
struct IArrayElement : IUnknown {
    QX_IID("99f4a013-5949-40eb-9961-1712af19701e");
    QX_METHOD(get_Index)(LONG* index) = 0;
    // The index is the element's own number, apart from its place in the list: an element with
    // index 5 can stand at position 1.
    QX_METHOD(put_Index)(LONG index) = 0;
    QX_METHOD(put_Description)(BSTR description) = 0;
    QX_METHOD(put_Help)(BSTR help) = 0;
    QX_METHOD(putref_Ref)(IItemRef* ref) = 0;
};

// `Add` with (0, 0) appends; Count and Item (1-based) walk the elements.
struct IArrayElementList : IUnknown {
    QX_IID("b85d5823-61b7-4f18-999f-38d6f24a2b4a");
    QX_METHOD(Add)(IArrayElement* element, LONG before, LONG after) = 0;
    QX_METHOD(get_Count)(LONG* count) = 0;
    QX_METHOD(get_Item)(LONG position, IArrayElement** element) = 0;
};

struct IArrayItem : IUnknown {
    QX_IID("d7d343da-5c20-4c47-a685-863e2a5a7572");
    QX_METHOD(put_Label)(BSTR label) = 0;
    QX_METHOD(get_Elements)(IArrayElementList** elements) = 0;
    QX_METHOD(putref_Elements)(IArrayElementList* elements) = 0;
    QX_METHOD(putref_Ref)(IItemRef* ref) = 0;
    QX_METHOD(get_AsItem)(IDDItem** item) = 0;
};
