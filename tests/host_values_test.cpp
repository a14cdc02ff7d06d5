// The value store and the method builtins over it: what a run sees, what
// reaches the store and when, the user and the device behind the builtins.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "common/context.h"
#include "host/classes.h"
#include "kernel/host.h"
#include "platform/bstr.h"
#include "platform/com_ptr.h"

namespace {

using qx::Bstr;
using qx::ComPtr;
using qx::create;
using qx::host::ItemKind;
using namespace qx::kernel;

// Each test gets its own Host with every item registered, so values set in one test never reach
// another. The helpers take a bare interface pointer and borrow it. The test's own ComPtr keeps
// the run alive, and when that pointer goes the run ends, which is itself an event some tests
// depend on.
class MethodRun : public ::testing::Test {
protected:
    void SetUp() override { host.register_all(); }

    // A context as the module obtains one for a run.
    ComPtr<IMethodContext> start() {
        // The variant is initialised and left empty, so the context is created from the method's
        // name with no object behind it.
        VARIANT obj;
        VariantInit(&obj);
        ComPtr<IMethodContext> context;
        qx::check(host.component_model()->CreateMethodContext(obj, Bstr(u"a_method").get(), context.put()));
        return context;
    }
    static bool aborted(IMethodContext* context) {
        VARIANT_BOOL flag = VARIANT_FALSE;
        qx::check(context->AbortRequested(&flag));
        // VARIANT_TRUE is -1, not 1, so the flag is compared with VARIANT_FALSE and any other
        // value counts as true.
        return flag != VARIANT_FALSE;
    }
    static LONG get_long(IMethodContext* context, const char16_t* variable) {
        LONG value = 0;
        qx::check(context->GetLongVarValue(Bstr(variable).get(), &value));
        return value;
    }
    static void assign_long(IMethodContext* context, const char16_t* variable, LONG value) {
        // The flag starts out false, so the expectation below holds only if the call itself
        // reported success.
        VARIANT_BOOL done = VARIANT_FALSE;
        qx::check(context->AssignLongVar(Bstr(variable).get(), value, &done));
        EXPECT_EQ(done, VARIANT_TRUE);
    }

