// The runtime's class table (the newest registration of a class is in force
// until revoked) and the module's use of it: each host class's factory
// fetched once per entry operation, released when the operation ends, and a
// factory that fails failing the operation with its code.
#include <gtest/gtest.h>

#include "host/classes.h"
#include "kernel/host.h"
#include "platform/com_ptr.h"

namespace {

using qx::ComPtr;

// Stands in front of another factory of the same class: counts how often it
// is fetched (QueryInterface for IClassFactory) and how many objects it makes,
// and fails either with a chosen code.
class FactoryInFront final : public IClassFactory {
public:
    explicit FactoryInFront(ComPtr<IClassFactory> behind) : behind_(std::move(behind)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (riid == IID_IClassFactory) ++fetched;
        if (riid != IID_IClassFactory && riid != IID_IUnknown) return E_NOINTERFACE;
        if (FAILED(fetch_fails)) return fetch_fails;
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }  // lives on the test's stack
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
        ++created;
        if (FAILED(create_fails)) {
            *object = nullptr;
            return create_fails;
        }
        return behind_->CreateInstance(outer, riid, object);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

    ULONG references = 0;
    int fetched = 0, created = 0;
    HRESULT fetch_fails = S_OK, create_fails = S_OK;

private:
    ComPtr<IClassFactory> behind_;
};

ComPtr<IClassFactory> factory_of(const CLSID& clsid) {
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(factory.put())),
              S_OK);
    return factory;
}

// A factory in front of the host's for one class while it lives.
class InFront {
public:
    explicit InFront(const CLSID& clsid) : factory(factory_of(clsid)) {
        EXPECT_EQ(CoRegisterClassObject(clsid, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_), S_OK);
    }
    ~InFront() { CoRevokeClassObject(cookie_); }
    InFront(const InFront&) = delete;
    InFront& operator=(const InFront&) = delete;

    FactoryInFront factory;
    DWORD cookie() const { return cookie_; }

private:
    DWORD cookie_ = 0;
};

constexpr const CLSID& kEnumEntry = qx::host::HostClass<IEnumEntry>::clsid;

TEST(ClassTable, TheNewestRegistrationOfAClassIsInForceUntilRevoked) {
    qx::kernel::Host host;
    auto host_factory = factory_of(kEnumEntry);
    DWORD cookie = 0;
    {
        InFront front(kEnumEntry);
        EXPECT_EQ(front.factory.references, 1u);  // the table's
        EXPECT_EQ(factory_of(kEnumEntry).get(), &front.factory);
        cookie = front.cookie();
    }
    EXPECT_EQ(factory_of(kEnumEntry).get(), host_factory.get());
    EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);

    IClassFactory* none = nullptr;
    EXPECT_EQ(CoGetClassObject(qx::make_guid("00000000-0000-0000-0000-0000000000ee"), CLSCTX_INPROC_SERVER, nullptr,
                               IID_IClassFactory, reinterpret_cast<void**>(&none)),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(none, nullptr);
}

// HMIASSIGNLINE is an enumeration: its attributes make several entries.
TEST(OperationFactories, FetchEachFactoryOnceAndKeepNoReference) {
    qx::kernel::Host host;
    host.register_all();
    host.variable("HMIASSIGNLINE");  // brings the registered items it reads current, before the count
    InFront front(kEnumEntry);
    auto variable = host.variable("HMIASSIGNLINE");
    ASSERT_TRUE(variable.type);
    ASSERT_GT(variable.type->entries.size(), 1u);
    EXPECT_EQ(front.factory.created, static_cast<int>(variable.type->entries.size()));
    EXPECT_EQ(front.factory.fetched, 1);  // by ComputeVarAttrs; ComputeVarValidity makes no entry
    EXPECT_EQ(front.factory.references, 1u);
    EXPECT_TRUE(host.audit().empty());

    host.variable("HMIASSIGNLINE");
    EXPECT_EQ(front.factory.fetched, 2);
}

TEST(OperationFactories, AFactoryThatFailsFailsTheOperationWithItsCode) {
    const struct {
        const char* what;
        HRESULT FactoryInFront::*fails;
        HRESULT code;
    } cases[] = {
        {"fetching the factory", &FactoryInFront::fetch_fails, E_NOINTERFACE},
        {"creating an object", &FactoryInFront::create_fails, static_cast<HRESULT>(0x8004BEEFu)},
    };
    for (const auto& c : cases) {
        qx::kernel::Host host;
        host.register_all();
        InFront front(kEnumEntry);
        front.factory.*c.fails = c.code;
        HRESULT failed = S_OK;
        try {
            host.variable("HMIASSIGNLINE");
        } catch (const qx::kernel::ModuleError& error) {
            failed = error.code();
        }
        EXPECT_EQ(failed, c.code) << c.what;
        EXPECT_EQ(front.factory.references, 1u) << c.what;
        EXPECT_TRUE(host.audit().empty()) << c.what;
    }
}

}  // namespace
