// The two interfaces the module implements for the host.
#pragma once

#include "host/arrays.h"
#include "host/collections.h"
#include "host/commands.h"
#include "host/menus.h"
#include "host/methods.h"
#include "host/relations.h"
#include "host/variables.h"

// Here the direction of calls turns round: the host calls these interfaces and the module answers.
// One gives names, icons and menu entries that present the device. The other registers items by
// kind through the Init methods, computes an item's attributes through the Compute methods when
// given its name, and runs method bodies. The kernel and component model passed in are the
// module's way back to the host's items.
struct IKernelInformation : IUnknown {
    QX_IID("370c53e1-8fe0-41d6-95e2-09ecb187021a");
    // By COM convention the string is a new BSTR that the caller frees with SysFreeString, so the
    // module must not hand out one it keeps.
    QX_METHOD(get_DeviceName)(BSTR* name) = 0;
    QX_METHOD(get_DeviceDescription)(BSTR* description) = 0;
    QX_METHOD(get_ManufacturerName)(BSTR* name) = 0;
    // The picture is returned with a reference that the caller releases, so an icon the module
    // also keeps needs an AddRef first.
    QX_METHOD(get_ManufacturerIcon)(IPicture** icon) = 0;
    QX_METHOD(get_DeviceIcon)(IPicture** icon) = 0;
    QX_METHOD(get_ServerName)(BSTR* name) = 0;
    QX_METHOD(get_ServerPath)(BSTR* path) = 0;
    QX_METHOD(GetLocalVersion)(BSTR* version) = 0;
    QX_METHOD(get_ExternalHelpFile)(BSTR* file) = 0;
    QX_METHOD(get_StdMenuEntry)(LONG menu_id, BSTR* menu) = 0;
    QX_METHOD(get_ExtMenuEntry)(LONG index, LONG* entry) = 0;
    QX_METHOD(GetExtMenuDescription)(LONG index, LONG* application_id, BSTR* name, BSTR* description) = 0;
};

// Slots are fixed by position: ComputeArrayAttrs is 3, InitArrays 18 and InitVariables 25. A
// method the module has no use for must therefore still be declared and implemented, or those
// after it would move up.
struct IDDDataModel : IUnknown {
    QX_IID("9d4d0d49-434d-4275-b8c5-1bf1c37342c1");
    // The Compute methods for attributes share this pattern: name and object come by address, and
    // the resulting object leaves through a separate pointer, with a reference for the caller.
    QX_METHOD(ComputeArrayAttrs)(IKernel* kernel, IComponentModel* model, BSTR* name, IArrayItem** obj, IArrayItem** result) = 0;
    QX_METHOD(ComputeCmdAttrs)(IKernel* kernel, IComponentModel* model, BSTR* name, ICommandItem** obj, ICommandItem** result) = 0;
    QX_METHOD(ComputeCollectionAttrs)(IKernel* kernel, IComponentModel* model, BSTR* name, ICollectionItem** obj, ICollectionItem** result) = 0;
    // Typed as plain IUnknown, so anything more specific has to be asked for with QueryInterface.
    QX_METHOD(ComputeEditDisplayAttrs)(IKernel* kernel, IComponentModel* model, BSTR* name, IUnknown** obj, IUnknown** result) = 0;
    QX_METHOD(ComputeMenuAttrs)(IKernel* kernel, IComponentModel* model, BSTR* name, IMenuItem** obj, IMenuItem** result) = 0;
    QX_METHOD(ComputeMethodAttrs)(IKernel* kernel, IComponentModel* model, BSTR* name, IMethodItem** obj, IMethodItem** result) = 0;
    // The answer is a VARIANT_BOOL and not an item: VARIANT_TRUE is -1 and VARIANT_FALSE is 0.
    QX_METHOD(ComputeMethodValidity)(IKernel* kernel, IComponentModel* model, BSTR* name, IMethodItem** obj, VARIANT_BOOL* valid) = 0;
    QX_METHOD(ComputeRefreshSpecifier)(IKernel* kernel, IComponentModel* model, BSTR* name, IRefreshRelation** obj, IRefreshRelation** result) = 0;
    QX_METHOD(ComputeUnitSpecifier)(IKernel* kernel, IComponentModel* model, BSTR* name, IUnitRelation** obj, IUnitRelation** result) = 0;
    QX_METHOD(ComputeVarAttrs)(IKernel* kernel, IComponentModel* model, BSTR* name, IVariableItem** obj, IVariableItem** result) = 0;
    QX_METHOD(ComputeVarType)(IKernel* kernel, IComponentModel* model, BSTR* name, IVariableItem** obj, IVariableItem** result) = 0;
    QX_METHOD(ComputeVarValidity)(IKernel* kernel, IComponentModel* model, BSTR* name, IVariableItem** obj, VARIANT_BOOL* valid) = 0;
    QX_METHOD(ComputeWriteAsOneSpecifier)(IKernel* kernel, IComponentModel* model, BSTR* name, IUnknown** obj, IUnknown** result) = 0;
    // The object is a VARIANT here, the same type in which IComponentModel::CreateMethodContext
    // takes its object.
    QX_METHOD(ExecuteMethodBody)(IKernel* kernel, IComponentModel* model, BSTR* name, VARIANT* obj, VARIANT_BOOL* in_abort) = 0;
    QX_METHOD(GetCompilerAttrs)(IKeyedCollection** attributes) = 0;
    // The eight Init methods have one signature, so the compiler will not notice two of them
    // exchanged, nor commands and relations passed in the wrong order. Items are registered
    // through the model's get_Items and its Add.
    QX_METHOD(InitArrays)(IComponentModel* model, IItemRefList* commands, IItemRefList* relations) = 0;
    QX_METHOD(InitCommands)(IComponentModel* model, IItemRefList* commands, IItemRefList* relations) = 0;
    QX_METHOD(InitCollections)(IComponentModel* model, IItemRefList* commands, IItemRefList* relations) = 0;
    QX_METHOD(InitEditDisplays)(IComponentModel* model, IItemRefList* commands, IItemRefList* relations) = 0;
    QX_METHOD(InitMenus)(IComponentModel* model, IItemRefList* commands, IItemRefList* relations) = 0;
    QX_METHOD(InitMethods)(IComponentModel* model, IItemRefList* commands, IItemRefList* relations) = 0;
    QX_METHOD(InitRelations)(IComponentModel* model, IItemRefList* commands, IItemRefList* relations) = 0;
    QX_METHOD(InitVariables)(IComponentModel* model, IItemRefList* commands, IItemRefList* relations) = 0;
};

namespace qx::host {

// The host's standard menu slots, the MenuId of KernelInformation.StdMenuEntry.
enum class StandardMenu : LONG {
    Upload = 1,
    PrintOffline = 2,
    PrintOnline = 3,
    Trend = 4,
    SecondTrend = 5,
    StatusDisplay = 6,
    Simulation = 11,
    Connection = 12,
};

}  // namespace qx::host