    // The fixture outlives the test body, so a run held in a local variable ends while the host it
    // writes to still exists.
    Host host;
};

TEST_F(MethodRun, StoreHoldsOneValuePerRegisteredVariable) {
    // A registered variable that nobody has set reads as 0. Later tests rely on this as their
    // starting value.
    EXPECT_EQ(host.value("HMISTATELOCKING"), 0);
    host.set_value("HMISTATELOCKING", 2.5);
    EXPECT_EQ(host.value("HMISTATELOCKING"), 2.5);
    // Reads the same variable the way the module does, through a reference made of name and kind
    // (0 for a variable). The value arrives as VT_R8, so 2.5 keeps its fraction.
    ComPtr<IItemRef> ref = create<IItemRef>();
    qx::check(ref->Init(Bstr(u"HMISTATELOCKING").get(), 0));
    ComPtr<IVariableItem> variable;
    qx::check(host.kernel()->GetVariable(ref.get(), variable.put()));
    qx::Variant value;
    qx::check(variable->get_Value(value.get()));
    EXPECT_EQ(value.ref().vt, VT_R8);
    EXPECT_EQ(value.ref().dblVal, 2.5);
    EXPECT_THROW(host.set_value("no_such_variable", 1), std::invalid_argument);
    // Names are matched with their case: the lower-case spelling of a registered variable is
    // refused just like an unknown name.
    EXPECT_THROW(host.value("hmistatelocking"), std::invalid_argument);
}

TEST_F(MethodRun, AssignmentsStayWithTheRunUntilSaved) {
    auto run = start();
    assign_long(run.get(), u"HMISTATELOCKING", 3);
    EXPECT_EQ(get_long(run.get(), u"HMISTATELOCKING"), 3);
    EXPECT_EQ(host.current_value("HMISTATELOCKING"), 3) << "the module sees the run's value";
    EXPECT_EQ(host.value("HMISTATELOCKING"), 0) << "the store does not, yet";
    // Starting from -1 makes the expected 0 proof that the call wrote its status. Other tests here
    // do the same.
    LONG status = -1;
    qx::check(run->SaveValues(&status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(host.value("HMISTATELOCKING"), 3);
}

TEST_F(MethodRun, RunEndKeepsUnsavedAssignmentsUnlessAborted) {
    for (bool abort : {false, true}) {
        // The first pass leaves 5 in the store, so the value is put back before the aborted pass,
        // where 0 must survive.
        host.set_value("HMISTATELOCKING", 0);
        auto run = start();
        assign_long(run.get(), u"HMISTATELOCKING", 5);
        // The abort has to come before the reset below. Dropping the last reference ends the run,
        // and that is when its unsaved values are either written to the store or discarded.
        if (abort) host.abort_running_methods();
        EXPECT_EQ(aborted(run.get()), abort);
        run.reset();
        EXPECT_EQ(host.value("HMISTATELOCKING"), abort ? 0 : 5) << "aborted: " << abort;
    }
}

TEST_F(MethodRun, AccessorsGiveTheValueInTheirWidth) {
    auto run = start();
    // Two accessors share this signature, so the one to call is passed as a member pointer. A
    // failing HRESULT becomes nullopt, which lets the table state a refusal in the same column as
    // a value.
    auto as_short = [&](auto getter) {
        SHORT value = 0;
        HRESULT hr = (run.get()->*getter)(Bstr(u"CURROUTPADJVAL").get(), &value);
        return SUCCEEDED(hr) ? std::optional<double>(value) : std::nullopt;
    };
    auto as_long = [&] {
        LONG value = 0;
        HRESULT hr = run->GetLongVarValue(Bstr(u"CURROUTPADJVAL").get(), &value);
        return SUCCEEDED(hr) ? std::optional<double>(value) : std::nullopt;
    };
    auto as_double = [&] {
        DOUBLE value = 0;
        qx::check(run->GetDoubleValue(Bstr(u"CURROUTPADJVAL").get(), &value));
        return value;
    };
    // Narrowing cuts towards zero: 2.75 gives 2 and -3.9 gives -3, not -4. A value outside the
    // target's range is refused, not wrapped: 70000 is above the SHORT limit of 32767 but fits a
    // LONG, while 3e9 is above 2147483647 and fits neither.
    const struct {
        double stored;
        std::optional<double> as_short, as_long;
    } cases[] = {
        {2.75, 2, 2},
        {-3.9, -3, -3},
        {70000, std::nullopt, 70000},
        {3e9, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // The run is already open but has assigned nothing to this variable, so each value newly
        // put in the store shows through it. That is why the assignments come only after this
        // loop.
        host.set_value("CURROUTPADJVAL", c.stored);
        EXPECT_EQ(as_double(), c.stored);
        EXPECT_EQ(as_short(&IMethodContext::GetIntValue), c.as_short) << c.stored;
        EXPECT_EQ(as_short(&IMethodContext::GetIntVarValue), c.as_short) << c.stored;
        EXPECT_EQ(as_long(), c.as_long) << c.stored;
    }
    VARIANT_BOOL done = VARIANT_FALSE;
    // 4.5 has an exact float form, so widening it to double loses nothing and the comparison can
    // be exact.
    qx::check(run->AssignFloat(Bstr(u"CURROUTPADJVAL").get(), 4.5f, &done));
    EXPECT_EQ(as_double(), 4.5);
    qx::check(run->AssignInt(Bstr(u"CURROUTPADJVAL").get(), -7, &done));
    EXPECT_EQ(as_double(), -7);
}

TEST_F(MethodRun, AssignVarCopiesTheSourceAsTheRunSeesIt) {
    auto run = start();
    // The 42 exists only in the run and is never saved. Finding it in the target shows that the
    // copy reads the run's value and not the store's.
    assign_long(run.get(), u"TOTOVERFLOW1", 42);
    VARIANT_BOOL done = VARIANT_FALSE;
    qx::check(run->AssignVar(Bstr(u"TOTOVERFLOW1_LOCAL").get(), Bstr(u"TOTOVERFLOW1").get(), &done));
    EXPECT_EQ(get_long(run.get(), u"TOTOVERFLOW1_LOCAL"), 42);
}

TEST_F(MethodRun, EveryAccessorRefusesAnUnregisteredVariable) {
    auto run = start();
    // Detaching hands the string over to this test, which lets the calls below share one raw
    // pointer. It must stay allocated until the loop has run them all, and is freed once after
    // that.
    BSTR name = Bstr(u"no_such_variable").detach();
    VARIANT_BOOL done;
    SHORT s;
    LONG l;
    DOUBLE d;
    VARIANT none;
    VariantInit(&none);
    // AssignVar appears twice because either of its names can be the unknown one. The other side
    // is a registered variable, so the refusal can only come from the name under test.
    const std::pair<const char*, std::function<HRESULT()>> calls[] = {
        {"AssignFloat", [&] { return run->AssignFloat(name, 1, &done); }},
        {"AssignInt", [&] { return run->AssignInt(name, 1, &done); }},
        {"AssignIntVar", [&] { return run->AssignIntVar(name, 1, &done); }},
        {"AssignLongVar", [&] { return run->AssignLongVar(name, 1, &done); }},
        {"AssignVar to", [&] { return run->AssignVar(name, Bstr(u"tag").get(), &done); }},
        {"AssignVar from", [&] { return run->AssignVar(Bstr(u"tag").get(), name, &done); }},
        {"GetDoubleValue", [&] { return run->GetDoubleValue(name, &d); }},
        {"GetIntValue", [&] { return run->GetIntValue(name, &s); }},
        {"GetIntVarValue", [&] { return run->GetIntVarValue(name, &s); }},
        {"GetLongVarValue", [&] { return run->GetLongVarValue(name, &l); }},
        {"GetDevVarValue", [&] { return run->GetDevVarValue(Bstr(u"?").get(), none, name, &l); }},
    };
    for (const auto& [what, call] : calls) EXPECT_EQ(call(), E_INVALIDARG) << what;
    SysFreeString(name);
}

TEST_F(MethodRun, UserAnswersTheMessagesAndPrompts) {
    auto user = std::make_shared<ScriptedUserInterface>();
    host.set_user_interface(user);
    // The answers are queued before the run starts and used up in order, one per prompt: accept
    // for the acknowledgement, 7 for the first value, accept for the second, and abort for the
    // response status.
    user->push(ScriptedUserInterface::accept());
    user->push(ScriptedUserInterface::enter(7));
    user->push(ScriptedUserInterface::accept());
    user->push(ScriptedUserInterface::abort());
    auto run = start();
    // The variant is copied out of a temporary. It holds a plain 16-bit integer that owns no
    // memory, so the copy stays valid once the temporary is gone.
    VARIANT none = qx::Variant::of_i2(0).ref();
    LONG status = -1;
    qx::check(run->Acknowledge(Bstr(u"|en|Loop current fixed").get(), none, &status));
    EXPECT_EQ(status, 0);
    qx::check(run->GetDevVarValue(Bstr(u"|en|Enter value").get(), none, Bstr(u"CURROUTPADJVAL").get(), &status));
    EXPECT_EQ(get_long(run.get(), u"CURROUTPADJVAL"), 7);
    qx::check(run->GetDevVarValue(Bstr(u"|en|Again").get(), none, Bstr(u"CURROUTPADJVAL").get(), &status));
    EXPECT_EQ(get_long(run.get(), u"CURROUTPADJVAL"), 7) << "accepting keeps the value";
    EXPECT_FALSE(aborted(run.get()));
    qx::check(run->DisplayResponseStatus(175, 6));
    EXPECT_TRUE(aborted(run.get()));
    // The log shows the value each prompt offered, not the answer given: 0 before anything was
    // entered, then 7 on the second prompt.
    EXPECT_EQ(user->log(), (std::vector<std::string>{
                               R"(acknowledge "|en|Loop current fixed")",
                               R"(enter_value "|en|Enter value" CURROUTPADJVAL=0)",
                               R"(enter_value "|en|Again" CURROUTPADJVAL=7)",
                               "show_response 175 6",
                           }));
}

// Answers every send with response code 6 and records what it was asked:
// the command, the number of its layout, and the value of varIdx11.
class FakeDevice : public DeviceLink {
public:
    SendResult send(DeviceExchange& exchange, int command, std::optional<int> transaction) override {
        // A command number without a registered command has no layout. It is recorded as nullopt,
        // and the send is still answered.
        auto layout = exchange.command();
        requests.push_back({command, transaction, layout ? layout->number : std::nullopt,
                            exchange.current_value("varIdx11")});
        // The request is recorded first, so it holds the values as they were when sent. This line
        // then plays the part of the reply.
        exchange.receive_value("CURROUTPADJVAL", 12.5);
        return {0, BYTE{6}, BYTE{0x40}, false};
    }
    struct Request {
        int command;
        std::optional<int> transaction;
        std::optional<LONG> layout;
        double index;
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> requests;
};

TEST_F(MethodRun, SendsReachTheDeviceWithTheRunsValues) {
    auto device = std::make_shared<FakeDevice>();
    host.attach_device(device);
    auto run = start();
    // Neither assignment is saved. The device must still see 2927, since it asks the exchange for
    // the current value and not for the stored one.
    assign_long(run.get(), u"varIdx11", 2927);
    assign_long(run.get(), u"CURROUTPADJVAL", 1);
    LONG status = -1;
    qx::check(run->SendCommandTrans(174, 1, &status));
    EXPECT_EQ(status, 0);
    // A received value goes straight into the store without SaveValues. It also displaces the 1
    // assigned above, so the run reads 12.5, cut to 12 as a LONG.
    EXPECT_EQ(host.value("CURROUTPADJVAL"), 12.5);
    EXPECT_EQ(get_long(run.get(), u"CURROUTPADJVAL"), 12) << "the reply replaces the run's unsaved value";
    qx::check(run->SendCommand(175, &status));
    auto buffer = create<IMethodLocalString>();
    qx::check(buffer->SetSize(3));
    // Send takes the address of an interface pointer, so a plain copy is passed while the ComPtr
    // keeps its reference. Afterwards element 0 of the buffer holds the response code.
    IMethodLocalString* slot = buffer.get();
    qx::check(run->Send(0, &slot, &status));
    qx::Variant code;
    qx::check(buffer->GetElement(0, code.get()));
    EXPECT_EQ(code.ref().bVal, 6);
    qx::check(run->SendCommand(99, &status));  // no registered command has that number
    // Only SendCommandTrans supplies a transaction. Command 99 reaches the device without a
    // layout, and each request carries the run's 2927.
    EXPECT_EQ(device->requests, (std::vector<FakeDevice::Request>{{174, 1, 174, 2927},
                                                                  {175, std::nullopt, 175, 2927},
                                                                  {0, std::nullopt, 0, 2927},
                                                                  {99, std::nullopt, std::nullopt, 2927}}));
    EXPECT_FALSE(aborted(run.get()));
}

// A run keeps the user and the device it started with.
TEST_F(MethodRun, RunsKeepTheUserAndDeviceTheyStartedWith) {
    // This run must start before the device and the user are attached, because what it holds at
    // its start is what the test is about.
    auto first = start();
    auto device = std::make_shared<FakeDevice>();
    host.attach_device(device);
    auto user = std::make_shared<ScriptedUserInterface>();
    host.set_user_interface(user);
    auto second = start();
    VARIANT none = qx::Variant::of_i2(0).ref();
    LONG status = -1;
    for (auto* run : {first.get(), second.get()}) {
        qx::check(run->SendCommand(0, &status));
        qx::check(run->Acknowledge(Bstr(u"shown").get(), none, &status));
    }
    EXPECT_TRUE(aborted(first.get())) << "the send of the first run reached no device";
    EXPECT_FALSE(aborted(second.get()));
    // One request and one log entry for two passes of the loop: both belong to the second run, and
    // the first run's message never reached the new user.
    EXPECT_EQ(device->requests.size(), 1u);
    EXPECT_EQ(user->log(), std::vector<std::string>{R"(acknowledge "shown")"});
}

TEST_F(MethodRun, SendWithoutADeviceFailsAndAborts) {
    auto run = start();
    // Here the status starts at 0, the success value, so a non-zero result proves that the call
    // set it. The HRESULT itself still reports success: the failure shows in the status and the
    // abort flag.
    LONG status = 0;
    qx::check(run->SendCommand(0, &status));
    EXPECT_NE(status, 0);
    EXPECT_TRUE(aborted(run.get()));
}

TEST_F(MethodRun, AbortMethodsAreAppendedAsMethodReferences) {
    auto run = start();
    VARIANT_BOOL done = VARIANT_FALSE;
    qx::check(run->AddAbortMethod(Bstr(u"return_to_normal").get(), &done));
    qx::check(run->AddAbortMethod(Bstr(u"second").get(), &done));
    ComPtr<IItemRefList> list;
    qx::check(run->get_AbortMethods(list.put()));
    LONG count = 0;
    qx::check(list->get_Count(&count));
    // The loop below indexes a two-entry array by position, so a wrong count has to stop the test
    // here.
    ASSERT_EQ(count, 2);
    const char16_t* expected[] = {u"return_to_normal", u"second"};
    // The list counts from 1 and the array of expected names from 0. Order matters: the methods
    // come back in the order they were added.
    for (LONG position = 1; position <= count; ++position) {
        ComPtr<IItemRef> ref;
        qx::check(list->get_Item(position, ref.put()));
        Bstr name;
        LONG kind = -1;
        qx::check(ref->get_Name(name.put()));
        qx::check(ref->get_Kind(&kind));
        EXPECT_EQ(name.view(), expected[position - 1]);
        EXPECT_EQ(kind, 4);
    }
}

TEST_F(MethodRun, OffersItsSecondInterface) {
    auto run = start();
    ComPtr<IMethodContext2> second;
    // A successful query adds a reference, and the ComPtr releases it at the end of the test.
    EXPECT_EQ(run->QueryInterface(IMethodContext2::iid, reinterpret_cast<void**>(second.put())), S_OK);
}

TEST_F(MethodRun, DictionaryStringsComeInEnglish) {
    // A text before the first language code is the English one, as in "Date|fr|...". With a
    // leading bar, the part after "en" is taken wherever it stands, even last. Without an "en"
    // part the first language given is used, here German. A text with no language codes comes back
    // unchanged, even if it contains a bar, as "a|b" does.
    const struct {
        const char16_t* text;
        const char16_t* shown;
    } cases[] = {
        {u"Date|fr|Date|de|Datum|kt|hiduke", u"Date"},
        {u"|en|LANGUAGE|de|SPRACHE|fr|LANGUE|it|LINGUA", u"LANGUAGE"},
        {u"|de|AMP.REG.GAIN|fr|AMP.REG.GAIN|it|AMP.REG.GAIN|en|AMP GAIN", u"AMP GAIN"},
        {u"|de|Nur Deutsch|fr|Seulement", u"Nur Deutsch"},
        {u"SEND_TO_DEVICE11", u"SEND_TO_DEVICE11"},
        {u"a|b", u"a|b"},
    };
    auto run = start();
    for (const auto& c : cases) {
        Bstr shown;
        qx::check(run->GetDictionaryString(Bstr(c.text).get(), shown.put()));
        EXPECT_EQ(shown.view(), c.shown) << qx::utf8(c.text);
    }
}

}  // namespace
