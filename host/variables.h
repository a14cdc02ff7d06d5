// The host objects that describe a variable.
#pragma once

#include "host/common.h"

// Declares the COM interfaces that describe a variable, and the numeric codes used with them. A
// variable item points to a variable type, which takes the limits, formats and index settings and
// collects the enumeration and bit-enumeration entries. A bit entry can lead on to status classes
// and from there to a list of output classes. The order of methods within an interface fixes its
// vtable, so inserting or reordering them breaks callers already built against it.
struct IArrayItem;

struct IFlagSet : IUnknown {
    QX_IID("cda0e0b2-1e91-460c-8794-8023a132e50e");
    QX_METHOD(SetFlag)(LONG index, VARIANT_BOOL on) = 0;
};

struct IValueList : IUnknown {
    QX_IID("028cad08-b4f1-4b0b-a940-1a2b0258a74c");
    QX_METHOD(Add)(VARIANT value) = 0;
};

struct IEnumEntry : IUnknown {
    QX_IID("8ac8ee72-26fd-47a8-865c-ca575fcab3ec");
    QX_METHOD(put_Value)(LONG value) = 0;
    // By COM rules the caller owns the returned string and frees it with SysFreeString.
    QX_METHOD(get_Description)(BSTR* description) = 0;
    QX_METHOD(put_Description)(BSTR description) = 0;
    QX_METHOD(put_Help)(BSTR help) = 0;
};

struct IOutputClass : IUnknown {
    QX_IID("17d6150b-8e6a-483f-be4c-328e7d04fc48");
    QX_METHOD(SetFlag)(LONG index, VARIANT_BOOL on) = 0;
    QX_METHOD(put_Kind)(LONG kind) = 0;
};

struct IOutputClassList : IUnknown {
    QX_IID("395587bd-1759-4cd4-815e-02eb8aab633a");
    QX_METHOD(Add)(IOutputClass* output_class) = 0;
};

struct IStatusClassSet : IUnknown {
    QX_IID("4dec3984-2f52-411a-bcc5-8bfde60e677b");
    // By COM rules the returned pointer carries a reference that the caller must release.
    QX_METHOD(get_OutputClasses)(IOutputClassList** classes) = 0;
    QX_METHOD(putref_OutputClasses)(IOutputClassList* classes) = 0;
    QX_METHOD(SetClass)(LONG index, VARIANT_BOOL on) = 0;
};

struct IBitEnumEntry : IUnknown {
    QX_IID("542e00e4-e41d-4a5a-9d2a-d954e7d3e1e5");
    QX_METHOD(put_Value)(LONG mask) = 0;
    QX_METHOD(put_Description)(BSTR description) = 0;
    QX_METHOD(put_Help)(BSTR help) = 0;
    QX_METHOD(putref_EntryClasses)(IFlagSet* classes) = 0;
    QX_METHOD(get_StatusClasses)(IStatusClassSet** classes) = 0;
    QX_METHOD(putref_StatusClasses)(IStatusClassSet* classes) = 0;
    QX_METHOD(putref_Action)(IItemRef* action) = 0;
};

