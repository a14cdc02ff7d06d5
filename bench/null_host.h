// A host that costs (almost) nothing, so that a benchmark through it measures
// the module's own work: one preallocated object stands for every host object.
// It answers every interface the module uses, ignores what the module sets,
// hands itself out wherever the module asks for an object (every look-up
// succeeds), reports counts of 0, empty texts and a value of 0, and is what
// CoCreateInstance gives for every host class while the NullHost lives.
#pragma once

#include <stdexcept>
#include <vector>

#include "host/arrays.h"
#include "host/classes.h"
#include "host/collections.h"
#include "host/commands.h"
#include "host/menus.h"
#include "host/methods.h"
#include "host/relations.h"
#include "host/variables.h"
#include "platform/com_object.h"

namespace qx::bench {

// One COM object carries the interfaces listed here, and NullHost puts a class factory for it
// behind each host class it registers. A CoCreateInstance call reaches Factory::CreateInstance,
// which returns the shared object with one more reference. The module then calls setters that
// store nothing, and getters that mostly return the same object again under another interface.
// Only the reference count changes along this path, so repeated calls give the same answers.
// NullHost holds a reference of its own from construction to destruction, and a caller must
// release each one it was handed.
class NullObject final
    : public ComObject<PlainCount, IItemRef, IDDItem, IItemCollection, IDiagnostics, IItemRefList, IKernel,
                       IComponentModel, IFlagSet, IValueList, IEnumEntry, IOutputClass, IOutputClassList,
                       IStatusClassSet, IBitEnumEntry, IVariableType, IVariableItem, IArrayElement, IArrayElementList,
                       IArrayItem, ICollectionMember, ICollectionMemberList, ICollectionItem, IDataItem, IDataItemList,
                       ITransaction, ITransactionList, IResponseCode, IResponseCodeList, ICommandItem, IMenuEntry,
                       IMenuEntryList, IMenuItem, IMethodFlagSet, IMethodItem, IMethodLocalString, IRelationItemList,
                       IRefreshRelation, IUnitRelation> {
public:
    // Setters, adders and flags: accepted and forgotten.
    HRESULT STDMETHODCALLTYPE Init(BSTR, LONG) override { return S_OK; }
    // The Add overloads differ only in their parameters, because the list interfaces declare
    // different forms. One override also covers each further base interface that declares the
    // identical signature, so a single line can answer for several of them.
    HRESULT STDMETHODCALLTYPE Add(IDDItem*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Add(BSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Add(IItemRef*, LONG, LONG) override { return S_OK; }
    // The VARIANT arrives by value, but a string or object inside it stays the caller's to clear;
    // clearing it here would free it twice.
    HRESULT STDMETHODCALLTYPE Add(VARIANT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Add(IOutputClass*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Add(IArrayElement*, LONG, LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Add(ICollectionMember*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Add(IDataItem*, LONG, LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Add(ITransaction*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Add(IResponseCode*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Add(IMenuEntry*, LONG, LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Add(IItemRef*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetFlag(LONG, VARIANT_BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetClass(LONG, VARIANT_BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetHandling(LONG, VARIANT_BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetQualifier(LONG, VARIANT_BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetMinValue(LONG, DOUBLE) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetMaxValue(LONG, DOUBLE) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSize(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AddEnumEntry(LONG, IEnumEntry*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AddBitEnumEntry(LONG, IBitEnumEntry*) override { return S_OK; }
    // Nothing set here can be read back: after put_Value(5), get_Value still reports 0.0.
    HRESULT STDMETHODCALLTYPE put_Value(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Kind(LONG) override { return S_OK; }
    // This overload takes a pointer and needs its own override beside put_Kind(LONG), since the
    // signatures differ. The pointer is not read, so null is accepted as well.
    HRESULT STDMETHODCALLTYPE put_Kind(LONG*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Index(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Mask(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Number(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_CodeType(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Operation(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_TypeCode(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_MaxEnumValue(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_MaxBitValue(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Size(SHORT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_ArithmeticFlags(SHORT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_ScalingFactor(DOUBLE) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Validity(VARIANT_BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_IndexQualifier(VARIANT_BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_InfoQualifier(VARIANT_BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Constant(VARIANT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Label(BSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Help(BSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Description(BSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Name(BSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Text(BSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_ConstantUnit(BSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_DisplayFormat(BSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_EditFormat(BSTR) override { return S_OK; }
    // The putref_ setters do not keep the pointer and so take no reference; the object passed in
    // lives no longer than its other owners let it.
    HRESULT STDMETHODCALLTYPE putref_Ref(IItemRef*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_Action(IItemRef*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_UnitVariable(IItemRef*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_PreEditActions(IItemRefList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_PostEditActions(IItemRefList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_PostReadActions(IItemRefList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_PreWriteActions(IItemRefList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_PostWriteActions(IItemRefList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_Type(IVariableType*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_EntryClasses(IFlagSet*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_StatusClasses(IStatusClassSet*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_OutputClasses(IOutputClassList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_IndexedArray(IArrayItem*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_IndexValues(IValueList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_Elements(IArrayElementList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_Members(ICollectionMemberList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_Request(IDataItemList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_Reply(IDataItemList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_ResponseCodes(IResponseCodeList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_Entries(IMenuEntryList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_RefreshItems(IRelationItemList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_TriggerItems(IRelationItemList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE putref_Variables(IRelationItemList*) override { return S_OK; }

    // Plain values: 0, empty, valid.
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override { return give(out, BSTR{}); }
    // BSTR{} is a null pointer, which counts as an empty string by the BSTR convention. Nothing is
    // allocated, and the caller may still pass the result to SysFreeString.
    HRESULT STDMETHODCALLTYPE get_Description(BSTR* out) override { return give(out, BSTR{}); }
    HRESULT STDMETHODCALLTYPE get_Text(BSTR* out) override { return give(out, BSTR{}); }
    HRESULT STDMETHODCALLTYPE get_Kind(LONG* out) override { return give(out, LONG{}); }
    // With a count of 0, a loop over a host collection ends before its first step, although
    // get_Item would answer for whatever index it is given.
    HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override { return give(out, LONG{}); }
    HRESULT STDMETHODCALLTYPE get_Index(LONG* out) override { return give(out, LONG{}); }
    // VARIANT_TRUE is -1, not 1, so code that compares with VARIANT_TRUE and code that tests for
    // non-zero both see a valid item.
    HRESULT STDMETHODCALLTYPE get_Validity(VARIANT_BOOL* out) override { return give(out, VARIANT_TRUE); }
    // Built by hand instead of through give, because a VARIANT needs its type tag and its value
    // set together. A double owns no memory, so the caller has nothing to free.
    HRESULT STDMETHODCALLTYPE get_Value(VARIANT* out) override {
        if (!out) return E_POINTER;
        // VariantInit does not look at the old contents, so the caller may pass uninitialised
        // memory. VariantClear would take whatever lies there for a string or object to free.
        VariantInit(out);
        out->vt = VT_R8;
        out->dblVal = 0.0;
        return S_OK;
    }
    // The index is ignored, and the result stays VT_EMPTY, unlike get_Value, which reports a
    // double. A caller has to cope with an element that has no value.
    HRESULT STDMETHODCALLTYPE GetElement(LONG, VARIANT* out) override {
        if (!out) return E_POINTER;
        VariantInit(out);
        return S_OK;
    }

    // Objects: this one, whatever is asked for.
    HRESULT STDMETHODCALLTYPE get_Ref(IItemRef** out) override { return give(out); }
    // The As conversions cannot fail for a valid out pointer: one item is a variable, a method, an
    // array and a collection at once, so the module never takes its branch for a wrong kind.
    HRESULT STDMETHODCALLTYPE AsVariable(IVariableItem** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE AsMethod(IMethodItem** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE AsArray(IArrayItem** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE AsCollection(ICollectionItem** out) override { return give(out); }
    // The key is not looked at, so a null or unknown reference finds the object too.
    HRESULT STDMETHODCALLTYPE Item(IItemRef*, IDDItem** out) override { return give(out); }
    // The two get_Item overloads differ only in the type of the out pointer, which is enough for
    // the compiler to pick the base interface each one overrides.
    HRESULT STDMETHODCALLTYPE get_Item(LONG, IItemRef** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_Item(LONG, IArrayElement** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE GetVariable(IItemRef*, IVariableItem** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE GetArray(IItemRef*, IArrayItem** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE GetCollection(IItemRef*, ICollectionItem** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE GetArrayElement(IArrayItem*, DOUBLE, IDDItem** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE GetCollectionMember(ICollectionItem*, BSTR, IDDItem** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE GetMethod(IItemRef*, IMethodItem** out) override { return give(out); }
    // The one call that fails whatever it is given: IMethodContext is not in the object's list of
    // interfaces, so there is nothing to hand out.
    HRESULT STDMETHODCALLTYPE CreateMethodContext(VARIANT, BSTR, IMethodContext**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Items(IItemCollection** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_Diagnostics(IDiagnostics** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_OutputClasses(IOutputClassList** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_StatusClasses(IStatusClassSet** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_EnumEntry(LONG, IEnumEntry** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_IndexedArray(IArrayItem** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_IndexValues(IValueList** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_ClassFlags(IFlagSet** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_ClassFlags(IMethodFlagSet** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_Type(IVariableType** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_AsItem(IDDItem** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_Elements(IArrayElementList** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_Members(ICollectionMemberList** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_Request(IDataItemList** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_Reply(IDataItemList** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_Transactions(ITransactionList** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_ResponseCodes(IResponseCodeList** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_Entries(IMenuEntryList** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_RefreshItems(IRelationItemList** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_TriggerItems(IRelationItemList** out) override { return give(out); }
    HRESULT STDMETHODCALLTYPE get_Variables(IRelationItemList** out) override { return give(out); }

private:
    // T is deduced from both arguments, so the value must have exactly the type that out points
    // to. That is why callers write BSTR{} and LONG{}; a plain nullptr would not compile.
    template <class T>
    static HRESULT give(T* out, T value) {
        if (!out) return E_POINTER;
        *out = value;
        return S_OK;
    }
    template <class I>
    HRESULT give(I** out) {
        if (!out) return E_POINTER;
        *out = this;
        // The caller owns the returned reference and will release it. Without this AddRef, those
        // releases would use up NullHost's own reference and destroy the object while it is still
        // in use.
        AddRef();
        return S_OK;
    }
};

// Makes the one NullObject what CoCreateInstance gives for every host class
// on this thread, for as long as it lives. A host that registers its classes
// later takes precedence until it revokes them.
class NullHost {
public:
    NullHost() {
        // Lists only what CoCreateInstance is to give. Others are reached differently: IKernel
        // through kernel(), IFlagSet through get_ClassFlags. A class the module newly creates must
        // be added here as well as to the bases of NullObject.
        register_all<IItemRef, IItemRefList, IVariableItem, IVariableType, IEnumEntry, IBitEnumEntry,
                     IStatusClassSet, IOutputClassList, IOutputClass, IValueList, ICommandItem, ITransaction,
                     IDataItemList, IDataItem, IResponseCodeList, IResponseCode, IArrayItem, IArrayElement,
                     IArrayElementList, ICollectionItem, ICollectionMember, ICollectionMemberList, IMenuItem,
                     IMenuEntry, IMenuEntryList, IMethodItem, IMethodLocalString, IRefreshRelation, IUnitRelation,
                     IRelationItemList>();
    }
    // The order matters. Revoking first stops COM from handing out the factories, then they are
    // released, and the object goes last because the factories point to it without holding a
    // reference. References still held elsewhere keep the object itself alive.
    ~NullHost() {
        for (DWORD cookie : cookies_) CoRevokeClassObject(cookie);
        for (IClassFactory* factory : factories_) factory->Release();
        object_->Release();
    }
    // A copy would revoke the same cookies and release the same pointers a second time.
    NullHost(const NullHost&) = delete;
    NullHost& operator=(const NullHost&) = delete;

    // These accessors lend the pointer without AddRef. It is good while the NullHost lives; a
    // caller that keeps it longer must take its own reference.
    IKernel* kernel() { return object_; }
    IComponentModel* component_model() { return object_; }
    IItemRefList* list() { return object_; }
    NullObject* object() { return object_; }

private:
    // The factory of the class behind interface I: hands out the one object
    // as I at once, without a QueryInterface over all its interfaces.
    template <class I>
    class Factory final : public ComObject<PlainCount, IClassFactory> {
    public:
        // Borrows the object without AddRef, relying on NullHost to release its factories before
        // the object.
        explicit Factory(NullObject* object) : object_(object) {}
        // Creates nothing. A Factory<IVariableItem> asked for IVariableItem answers with a cast
        // and an AddRef; asked for IUnknown, it falls back to QueryInterface.
        HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** result) override {
            if (!result) return E_POINTER;
            *result = nullptr;
            // An aggregated object belongs to a single outer object, which one shared by many
            // callers cannot do.
            if (outer) return CLASS_E_NOAGGREGATION;
            // A successful QueryInterface adds the caller's reference itself, so the AddRef below
            // belongs to the direct path alone.
            if (riid != iid_of<I>()) return object_->QueryInterface(riid, result);
            object_->AddRef();
            *result = static_cast<I*>(object_);
            return S_OK;
        }
        // The lock is not counted, because NullHost alone decides how long the classes stay
        // registered.
        HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

    private:
        NullObject* object_;
    };

    // The fold over the comma operator registers the classes from left to right, and an exception
    // from one of them stops the rest.
    template <class... Interfaces>
    void register_all() {
        (register_class<Interfaces>(), ...);
    }
    template <class I>
    void register_class() {
        // The vector owns the reference that comes with new, which the destructor releases. COM's
        // use of the factory through the registration is ended separately, by the cookie.
        factories_.push_back(new Factory<I>(object_));
        DWORD cookie = 0;
        // REGCLS_MULTIPLEUSE lets one registration serve any number of creations; a single-use one
        // would be gone after the first. CLSCTX_INPROC_SERVER limits it to callers in this
        // process.
        if (FAILED(CoRegisterClassObject(host::HostClass<I>::clsid, factories_.back(), CLSCTX_INPROC_SERVER,
                                         REGCLS_MULTIPLEUSE, &cookie)))
            throw std::runtime_error("cannot register the null host's classes");
        // Stored only after success, so the destructor revokes nothing but real registrations.
        cookies_.push_back(cookie);
    }

    // Member initialisers run before the constructor's body, so the object exists by the time
    // register_all passes it to the factories.
    NullObject* object_ = new NullObject();
    std::vector<IClassFactory*> factories_;
    std::vector<DWORD> cookies_;
};

}  // namespace qx::bench
