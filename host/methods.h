// The host objects that describe a method and run its body.
#pragma once

#include "host/common.h"
#include "platform/keyed_collection.h"

// A method is described by one set of interfaces and run through another. The method item carries
// the label, help, validity and class flags under which the method is registered. A running body
// works through the context, which reads and assigns variables by name, sends commands and talks
// to the user. Strings the context fills in go through local string objects.
struct IMethodFlagSet : IUnknown {
    QX_IID("bc5512c0-f848-490e-811b-4c31968f9561");
    QX_METHOD(SetFlag)(LONG index, VARIANT_BOOL on) = 0;
};

struct IMethodItem : IUnknown {
    QX_IID("77561839-6df4-4593-bf5d-4f15dbf838c8");
    // The flag set can be fetched but not replaced, so flags are changed on the returned object,
    // with indexes below kMethodFlagCount.
    QX_METHOD(get_ClassFlags)(IMethodFlagSet** flags) = 0;
    QX_METHOD(put_Label)(BSTR label) = 0;
    QX_METHOD(put_Help)(BSTR help) = 0;
    QX_METHOD(get_Validity)(VARIANT_BOOL* valid) = 0;
    QX_METHOD(put_Validity)(VARIANT_BOOL valid) = 0;
    QX_METHOD(putref_Ref)(IItemRef* ref) = 0;
    QX_METHOD(get_AsItem)(IDDItem** item) = 0;
};

// A character-array local of a method body.
struct IMethodLocalString : IUnknown {
    QX_IID("80f17ec6-5150-44b2-8718-11fe6676d318");
    QX_METHOD(SetSize)(LONG size) = 0;
    QX_METHOD(get_Text)(BSTR* text) = 0;
    QX_METHOD(put_Text)(BSTR text) = 0;
    // The element comes back in a VARIANT, which the caller initialises before the call and clears
    // after it.
    QX_METHOD(GetElement)(LONG index, VARIANT* element) = 0;
};

// The builtins of one method run.
struct IMethodContext : IUnknown {
    // IUnknown fills the first three vtable slots, so AbortRequested is slot 3 and
    // SetLocalVariables slot 27. Several neighbours, such as GetIntValue and GetIntVarValue, have
    // the same signature: swapping them would still compile but call the wrong builtin. The
    // HRESULT covers the call itself, while the builtin's own outcome comes back through the last
    // argument where there is one.
    QX_IID("2d2a3c09-d196-495e-99ac-4dcc453b785c");
    QX_METHOD(AbortRequested)(VARIANT_BOOL* aborted) = 0;
    QX_METHOD(get_AbortMethods)(IItemRefList** methods) = 0;
    QX_METHOD(SetStatusAction1)(BYTE mask, LONG action) = 0;
    QX_METHOD(SetStatusAction2)(LONG action) = 0;
    QX_METHOD(SetStatusAction3)(BYTE mask, LONG action) = 0;
    QX_METHOD(SetStatusAction4)(LONG action) = 0;
    QX_METHOD(Acknowledge)(BSTR text, VARIANT variables, LONG* status) = 0;
    QX_METHOD(AddAbortMethod)(BSTR method, VARIANT_BOOL* done) = 0;
    // FLOAT holds about seven digits, so 0.1 arrives as roughly 0.100000001 when it is widened to
    // the DOUBLE that GetDoubleValue uses.
    QX_METHOD(AssignFloat)(BSTR variable, FLOAT value, VARIANT_BOOL* done) = 0;
    QX_METHOD(AssignInt)(BSTR variable, SHORT value, VARIANT_BOOL* done) = 0;
    QX_METHOD(DisplayResponseStatus)(SHORT command, LONG response_code) = 0;
    QX_METHOD(GetDoubleValue)(BSTR variable, DOUBLE* value) = 0;
    QX_METHOD(GetDevVarValue)(BSTR prompt, VARIANT variables, BSTR variable, LONG* status) = 0;
    QX_METHOD(AssignIntVar)(BSTR variable, SHORT value, VARIANT_BOOL* done) = 0;
    QX_METHOD(GetIntValue)(BSTR variable, SHORT* value) = 0;
    QX_METHOD(GetIntVarValue)(BSTR variable, SHORT* value) = 0;
    // LONG carries values that the SHORT of AssignIntVar cannot: 40000 is beyond its limit of
    // 32767.
    QX_METHOD(AssignLongVar)(BSTR variable, LONG value, VARIANT_BOOL* done) = 0;
    QX_METHOD(GetLongVarValue)(BSTR variable, LONG* value) = 0;
    QX_METHOD(SaveValues)(LONG* status) = 0;
    // The buffer goes by address, so the argument is a pointer to the caller's interface pointer
    // and not the interface pointer itself.
    QX_METHOD(Send)(SHORT command, IMethodLocalString** status_buffer, LONG* status) = 0;
    QX_METHOD(SendCommand)(SHORT command, LONG* status) = 0;
    QX_METHOD(SendCommandTrans)(SHORT command, SHORT transaction, LONG* status) = 0;
    QX_METHOD(AssignVar)(BSTR destination, BSTR source, VARIANT_BOOL* done) = 0;
    QX_METHOD(GetDictionaryString)(BSTR text, BSTR* result) = 0;
    QX_METHOD(SetLocalVariables)(IKeyedCollection* locals) = 0;
};

// The second interface of the same context object; a body holds it for its
// whole run without calling it.
struct IMethodContext2 : IUnknown {
    // No methods beyond IUnknown's, so all a holder can do is keep a reference and release it. The
    // separate identifier lets QueryInterface tell it from IMethodContext.
    QX_IID("255b30cd-6d2c-4dd2-87df-5fd3b0b60106");
};

namespace qx::host {

// The number of class flags of a method, indexes 0 to 10.
inline constexpr LONG kMethodFlagCount = 11;

}  // namespace qx::host
