// A minimal host for the Windows COM client test: the host objects the module
// creates or calls while it registers items and computes arrays, collections
// and relations, made available to the module through CoRegisterClassObject
// like a real host library. Objects the checks do not need answer E_NOTIMPL.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/classes.h"
#include "platform/com_ptr.h"

namespace qx::test_host {

// Host objects alive in the process; zero once everything is released.
long live_objects();

class ItemCollection;
class Diagnostics;

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The variable values the Kernel answers with (0 when not set).
    void set_value(const std::wstring& variable, double value) { values_->insert_or_assign(variable, value); }

    IKernel* kernel() const { return kernel_.get(); }
    IComponentModel* model() const { return model_.get(); }
    IItemRefList* command_list() const { return commands_.get(); }
    IItemRefList* relation_list() const { return relations_.get(); }

    // Registered items of one kind, and how many distinct objects they are.
    long registered(host::ItemKind kind) const;
    std::size_t distinct_objects() const;
    // The registered item object of a name and kind, or nothing.
    ComPtr<IDDItem> item(const std::wstring& name, host::ItemKind kind) const;
    // The messages written to the Diagnostics sink.
    const std::vector<std::wstring>& diagnostics() const;

    // The state of host objects after a computation, as one line of text:
    // "[label] index name/kind; ..." for arrays, "[label] name name/kind; ..."
    // for collections, "refresh: name/kind, ...; trigger: ..." and
    // "unit: name/kind; variables: ..." for relations.
    static std::wstring describe(IArrayItem* array);
    static std::wstring describe(ICollectionItem* collection);
    static std::wstring describe(IRefreshRelation* relation);
    static std::wstring describe(IUnitRelation* relation);

private:
    std::shared_ptr<std::map<std::wstring, double>> values_;
    ComPtr<IComponentModel> model_;
    ComPtr<IKernel> kernel_;
    ComPtr<IItemRefList> commands_;
    ComPtr<IItemRefList> relations_;
    ItemCollection* items_;
    Diagnostics* diagnostics_;
    std::vector<DWORD> cookies_;
};

}  // namespace qx::test_host
