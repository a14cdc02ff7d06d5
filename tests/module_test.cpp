// The module's identity, its entry operations beyond registration, and the
// self-registration round trip.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kernel/host.h"
#include "kernel/module_library.h"
#include "module/identity.h"
#include "common/context.h"
#include "platform/bstr.h"
#include "platform/library.h"
#include "platform/posix/icon_pixels.h"
#include "platform/system.h"

namespace {

using qx::Bstr;
using qx::ComPtr;
using namespace qx::kernel;

// Calls one text getter through its member pointer, so a table of getters can be checked by one
// loop. The result is copied out of the local Bstr, and the caller never holds a view into it. The
// check inside is non-fatal: a getter that fails is reported and the function still returns
// whatever the Bstr holds.
std::u16string text_of(HRESULT (STDMETHODCALLTYPE IKernelInformation::*get)(BSTR*), IKernelInformation* info) {
    Bstr text;
    EXPECT_EQ((info->*get)(text.put()), S_OK);
    return std::u16string(text.view());
}

TEST(KernelInformation, AnswersTheIdentityTextsExactlyEveryTime) {
    Host host;
    auto* info = host.information();
    // The comparison is exact, so the space in front of the version number is part of the expected
    // answer.
    const struct {
        HRESULT (STDMETHODCALLTYPE IKernelInformation::*get)(BSTR*);
        std::u16string_view expected;
    } answers[] = {
        {&IKernelInformation::get_DeviceName, u"Moranta / 40 / V2.00.0x"},
        {&IKernelInformation::get_DeviceDescription, u"Flow (Coriolis - Mass)"},
        {&IKernelInformation::get_ManufacturerName, u"Varnholt"},
        {&IKernelInformation::get_ServerName, u"Quorvex.dll"},
        {&IKernelInformation::GetLocalVersion, u" 1.4.188.39"},
        {&IKernelInformation::get_ExternalHelpFile, u""},
    };
    // The second round asks the same object again. It would catch a getter that hands out its
    // stored text once and has nothing left, or a changed one, for the next caller.
    for (int round = 0; round < 2; ++round)
        for (const auto& a : answers) EXPECT_EQ(text_of(a.get, info), a.expected);
}

TEST(KernelInformation, ServerPathIsTheFolderTheModuleWasLoadedFrom) {
    Host host;
    // The canonical path is absolute with symbolic links resolved, so the module has to report its
    // real folder and not the path it was opened by. Taking the parent path drops the file name
    // and leaves no trailing separator.
    auto expected = std::filesystem::canonical(QX_MODULE_FILE).parent_path().u16string();
    EXPECT_EQ(text_of(&IKernelInformation::get_ServerPath, host.information()), expected);
}

TEST(KernelInformation, NamesTheMenusOfTheStandardSlots) {
    Host host;
    // Slots 1 to 12 are the range with menus in it, and 4 and 5 share one. The values 0, -1, 13
    // and INT32_MIN lie outside it and must still be answered with S_OK instead of an error or an
    // out-of-range table access.
    const struct {
        LONG slot;
        std::u16string_view menu;
    } slots[] = {
        {1, u"UploadMenuDTM"},  {2, u"menu_Print_Offline"},     {3, u"menu_Print_Online"},
        {4, u"menuObserveTrend"}, {5, u"menuObserveTrend"},     {6, u"__QKR__status_display"},
        {7, u""},               {8, u""},                       {9, u""},
        {10, u""},              {11, u"menu_Simulation"},       {12, u"__QKR__connection_menu"},
        {0, u""},               {-1, u""},                      {13, u""},
        {INT32_MIN, u""},
    };
    for (const auto& s : slots) {
        Bstr menu;
        // A failed call ends the test, as its text would mean nothing. A wrong text below only
        // marks the slot, and the remaining slots are still checked.
        ASSERT_EQ(host.information()->get_StdMenuEntry(s.slot, menu.put()), S_OK);
        EXPECT_EQ(menu.view(), s.menu) << "slot " << s.slot;
    }
}

TEST(KernelInformation, OffersNoExtensionMenus) {
    Host host;
    for (LONG index : {0, 1, 7, -3}) {
        // Starts at a value the call must overwrite, so the zero below proves that the operation
        // wrote its result.
        LONG entry = 99;
        EXPECT_EQ(host.information()->get_ExtMenuEntry(index, &entry), S_OK);
        EXPECT_EQ(entry, 0);
    }
    // Unlike the entry above, these arguments must come back untouched. The number keeps 4711 and
    // both string pointers keep their addresses.
    LONG application = 4711;
    Bstr name_text(u"host name"), description_text(u"host description");
    // Plain copies of the pointers, while the two Bstr objects keep the strings. Comparing the
    // copies with the owners afterwards shows whether the call replaced a string.
    BSTR name = name_text.get(), description = description_text.get();
    EXPECT_EQ(host.information()->GetExtMenuDescription(0, &application, &name, &description), S_OK);
    EXPECT_EQ(application, 4711);
    EXPECT_EQ(name, name_text.get());
    EXPECT_EQ(description, description_text.get());
    // The pointer comparison cannot see a string overwritten in place, so the characters are
    // compared as well.
    EXPECT_EQ(name_text.view(), u"host name");
}

TEST(KernelInformation, HandsOutTheTwoIconsAs24BitPicturesOfTheirSizes) {
    Host host;
    const struct {
        HRESULT (STDMETHODCALLTYPE IKernelInformation::*get)(IPicture**);
        LONG size;
    } icons[] = {{&IKernelInformation::get_ManufacturerIcon, 32}, {&IKernelInformation::get_DeviceIcon, 48}};
    // Both icons go through the same steps: the picture is fetched, its type is checked, and then
    // its pixels are read through a second interface of the same object.
    for (const auto& icon : icons) {
        ComPtr<IPicture> picture;
        // Fatal on failure, because the picture is dereferenced right after it.
        ASSERT_EQ((host.information()->*icon.get)(picture.put()), S_OK);
        SHORT type = 0;
        EXPECT_EQ(picture->get_Type(&type), S_OK);
        EXPECT_EQ(type, PICTYPE_ICON);
        auto pixels = picture.as<IIconPixels>();
        LONG size = 0, bits = 0;
        EXPECT_EQ(pixels->get_Size(&size), S_OK);
        EXPECT_EQ(pixels->get_BitsPerPixel(&bits), S_OK);
        EXPECT_EQ(size, icon.size);
        EXPECT_EQ(bits, 24);
        // A picture, not a blank: more than one colour.
        LONG corner = 0, centre = 0;
        pixels->GetPixel(0, 0, &corner);
        // The sample lies eight pixels above the middle: (16, 8) in the icon of size 32 and (24,
        // 16) in the one of size 48. It has to differ from the corner at (0, 0).
        pixels->GetPixel(size / 2, size / 2 - 8, &centre);
        EXPECT_NE(corner, centre);
    }
}

TEST(DataModel, CompilerAttributesAreANewEmptyCollectionEachTime) {
    Host host;
    // Both references are held at once, which gives the address comparison its meaning. If the
    // first collection were released before the second was made, the second could reuse its
    // address.
    ComPtr<IKeyedCollection> first, second;
    ASSERT_EQ(host.data_model()->GetCompilerAttrs(first.put()), S_OK);
    ASSERT_EQ(host.data_model()->GetCompilerAttrs(second.put()), S_OK);
    EXPECT_NE(first.get(), second.get());
    for (auto* collection : {first.get(), second.get()}) {
        // Starts at -1 so that a call which leaves the count alone is not taken for an empty
        // collection.
        LONG count = -1;
        EXPECT_EQ(collection->get_Count(&count), S_OK);
        EXPECT_EQ(count, 0);
    }
}

TEST(DataModel, ModuleStaysLoadedWhileTheHostHoldsCompilerAttributes) {
    // Declared before the model and the collection, so it is destroyed after them, when no object
    // whose code lives in the module remains.
    ModuleLibrary module(QX_MODULE_FILE);
    auto model = module.create<IDDDataModel>(qx::module::CLSID_DDDataModel);
    ComPtr<IKeyedCollection> attributes;
    ASSERT_EQ(model->GetCompilerAttrs(attributes.put()), S_OK);
    // The model goes first, leaving the collection as the one object of this test that can still
    // hold the module. With the model alive, S_FALSE would prove nothing about the collection.
    model.reset();
    EXPECT_EQ(module.can_unload_now(), S_FALSE) << "the collection's code lives in the module";
    attributes.reset();
    EXPECT_EQ(module.can_unload_now(), S_OK);
}

// One entry operation with all its arguments given but one, which the call
// passes as null (none: every argument given).
struct EntryOperation {
    const char* name;
    // Each label must match, character for character, one that the call hands to unless(). A label
    // that matches none would leave every argument given, and the expected E_POINTER would not
    // come. Arguments that are passed but not used stay out of the list: InitVariables receives
    // both lists, yet names just ComponentModel.
    std::vector<std::string_view> arguments;  // those the operation uses
    std::function<HRESULT(std::string_view null)> call;
};

// `pointer`, unless the call makes the argument `label` null.
template <class T>
T* unless(std::string_view null, std::string_view label, T* pointer) {
    return null == label ? nullptr : pointer;
}

// Compute...(Kernel, ComponentModel, Name, Obj, result) on a new object for
// the item `item`; also the validity operations, whose result is a Boolean.
// The result starts with a stale value, which a failed call must clear.
template <class I, class Result>
EntryOperation computing(Host& host, const char* name,
                         HRESULT (STDMETHODCALLTYPE IDDDataModel::*operation)(IKernel*, IComponentModel*, BSTR*, I**,
                                                                              Result*),
                         std::u16string_view item) {
    // "Obj" and "*Obj" are two different cases: in the first the address of the slot is null, in
    // the second the slot exists but holds a null object. The lambda keeps the host by reference,
    // so the operation must not outlive it. The name, the member pointer and the item view are
    // copied, and the view needs text that lives as long, such as a literal.
    return {name,
            {"Kernel", "ComponentModel", "Name", "Obj", "*Obj", "result"},
            [&host, name, operation, item](std::string_view null) {
                // A new object for each call, so what one run stored on it cannot influence the
                // next.
                auto object = qx::create<I>();
                Bstr text(item);
                BSTR raw = text.get();
                I* slot = unless(null, "*Obj", object.get());
                Result result;
                // The stale value only has to differ from Result{}. For an interface pointer it is
                // the host's address, which the failure check compares but does not dereference;
                // for a Boolean it is VARIANT_TRUE, as Result{} is zero.
                if constexpr (std::is_pointer_v<Result>) result = reinterpret_cast<Result>(&host);
                else result = VARIANT_TRUE;
                HRESULT hr = (host.data_model()->*operation)(
                    unless(null, "Kernel", host.kernel()), unless(null, "ComponentModel", host.component_model()),
                    unless(null, "Name", &raw), unless(null, "Obj", &slot), unless(null, "result", &result));
                // When the result pointer itself was withheld, the operation had no way to clear
                // the local variable. It still holds the stale value, so that case is left out of
                // the check.
                if (FAILED(hr) && null != "result")
                    EXPECT_EQ(result, Result{}) << name << " without " << null << " leaves its result set";
                else if constexpr (std::is_pointer_v<Result>) {
                    // The result is a raw pointer with no owner, so the reference handed out by a
                    // successful call has to be given back here.
                    if (SUCCEEDED(hr)) result->Release();
                }
                return hr;
            }};
}

// Init...(ComponentModel, CommandList, RelationList).
EntryOperation registering(Host& host, const char* name,
                           HRESULT (STDMETHODCALLTYPE IDDDataModel::*operation)(IComponentModel*, IItemRefList*,
                                                                                IItemRefList*),
                           std::vector<std::string_view> arguments) {
    // The two lists are made anew inside each call. All three parameters go through unless(), but
    // which of them are tried as null is decided by the argument list the caller gives: the
    // command list for InitCommands, the relation list for InitRelations.
    return {name, std::move(arguments), [&host, operation](std::string_view null) {
                auto commands = qx::create<IItemRefList>(), relations = qx::create<IItemRefList>();
                return (host.data_model()->*operation)(unless(null, "ComponentModel", host.component_model()),
                                                       unless(null, "CommandList", commands.get()),
                                                       unless(null, "RelationList", relations.get()));
            }};
}

// Each entry operation refuses each null argument it uses with E_POINTER
// before it calls anything on the host; given all, it does not.
TEST(DataModel, RefusesEveryMissingArgumentBeforeCallingTheHost) {
    Host host;
    // Must come before the operations run, so that the item names in the table belong to
    // registered items.
    host.register_all();
    using M = IDDDataModel;
    // Most entries pair an operation with an item name of the kind it handles. The lambdas refer
    // to this test's host, so the table is used within this test alone.
    const EntryOperation operations[] = {
        computing(host, "ComputeArrayAttrs", &M::ComputeArrayAttrs, u"arrVarParams1SubIdx1"),
        computing(host, "ComputeCmdAttrs", &M::ComputeCmdAttrs, u"read_pv"),
        computing(host, "ComputeCollectionAttrs", &M::ComputeCollectionAttrs, u"DTMData"),
        computing(host, "ComputeMenuAttrs", &M::ComputeMenuAttrs, u"flow_root_hart"),
        computing(host, "ComputeMethodAttrs", &M::ComputeMethodAttrs, u"return_to_normal"),
        computing(host, "ComputeMethodValidity", &M::ComputeMethodValidity, u"return_to_normal"),
        computing(host, "ComputeRefreshSpecifier", &M::ComputeRefreshSpecifier, u"SYSUNITVOLFLOW_Refresh"),
        computing(host, "ComputeUnitSpecifier", &M::ComputeUnitSpecifier, u"TOTSUM1_relation"),
        computing(host, "ComputeVarAttrs", &M::ComputeVarAttrs, u"units_code"),
        computing(host, "ComputeVarType", &M::ComputeVarType, u"units_code"),
        computing(host, "ComputeVarValidity", &M::ComputeVarValidity, u"units_code"),
        {"ComputeEditDisplayAttrs / ComputeWriteAsOneSpecifier",
         {"Name", "Obj", "result"},
         [&](std::string_view null) {
             // Two operations share this entry because they take the same arguments and are
             // expected to refuse the same ones. The kernel and the component model are given
             // every time, since neither is in the list of used arguments.
             auto object = qx::create<IItemRef>();
             Bstr text(u"anything");
             BSTR raw = text.get();
             IUnknown* slot = object.get();
             ComPtr<IUnknown> display, relation;
             HRESULT first = host.data_model()->ComputeEditDisplayAttrs(
                 host.kernel(), host.component_model(), unless(null, "Name", &raw), unless(null, "Obj", &slot),
                 unless(null, "result", display.put()));
             HRESULT second = host.data_model()->ComputeWriteAsOneSpecifier(
                 host.kernel(), host.component_model(), unless(null, "Name", &raw), unless(null, "Obj", &slot),
                 unless(null, "result", relation.put()));
             // One HRESULT has to stand for both calls. If the first refused a null with E_POINTER
             // and the second answered S_OK, the entry returns E_UNEXPECTED and the check for
             // E_POINTER fails.
             return first == second ? first : E_UNEXPECTED;
         }},
        {"ExecuteMethodBody",
         {"Kernel", "ComponentModel", "Name", "Obj", "InAbort"},
         [&](std::string_view null) {
             Bstr text(u"return_to_normal");
             BSTR raw = text.get();
             qx::Variant obj;
             VARIANT_BOOL in_abort = VARIANT_FALSE;
             // With every argument given this goes past the null checks with the name of a
             // registered method, and the loop below accepts any outcome but E_POINTER.
             return host.data_model()->ExecuteMethodBody(
                 unless(null, "Kernel", host.kernel()), unless(null, "ComponentModel", host.component_model()),
                 unless(null, "Name", &raw), unless(null, "Obj", obj.get()), unless(null, "InAbort", &in_abort));
         }},
        {"GetCompilerAttrs",
         {"result"},
         [&](std::string_view null) {
             ComPtr<IKeyedCollection> attributes;
             return host.data_model()->GetCompilerAttrs(unless(null, "result", attributes.put()));
         }},
        registering(host, "InitVariables", &M::InitVariables, {"ComponentModel"}),
        registering(host, "InitCommands", &M::InitCommands, {"ComponentModel", "CommandList"}),
        registering(host, "InitMenus", &M::InitMenus, {"ComponentModel"}),
        registering(host, "InitMethods", &M::InitMethods, {"ComponentModel"}),
        registering(host, "InitRelations", &M::InitRelations, {"ComponentModel", "RelationList"}),
        registering(host, "InitArrays", &M::InitArrays, {"ComponentModel"}),
        registering(host, "InitCollections", &M::InitCollections, {"ComponentModel"}),
    };
    for (const auto& operation : operations) {
        for (auto argument : operation.arguments) {
            // Started again for every argument, so each trace holds the calls of one refused
            // operation.
            host.trace_start();
            EXPECT_EQ(operation.call(argument), E_POINTER) << operation.name << " without " << argument;
            // Compared with an empty vector instead of asking empty(), so a failure prints the
            // host calls that were made.
            EXPECT_EQ(host.trace_stop(), std::vector<std::string>{}) << operation.name << " without " << argument;
        }
        // The items are registered already, so Init operations fail otherwise.
        EXPECT_NE(operation.call(""), E_POINTER) << operation.name << " with every argument";
    }
    EXPECT_TRUE(host.audit().empty());
}

// Raw calls of the entry operations on host objects the test holds itself.
class Dispatch : public ::testing::Test {
protected:
    // Every test of this fixture starts from a fresh host with all items registered.
    void SetUp() override { host.register_all(); }

