// The reference host: loads the module through its exported entry points,
// offers it a complete set of host objects, and gives tests, benchmarks and
// the command-line tool a C++ view of what the module does.
//
//     qx::kernel::Host host;           // loads the module, makes the host objects available
//     host.register_all();              // the eight Init operations
//     host.set_value("HMISTATELOCKING", 3);
//     auto menu = host.menu("currOutpBlock7_Menu");
//
// Each compute call works on a fresh host object of the item's kind, with Ref
// set as at registration, and returns what the module left on it. The
// registered items the module resolves through the Kernel are kept current
// (the module reads array elements, collection members and the entries of
// table variables from them): every one starts outdated at registration, a
// value change marks outdated what read the value, and the Kernel computes an
// outdated item on its registered object when it next hands it out or reads
// it.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/module.h"
#include "kernel/audit.h"
#include "kernel/interaction.h"
#include "kernel/module_error.h"
#include "kernel/snapshots.h"
#include "platform/com_ptr.h"

namespace qx::kernel {

// The module file beside the running program, where an installed tree keeps
// it; never a folder the program was built in.
std::string default_module_file();

struct MethodRunResult {
    HRESULT result;                        // of ExecuteMethodBody
    bool aborted;                          // some run of it was aborted
    std::vector<std::string> diagnostics;  // written during the run
};

class Host {
public:
    explicit Host(std::string module_file = default_module_file());
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The module's two objects and the host's own root objects. Calls made
    // directly through these bypass the host's bookkeeping (the module's new
    // objects routed to this host, items registered since computed); the
    // Kernel still hands out registered items current.
    IKernelInformation* information() const;
    IDDDataModel* data_model() const;
    IKernel* kernel() const;
    IComponentModel* component_model() const;
    // DllCanUnloadNow of the loaded module.
    HRESULT can_unload_now() const;

    // InitVariables, InitCommands, InitMenus, InitMethods, InitRelations,
    // InitArrays, InitCollections, InitEditDisplays. Throws ModuleError when
    // an operation fails.
    void register_all();

    // Names registered with that kind, in registration order.
    std::vector<std::string> names(host::ItemKind kind) const;
    // The host's CommandList and RelationList.
    std::vector<RefValue> command_list() const;
    std::vector<RefValue> relation_list() const;

    // The stored value of a registered variable (0 unless set); both throw
    // std::invalid_argument for a name that is no registered variable.
    void set_value(std::string_view variable, double value);
    double value(std::string_view variable) const;
    // The value as the module sees it now, which during a method run includes
    // the run's unsaved assignments.
    double current_value(std::string_view variable) const;
    // A value read from the device: stored, replacing any unsaved assignment.
    void receive_value(std::string_view variable, double value);

    // Each computes one item on fresh objects; a name that is in no catalog
    // gives the untouched object. Throw ModuleError when the module fails.
    VariableSnapshot variable(std::string_view name);
    CommandSnapshot command(std::string_view name);
    MenuSnapshot menu(std::string_view name);
    MethodSnapshot method(std::string_view name);
    ArraySnapshot array(std::string_view name);
    CollectionSnapshot collection(std::string_view name);
    RefreshRelationSnapshot refresh_relation(std::string_view name);
    UnitRelationSnapshot unit_relation(std::string_view name);

    // The registered variables whose values the module reads when it
    // computes the item now (directly, and through the registered items it
    // reaches), in name order: what the item's attributes follow. Throws
    // like the item's getter, and std::invalid_argument for edit displays.
    std::vector<std::string> values_read(host::ItemKind kind, std::string_view name);

    // Called before the module reads a registered variable's value, in a
    // computation or a method run (not for the host's own reads), so that
    // the host can fetch the value from the device first; none by default.
    void read_values_from(std::function<void(std::string_view variable)> source);

    // Runs a method body through ExecuteMethodBody.
    MethodRunResult execute_method(std::string_view name, bool in_abort = false);
    // The user behind the method builtins of the runs started from now on; a
    // ScriptedUserInterface with an empty script by default.
    void set_user_interface(std::shared_ptr<UserInterface> user);
    // The device behind Send, SendCommand and SendCommandTrans of the runs
    // started from now on; without one every send fails and aborts the method.
    void attach_device(std::shared_ptr<DeviceLink> device);
    // Raises AbortRequested in every method run in progress.
    void abort_running_methods();
    // From the `from`-th guarded builtin on (counting from 1 over the runs
    // started from now on), each one raises AbortRequested in its run; 0
    // injects no aborts.
    void inject_aborts(std::size_t from);

    // Records one line per operation the module calls on a host object, such
    // as `ItemRef.Init("units_code",0)`, until trace_stop.
    void trace_start();
    std::vector<std::string> trace_stop();
    // Makes the `call`-th call of the trace under way (counting from 1) fail
    // with `code`, which the host object returns at once; with S_OK a getter
    // instead succeeds and gives nothing (a null object or text). Ends with
    // the trace.
    void inject_failure(std::size_t call, HRESULT code);

    // Every live host object whose reference count is not what the host
    // accounts for. After any entry operation has returned this is empty
    // unless the module kept or leaked a reference.
    std::vector<AuditFinding> audit() const;

    // Every diagnostic the module wrote so far, in order.
    const std::vector<std::string>& diagnostics() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Computes the item `name` of `kind` with the host's getter for that kind and
// gives what `use` makes of the snapshot; std::invalid_argument for a kind
// the host does not compute (edit displays).
template <class Use>
auto compute_item(Host& host, host::ItemKind kind, std::string_view name, Use&& use) {
    using host::ItemKind;
    switch (kind) {
        case ItemKind::Variable: return use(host.variable(name));
        case ItemKind::Command: return use(host.command(name));
        case ItemKind::Menu: return use(host.menu(name));
        case ItemKind::Method: return use(host.method(name));
        case ItemKind::Array: return use(host.array(name));
        case ItemKind::Collection: return use(host.collection(name));
        case ItemKind::RefreshRelation: return use(host.refresh_relation(name));
        case ItemKind::UnitRelation: return use(host.unit_relation(name));
        case ItemKind::EditDisplay: break;
    }
    throw std::invalid_argument("no item of this kind is computed");
}

}  // namespace qx::kernel
