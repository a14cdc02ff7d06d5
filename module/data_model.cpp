// DDDataModel: registers every item with the host and dispatches each
// computation to the procedure of the item it names. The operations hold no
// item knowledge; they select a procedure by exact, case-sensitive name.
#include "module/data_model.h"

#include <tuple>

#include "commands/arrays.h"
#include "commands/catalog.h"
#include "common/context.h"
#include "host/module.h"
#include "menus/catalog.h"
#include "methods/catalog.h"
#include "module/boundary.h"
#include "module/server.h"
#include "platform/short_name.h"
#include "relations/collections.h"
#include "relations/relations.h"
#include "variables/catalog.h"
#include "variables/variables.h"

namespace qx::module {
namespace {

// The procedure of one kind, given the item's catalog position; null for the
// kinds whose item procedures are not part of this module yet.
template <class Item>
using Procedure = void (*)(const Context&, std::size_t position, Item* object);

// What an entry operation takes from its arguments. The Kernel, the
// ComponentModel and the item are borrowed, not counted: as with any [in]
// interface, the host holds them for the whole call.
struct CallArguments {
    Context context;
    ShortName name;

    CallArguments(IKernel* kernel, IComponentModel* model, BSTR* name)
        : context{kernel, model}, name(Bstr::view_of(*name)) {}
};

// Runs the procedure of `catalog` that the name selects on `*object`, if the
// name is in the catalog; gives back the object.
template <class Item>
Item* run_procedure(IKernel* kernel, IComponentModel* model, BSTR* name, Item** object, const KindCatalog& catalog,
                    Procedure<Item> procedure) {
    require(kernel, model, name, object);
    require(*object);
    CallArguments call(kernel, model, name);
    auto position = catalog.find(call.name);
    if (position && procedure) procedure(call.context, *position, *object);
    return *object;
}

// Runs the named item's procedure on `*object` and hands the object back.
template <class Item>
HRESULT compute(IKernel* kernel, IComponentModel* model, BSTR* name, Item** object, Item** result,
                const KindCatalog& catalog, Procedure<Item> procedure) {
    return boundary([&] {
        clear(result);
        require(result);
        *result = ComPtr<Item>::share(run_procedure(kernel, model, name, object, catalog, procedure)).detach();
    });
}

// Returns `object` unchanged: kinds of which the module defines no item.
HRESULT untouched(BSTR* name, IUnknown** object, IUnknown** result) {
    return boundary([&] {
        clear(result);
        require(name, object, result);
        *result = ComPtr<IUnknown>::share(*object).detach();
    });
}

// Runs the named item's validity procedure, then reads the validity back.
template <class Item>
HRESULT validity(IKernel* kernel, IComponentModel* model, BSTR* name, Item** object, VARIANT_BOOL* valid,
                 const KindCatalog& catalog, Procedure<Item> procedure) {
    return boundary([&] {
        clear(valid);
        require(valid);
        check(run_procedure(kernel, model, name, object, catalog, procedure)->get_Validity(valid));
    });
}

// A method body, run with the host's own argument and abort flag.
using MethodBody = void (*)(const Context&, std::size_t position, std::u16string_view name, VARIANT* obj,
                            bool in_abort);

HRESULT execute(IKernel* kernel, IComponentModel* model, BSTR* name, VARIANT* obj, VARIANT_BOOL* in_abort,
                MethodBody body) {
    return boundary([&] {
        require(kernel, model, name, obj, in_abort);
        CallArguments call(kernel, model, name);
        auto position = methods::catalog().find(call.name);
        if (position && body) body(call.context, *position, call.name, obj, *in_abort != VARIANT_FALSE);
    });
}

// The items of one kind that an Init operation registers.
template <class Item>
struct Registered {
    std::span<const Text> names;  // in catalog order
    ItemKind kind;
};

// Registers each name of `items` as an item of its kind: a new host object
// with a new ItemRef, added to `list` first where one is given, then to the
// ComponentModel's item collection.
template <class Item>
void register_items(IComponentModel* model, const Registered<Item>& items, IItemRefList* list) {
    ComPtr<IItemCollection> collection;
    check(model->get_Items(collection.put()), collection);
    for (auto name : items.names) {
        auto object = create<Item>();
        auto ref = make_ref(name, items.kind);
        if (list) check(list->Add(ref.get(), 0, 0));
        check(object->putref_Ref(ref.get()));
        ComPtr<IDDItem> view;
        check(object->get_AsItem(view.put()), view);
        check(collection->Add(view.get()));
    }
}

// An Init operation: registers each of `kinds` in turn. `list` is the
// address of the list argument the kinds are added to (CommandList or
// RelationList), or null for kinds added to none; the ComponentModel and that
// list must be given, and are held for the call.
template <class... Items>
HRESULT registration(IComponentModel* model, IItemRefList* const* list, const Registered<Items>&... kinds) {
    return boundary([&] {
        IItemRefList* listed = list ? *list : nullptr;
        require(model);
        if (list) require(listed);
        auto held = std::tuple{ComPtr<IComponentModel>::share(model), ComPtr<IItemRefList>::share(listed)};
        (register_items(model, kinds, listed), ...);
    });
}

class DataModel final : public ServerObject<DefaultInterface<IDDDataModel, IID__DDDataModel>> {
public:
    HRESULT STDMETHODCALLTYPE ComputeArrayAttrs(IKernel* k, IComponentModel* m, BSTR* name, IArrayItem** obj,
                                                IArrayItem** result) override {
        return compute(k, m, name, obj, result, arrays::catalog(), &arrays::compute);
    }
    HRESULT STDMETHODCALLTYPE ComputeCmdAttrs(IKernel* k, IComponentModel* m, BSTR* name, ICommandItem** obj,
                                              ICommandItem** result) override {
        return compute(k, m, name, obj, result, commands::catalog(), &commands::compute);
    }
    HRESULT STDMETHODCALLTYPE ComputeCollectionAttrs(IKernel* k, IComponentModel* m, BSTR* name,
                                                     ICollectionItem** obj, ICollectionItem** result) override {
        return compute(k, m, name, obj, result, collections::catalog(), &collections::compute);
    }
    HRESULT STDMETHODCALLTYPE ComputeEditDisplayAttrs(IKernel*, IComponentModel*, BSTR* name, IUnknown** obj,
                                                      IUnknown** result) override {
        return untouched(name, obj, result);
    }
    HRESULT STDMETHODCALLTYPE ComputeMenuAttrs(IKernel* k, IComponentModel* m, BSTR* name, IMenuItem** obj,
                                               IMenuItem** result) override {
        return compute(k, m, name, obj, result, menus::catalog(), &menus::compute);
    }
    HRESULT STDMETHODCALLTYPE ComputeMethodAttrs(IKernel* k, IComponentModel* m, BSTR* name, IMethodItem** obj,
                                                 IMethodItem** result) override {
        return compute(k, m, name, obj, result, methods::catalog(), &methods::compute);
    }
    HRESULT STDMETHODCALLTYPE ComputeMethodValidity(IKernel* k, IComponentModel* m, BSTR* name, IMethodItem** obj,
                                                    VARIANT_BOOL* valid) override {
        return validity(k, m, name, obj, valid, methods::catalog(), &methods::compute_validity);
    }
    HRESULT STDMETHODCALLTYPE ComputeRefreshSpecifier(IKernel* k, IComponentModel* m, BSTR* name,
                                                      IRefreshRelation** obj, IRefreshRelation** result) override {
        return compute(k, m, name, obj, result, relations::refresh_catalog(), &relations::compute_refresh);
    }
    HRESULT STDMETHODCALLTYPE ComputeUnitSpecifier(IKernel* k, IComponentModel* m, BSTR* name, IUnitRelation** obj,
                                                   IUnitRelation** result) override {
        return compute(k, m, name, obj, result, relations::unit_catalog(), &relations::compute_unit);
    }
    HRESULT STDMETHODCALLTYPE ComputeVarAttrs(IKernel* k, IComponentModel* m, BSTR* name, IVariableItem** obj,
                                              IVariableItem** result) override {
        return compute(k, m, name, obj, result, variables::catalog(), &variables::compute);
    }
    // Type and attributes of a variable come from the same procedure.
    HRESULT STDMETHODCALLTYPE ComputeVarType(IKernel* k, IComponentModel* m, BSTR* name, IVariableItem** obj,
                                             IVariableItem** result) override {
        return ComputeVarAttrs(k, m, name, obj, result);
    }
    HRESULT STDMETHODCALLTYPE ComputeVarValidity(IKernel* k, IComponentModel* m, BSTR* name, IVariableItem** obj,
                                                 VARIANT_BOOL* valid) override {
        return validity(k, m, name, obj, valid, variables::catalog(), &variables::compute_validity);
    }
    HRESULT STDMETHODCALLTYPE ComputeWriteAsOneSpecifier(IKernel*, IComponentModel*, BSTR* name, IUnknown** obj,
                                                         IUnknown** result) override {
        return untouched(name, obj, result);
    }
    HRESULT STDMETHODCALLTYPE ExecuteMethodBody(IKernel* k, IComponentModel* m, BSTR* name, VARIANT* obj,
                                                VARIANT_BOOL* in_abort) override {
        return execute(k, m, name, obj, in_abort, &methods::execute);
    }
    HRESULT STDMETHODCALLTYPE GetCompilerAttrs(IKeyedCollection** attributes) override {
        return boundary([&] {
            require(attributes);
            // Counted among the module's objects: its code must stay loaded while the host holds it.
            check(create_keyed_collection(attributes, {&object_created, &object_destroyed}));
        });
    }
    HRESULT STDMETHODCALLTYPE InitArrays(IComponentModel* m, IItemRefList*, IItemRefList*) override {
        return registration(m, nullptr, Registered<IArrayItem>{arrays::catalog().names, ItemKind::Array});
    }
    HRESULT STDMETHODCALLTYPE InitCommands(IComponentModel* m, IItemRefList* commands, IItemRefList*) override {
        return registration(m, &commands, Registered<ICommandItem>{commands::catalog().names, ItemKind::Command});
    }
    HRESULT STDMETHODCALLTYPE InitCollections(IComponentModel* m, IItemRefList*, IItemRefList*) override {
        return registration(m, nullptr,
                            Registered<ICollectionItem>{collections::catalog().names, ItemKind::Collection});
    }
    HRESULT STDMETHODCALLTYPE InitEditDisplays(IComponentModel*, IItemRefList*, IItemRefList*) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE InitMenus(IComponentModel* m, IItemRefList*, IItemRefList*) override {
        return registration(m, nullptr, Registered<IMenuItem>{menus::catalog().names, ItemKind::Menu});
    }
    HRESULT STDMETHODCALLTYPE InitMethods(IComponentModel* m, IItemRefList*, IItemRefList*) override {
        return registration(m, nullptr, Registered<IMethodItem>{methods::catalog().names, ItemKind::Method});
    }
    HRESULT STDMETHODCALLTYPE InitRelations(IComponentModel* m, IItemRefList*, IItemRefList* relations) override {
        return registration(
            m, &relations,
            Registered<IRefreshRelation>{relations::refresh_catalog().names, ItemKind::RefreshRelation},
            Registered<IUnitRelation>{relations::unit_catalog().names, ItemKind::UnitRelation});
    }
    HRESULT STDMETHODCALLTYPE InitVariables(IComponentModel* m, IItemRefList*, IItemRefList*) override {
        return registration(m, nullptr, Registered<IVariableItem>{variables::catalog().names, ItemKind::Variable});
    }
};

}  // namespace

HRESULT create_data_model(REFIID riid, void** result) { return make_object<DataModel>(riid, result); }

}  // namespace qx::module