    // ComputeVarAttrs or ComputeVarType on `variable`; the trace of host calls it made.
    std::vector<std::string> compute_variable(
        HRESULT (STDMETHODCALLTYPE IDDDataModel::*operation)(IKernel*, IComponentModel*, BSTR*, IVariableItem**,
                                                            IVariableItem**),
        std::u16string_view name, IVariableItem* variable) {
        Bstr text(name);
        BSTR raw = text.get();
        // A borrowed copy of the pointer, without a reference of its own. The caller must keep the
        // variable alive during the call, and the copy is compared afterwards to show that the
        // operation did not swap the object.
        IVariableItem* object = variable;
        ComPtr<IVariableItem> result;
        host.trace_start();
        EXPECT_EQ((host.data_model()->*operation)(host.kernel(), host.component_model(), &raw, &object, result.put()),
                  S_OK);
        // Tracing stops before the checks and before the result is released, so the returned trace
        // covers the operation alone.
        auto trace = host.trace_stop();
        EXPECT_EQ(result.get(), variable) << "the same object comes back";
        EXPECT_EQ(object, variable);
        EXPECT_EQ(raw, text.get()) << "the name is not replaced";
        return trace;
    }

    Host host;
};

TEST_F(Dispatch, VarTypeRunsTheSameProcedureAsVarAttrs) {
    // Two separate objects, so the second run starts from the same state as the first. On a shared
    // object, values left by the first run could change what the second one does.
    auto first = qx::create<IVariableItem>(), second = qx::create<IVariableItem>();
    auto attrs = compute_variable(&IDDDataModel::ComputeVarAttrs, u"device_status", first.get());
    auto type = compute_variable(&IDDDataModel::ComputeVarType, u"device_status", second.get());
    // Needed because two empty traces would also be equal, and the comparison would then pass
    // without any procedure having run.
    EXPECT_FALSE(attrs.empty());
    EXPECT_EQ(attrs, type);
}

TEST_F(Dispatch, NamesInNoCatalogTouchNothing) {
    auto variable = qx::create<IVariableItem>();
    // Near misses of the real name device_status: other case, a trailing space and a leading
    // space. Names are therefore matched exactly, without folding or trimming. An unmatched name
    // is no error either, as compute_variable still expects S_OK and the same object back. One
    // variable can serve all names because none of the calls may touch it.
    for (std::u16string_view name : {u"", u"DEVICE_STATUS", u"device_status ", u" device_status"})
        EXPECT_TRUE(compute_variable(&IDDDataModel::ComputeVarAttrs, name, variable.get()).empty()) << qx::utf8(name);
}

TEST_F(Dispatch, ValidityOfANameInNoCatalogIsWhatTheObjectCarried) {
    for (VARIANT_BOOL carried : {VARIANT_FALSE, VARIANT_TRUE}) {
        auto variable = qx::create<IVariableItem>();
        qx::check(variable->put_Validity(carried));
        Bstr name(u"no_such_variable");
        BSTR raw = name.get();
        IVariableItem* object = variable.get();
        // Starts as the opposite of the expected answer. With VARIANT_TRUE carried it begins as
        // VARIANT_FALSE, so a call that writes nothing fails the comparison in both rounds.
        VARIANT_BOOL valid = carried == VARIANT_TRUE ? VARIANT_FALSE : VARIANT_TRUE;
        EXPECT_EQ(host.data_model()->ComputeVarValidity(host.kernel(), host.component_model(), &raw, &object, &valid),
                  S_OK);
        EXPECT_EQ(valid, carried);
    }
}

TEST_F(Dispatch, EditDisplaysAndWriteAsOneRelationsHandBackTheObjectForAnyName) {
    auto any_object = qx::create<IItemRef>();
    // The list includes units_code, which is a known variable name for ComputeVarAttrs, to show
    // that these two operations do not look the name up.
    for (std::u16string_view name : {u"", u"units_code", u"HMITST_Refresh", u"anything"}) {
        Bstr text(name);
        BSTR raw = text.get();
        IUnknown* object = any_object.get();
        ComPtr<IUnknown> display, relation;
        // One trace spans both calls, so neither of them may call the host.
        host.trace_start();
        EXPECT_EQ(host.data_model()->ComputeEditDisplayAttrs(host.kernel(), host.component_model(), &raw, &object,
                                                             display.put()),
                  S_OK);
        EXPECT_EQ(host.data_model()->ComputeWriteAsOneSpecifier(host.kernel(), host.component_model(), &raw, &object,
                                                                relation.put()),
                  S_OK);
        EXPECT_TRUE(host.trace_stop().empty());
        EXPECT_EQ(display.get(), any_object.get());
        EXPECT_EQ(relation.get(), any_object.get());
    }
}

// DllRegisterServer and DllUnregisterServer write and remove exactly the
// module's keys in the registration store.
class Registration : public ::testing::Test {
protected:
    // The store in a folder of this user's alone, as the store requires.
    void SetUp() override {
        // The process id and the test name keep test runs in parallel processes, and different
        // tests in one process, out of each other's store.
        folder_ = std::filesystem::temp_directory_path() /
                  ("quorvex-registry-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left if it ended before
        // TearDown, so each test begins with an empty folder.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directory(folder_);
        // Leaves access to the owner alone. It has to happen before the store is first used, and
        // so before the environment variable points to it.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        ::setenv("QUORVEX_REGISTRY", (folder_ / "registry.txt").c_str(), 1);
    }
    // The variable is removed before the folder, so it does not go on naming a path that is gone.
    void TearDown() override {
        ::unsetenv("QUORVEX_REGISTRY");
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
};

// One exported entry point of the module file, called directly.
HRESULT call_export(const char* name) {
    // The library object stays alive until the entry has returned. Only the HRESULT leaves this
    // function, so nothing the caller receives refers to the module's code.
    qx::system::Library module(QX_MODULE_FILE);
    auto entry = module.function<HRESULT (*)()>(name);
    // An export that cannot be found becomes E_FAIL, which the caller's assertion reports, instead
    // of a call through a null pointer.
    return entry ? entry() : E_FAIL;
}

TEST_F(Registration, RoundTripLeavesOnlyWhatWasThereBefore) {
    // A foreign class under the same CLSID parent that the module writes to. It must survive,
    // which would not be so if unregistering removed the whole parent key.
    qx::system::set_value(u"CLSID\\{00000000-0000-0000-0000-000000000001}", u"", u"someone else");
    ASSERT_EQ(call_export("DllRegisterServer"), S_OK);

    using qx::system::get_value;
    // The registered path must be the absolute one with links resolved, so that it can be used
    // from any working directory.
    auto module_file = std::filesystem::canonical(QX_MODULE_FILE).u16string();
    // Both classes are checked in both directions: from the class id to the program id, and from
    // the program id back to the class id.
    for (auto [clsid, prog_id] : {std::pair{qx::module::CLSID_KernelInformation, u"Quorvex.KernelInformation"},
                                  std::pair{qx::module::CLSID_DDDataModel, u"Quorvex.DDDataModel"}}) {
        auto key = u"CLSID\\" + qx::system::guid_text(clsid);
        EXPECT_EQ(get_value(key + u"\\InprocServer32", u""), module_file);
        EXPECT_EQ(get_value(key + u"\\InprocServer32", u"ThreadingModel"), u"Apartment");
        EXPECT_EQ(get_value(key + u"\\ProgID", u""), prog_id);
        EXPECT_EQ(get_value(std::u16string(prog_id) + u"\\CLSID", u""), qx::system::guid_text(clsid));
    }
    auto library = u"TypeLib\\" + qx::system::guid_text(qx::module::LIBID_Quorvex) + u"\\1.0";
    EXPECT_EQ(get_value(library, u""), u"Quorvex");

    ASSERT_EQ(call_export("DllUnregisterServer"), S_OK);
    // After unregistering, the result must hold no value at all. The checks take one key of each
    // kind: the program id of one class, the class id of the other and the type library.
    EXPECT_FALSE(get_value(u"Quorvex.KernelInformation\\CLSID", u""));
    EXPECT_FALSE(get_value(u"CLSID\\" + qx::system::guid_text(qx::module::CLSID_DDDataModel) + u"\\InprocServer32", u""));
    EXPECT_FALSE(get_value(library, u""));
    // The entry written at the start has to keep its value through both registering and
    // unregistering.
    EXPECT_EQ(get_value(u"CLSID\\{00000000-0000-0000-0000-000000000001}", u""), u"someone else");
}

}  // namespace