struct IVariableType : IUnknown {
    QX_IID("4cd2c67d-b032-4150-b4fd-ecd50929e8a0");
    QX_METHOD(put_TypeCode)(LONG code) = 0;
    QX_METHOD(put_Size)(SHORT size) = 0;
    QX_METHOD(put_ArithmeticFlags)(SHORT flags) = 0;
    QX_METHOD(SetMinValue)(LONG index, DOUBLE value) = 0;
    QX_METHOD(SetMaxValue)(LONG index, DOUBLE value) = 0;
    QX_METHOD(put_ScalingFactor)(DOUBLE factor) = 0;
    QX_METHOD(put_DisplayFormat)(BSTR format) = 0;
    QX_METHOD(put_EditFormat)(BSTR format) = 0;
    QX_METHOD(put_MaxEnumValue)(LONG value) = 0;
    QX_METHOD(put_MaxBitValue)(LONG value) = 0;
    QX_METHOD(get_EnumEntry)(LONG value, IEnumEntry** entry) = 0;
    // The value passed here is the key of the entry, separate from the entry's own put_Value. The
    // capture into a snapshot copies the entry's own value and ignores the key.
    QX_METHOD(AddEnumEntry)(LONG value, IEnumEntry* entry) = 0;
    QX_METHOD(AddBitEnumEntry)(LONG value, IBitEnumEntry* entry) = 0;
    QX_METHOD(get_IndexedArray)(IArrayItem** array) = 0;
    QX_METHOD(putref_IndexedArray)(IArrayItem* array) = 0;
    QX_METHOD(get_IndexValues)(IValueList** values) = 0;
    QX_METHOD(putref_IndexValues)(IValueList* values) = 0;
};

struct IVariableItem : IUnknown {
    QX_IID("8d13b58e-f6fd-4edf-a16f-850899c75519");
    QX_METHOD(get_ClassFlags)(IFlagSet** flags) = 0;
    QX_METHOD(put_ConstantUnit)(BSTR unit) = 0;
    QX_METHOD(put_Help)(BSTR help) = 0;
    QX_METHOD(put_Label)(BSTR label) = 0;
    QX_METHOD(putref_PreEditActions)(IItemRefList* actions) = 0;
    QX_METHOD(putref_PostEditActions)(IItemRefList* actions) = 0;
    QX_METHOD(putref_PostReadActions)(IItemRefList* actions) = 0;
    QX_METHOD(putref_PreWriteActions)(IItemRefList* actions) = 0;
    QX_METHOD(putref_PostWriteActions)(IItemRefList* actions) = 0;
    QX_METHOD(get_Type)(IVariableType** type) = 0;
    QX_METHOD(putref_Type)(IVariableType* type) = 0;
    QX_METHOD(get_Validity)(VARIANT_BOOL* valid) = 0;
    QX_METHOD(put_Validity)(VARIANT_BOOL valid) = 0;
    // Takes a bit position, not a mask: kWriteBit (0) or kReadBit (1). Each position is set on its
    // own, so one can be given while the other stays unset.
    QX_METHOD(SetHandling)(LONG bit, VARIANT_BOOL on) = 0;
    QX_METHOD(putref_Ref)(IItemRef* ref) = 0;
    QX_METHOD(get_AsItem)(IDDItem** item) = 0;
    QX_METHOD(get_Value)(VARIANT* value) = 0;
};

namespace qx::host {

// The number of class flags of a variable, indexes 0 to 12.
inline constexpr LONG kClassFlagCount = 13;

// The class flags a variable may carry; the other indexes are never set.
inline constexpr LONG kContainedClass = 2;     // a device-specific parameter held in the device
inline constexpr LONG kAnalogOutputClass = 4;
inline constexpr LONG kHartClass = 7;          // protocol identity, addressing and status data
inline constexpr LONG kDeviceClass = 8;        // identity, revision and descriptive data of the device
inline constexpr LONG kDynamicClass = 9;       // a value that changes while the device runs
inline constexpr LONG kDiagnosticClass = 10;   // status and error information
inline constexpr LONG kLocalClass = 12;        // kept by the host only, never exchanged with the device

// The bits of SetHandling.
inline constexpr LONG kWriteBit = 0;
inline constexpr LONG kReadBit = 1;

// Values of VariableType.TypeCode.
enum class TypeCode : LONG {
    // The codes have gaps (1, 9 and 10 have no name here), so they don't suit a dense table or a
    // check against the first and last value alone.
    Float = 0,
    Integer = 2,
    Unsigned = 3,
    Enumerated = 4,
    BitEnumerated = 5,
    Index = 6,
    Ascii = 7,
    PackedAscii = 8,
    Date = 11,
};

}  // namespace qx::host
