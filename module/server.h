// The COM server's own bookkeeping: how many of its objects are alive and how
// many locks hosts hold on its class factories, which together decide whether
// the module may be unloaded. These two counts are the module's only global state.
#pragma once

#include "host/module.h"
#include "module/identity.h"
#include "platform/com_object.h"

namespace qx::module {

void object_created();
void object_destroyed();
void lock_server(bool lock);
bool can_unload();

// The reference count of a module object, which also counts the object
// among the server's live objects for as long as it exists.
class ServerCount : public AtomicCount {
public:
    ServerCount() { object_created(); }
    ~ServerCount() { object_destroyed(); }
    ServerCount(const ServerCount&) = delete;
    ServerCount& operator=(const ServerCount&) = delete;
};

// An object of this server implementing `Interfaces`: the one COM object
// template, counted for DllCanUnloadNow.
template <class... Interfaces>
using ServerObject = ComObject<ServerCount, Interfaces...>;

// A coclass's default interface in the type library (_KernelInformation,
// _DDDataModel): it derives from the host interface `I` without adding
// members, so the object answers both with the same interface.
template <class I, const IID& Iid>
struct DefaultInterface : I {
    using Base = I;
    static constexpr IID iid = Iid;
};

}  // namespace qx::module
