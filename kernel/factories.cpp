/*
 * Registers a COM class factory for each host class, so that the module's CoCreateInstance calls
 * produce this host's objects. The ClassRegistrations constructor walks the class list, and each
 * successful registration leaves a cookie in a shared vector. The destructor revokes by those
 * cookies, as does a constructor that fails partway.
 */
#include "kernel/factories.h"

#include <stdexcept>

#include "kernel/collections.h"
#include "kernel/commands.h"
#include "kernel/menus.h"
#include "kernel/methods.h"
#include "kernel/relations.h"
#include "kernel/variables.h"

namespace qx::kernel {

namespace {

// Makes objects of class T for the session of the Host that is calling into
// the module at the moment, else for the session it was registered with.
template <class T>
class ClassFactory final : public qx::ComObject<PlainCount, IClassFactory> {
public:
    explicit ClassFactory(SessionRef session) : session_(std::move(session)) {}

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        // Class registrations are shared by the whole process, so with two hosts alive a request
        // may land on the other one's factory; the active session takes precedence so that the
        // object still joins the calling host.
        const SessionRef* active = Session::active();
        auto instance = T::make(active ? *active : session_);
        // QueryInterface adds the caller's reference, while the local one ends on return. For an
        // unsupported riid the caller's pointer stays null.
        return instance->QueryInterface(riid, object);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    SessionRef session_;
};

template <class T>
void register_class(const SessionRef& session, std::vector<DWORD>& cookies) {
    auto factory = ComPtr<IClassFactory>::adopt(new ClassFactory<T>(session));
    DWORD cookie = 0;
    if (FAILED(CoRegisterClassObject(host::HostClass<typename T::Interface>::clsid, factory.get(), CLSCTX_INPROC_SERVER,
                                     REGCLS_MULTIPLEUSE, &cookie)))
        throw std::runtime_error("cannot register the host class " + std::string(T::kName));
    cookies.push_back(cookie);
}

// The comma fold registers from left to right and stops at the first throw.
template <class... Classes>
void register_classes(const SessionRef& session, std::vector<DWORD>& cookies) {
    (register_class<Classes>(session, cookies), ...);
}

}  // namespace

ClassRegistrations::ClassRegistrations(const SessionRef& session) {
    try {
        register_classes<ItemRef, ItemRefList, VariableItem, VariableType, EnumEntry, BitEnumEntry, StatusClassSet,
                         OutputClassList, OutputClass, ValueList, CommandItem, Transaction, DataItemList, DataItem,
                         ResponseCodeList, ResponseCode, ArrayItem, ArrayElement, ArrayElementList, CollectionItem,
                         CollectionMember, CollectionMemberList, MenuItem, MenuEntry, MenuEntryList, MethodItem,
                         MethodLocalString, RefreshRelation, UnitRelation, RelationItemList>(session, cookies_);
    } catch (...) {
        // A constructor that throws never gets its destructor run, so classes already registered
        // must be revoked here: if the fifth fails, four cookies are waiting.
        revoke();
        throw;
    }
}

ClassRegistrations::~ClassRegistrations() { revoke(); }

void ClassRegistrations::revoke() {
    for (DWORD cookie : cookies_) CoRevokeClassObject(cookie);
    cookies_.clear();
}

}  // namespace qx::kernel
