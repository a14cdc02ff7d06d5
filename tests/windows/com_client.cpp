// The COM client test of Quorvex.dll, run under Wine by tests/windows/run.sh
// after `regsvr32 Quorvex.dll`:
//   com_client SERVER_FOLDER HOST_TYPE_LIBRARY
// SERVER_FOLDER is the folder the module was registered from; HOST_TYPE_LIBRARY
// is the host library's QKRHartComps.tlb, registered while the test runs so
// that the module's type library can be followed into it.
//
// Creates both classes through the COM runtime by their ProgIDs and checks
// every KernelInformation answer; then loads the module into the reference
// host (kernel/host.h), which makes its host objects available through the
// COM runtime, registers every item through the eight Init operations of
// DDDataModel, computes a few items, releases everything and asks
// DllCanUnloadNow. Prints one PASS or FAIL line per group and exits 1 if any
// check failed.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "kernel/host.h"
#include "module/icons.h"
#include "module/identity.h"
#include "platform/bstr.h"
#include "platform/library.h"
#include "tests/windows/checks.h"

namespace {

using qx::ComError;
using qx::ComPtr;
using qx::check;
using qx::host::ItemKind;
using qx::kernel::Host;
using qx::kernel::MaybeRef;
using qx::kernel::RefValue;
using qx::kernel::HostText;
using qx::windows_test::Checks;
using qx::windows_test::text;
using qx::windows_test::utf8;
using qx::windows_test::wide;

// The type libraries of this architecture's registration.
constexpr SYSKIND kThisArchitecture = sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32;

// The braced form of a GUID takes 38 characters, 32 digits with four hyphens and two braces, so
// the buffer of 39 holds it with its terminating zero.
std::wstring guid_text(const GUID& guid) {
    wchar_t buffer[39];
    StringFromGUID2(guid, buffer, 39);
    return buffer;
}

// Asks for the interface that `I` names through `I::iid`, so the untyped pointer that COM writes
// matches the type of the smart pointer. A failed creation leaves through `check` and ends the
// calling group.
template <class I>
ComPtr<I> create(REFCLSID clsid) {
    ComPtr<I> object;
    check(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, I::iid, reinterpret_cast<void**>(object.put())));
    return object;
}

// Looks the class up by its ProgID first, so it exercises that registry entry as well as the
// creation that the CLSID overload does.
template <class I>
ComPtr<I> create(const wchar_t* prog_id) {
    CLSID clsid;
    check(CLSIDFromProgID(prog_id, &clsid));
    return create<I>(clsid);
}

// An object a previous group should have made.
template <class I>
I* made(const ComPtr<I>& object) {
    // When the earlier group failed, the pointer is still empty. Throwing here turns that into a
    // failed group with HRESULT 0x80004003 instead of a call through null.
    if (!object) throw ComError{E_POINTER, {}, {}};
    return object.get();
}
// The same guard for objects held in an optional, where dereferencing an empty one would be
// undefined.
template <class T>
T& made(std::optional<T>& object) {
    if (!object) throw ComError{E_POINTER, {}, {}};
    return *object;
}

// Reads one string value below HKEY_CLASSES_ROOT; a null `name` reads the key's default value. A
// missing key, a value of another type and a text too long for the buffer all come back as
// "(missing)", which then shows up in the failed comparison.
std::wstring class_value(const std::wstring& key, const wchar_t* name) {
    wchar_t buffer[1024];
    // The size goes in as bytes, not characters: 1024 wide characters of two bytes each make 2048.
    DWORD bytes = sizeof buffer;
    LSTATUS status = RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &bytes);
    return status == ERROR_SUCCESS ? std::wstring(buffer) : L"(missing)";
}

// What the checks expect of one coclass. `default_interface` is the interface the module's own
// type library declares for it, and `host_interface` is the one that interface derives from; an
// object has to answer both.
struct ServerClass {
    const wchar_t* prog_id;
    const wchar_t* name;
    CLSID clsid;
    IID default_interface;
    IID host_interface;
};
// The registration, type library and default interface checks all loop over this table, so a row
// added here is covered by all three.
const ServerClass kClasses[] = {
    {L"Quorvex.KernelInformation", L"KernelInformation", qx::module::CLSID_KernelInformation,
     qx::module::IID__KernelInformation, IKernelInformation::iid},
    {L"Quorvex.DDDataModel", L"DDDataModel", qx::module::CLSID_DDDataModel, qx::module::IID__DDDataModel,
     IDDDataModel::iid},
};

// ---------------------------------------------------------------- registration and type libraries

void check_registration(Checks& c, const std::wstring& folder) {
    for (const auto& server : kClasses) {
        std::string what = utf8(server.prog_id);
        CLSID clsid{};
        check(CLSIDFromProgID(server.prog_id, &clsid));
        c.expect(clsid == server.clsid, what + ": ProgID names " + utf8(guid_text(clsid)));
        // The key has the form CLSID\{...}\InprocServer32, with the braces that `guid_text`
        // already supplies.
        auto key = L"CLSID\\" + guid_text(server.clsid) + L"\\InprocServer32";
        // The server path is the key's unnamed default value. The comparison is exact, so the
        // folder argument must be spelled as it was at registration, letter case included and
        // without a closing backslash.
        c.same(class_value(key, nullptr), folder + L"\\Quorvex.dll", what + " InprocServer32");
        // Apartment fits the single-threaded apartment that `main` enters, so COM hands out direct
        // pointers to the objects rather than proxies.
        c.same(class_value(key, L"ThreadingModel"), L"Apartment", what + " ThreadingModel");
    }
}

// Returns a copy so that callers need not release anything. Only the plain values in it may be
// used: pointers inside the structure refer to memory that `ReleaseTypeAttr` has given back.
TYPEATTR attributes(ITypeInfo* info) {
    TYPEATTR* attr = nullptr;
    check(info->GetTypeAttr(&attr));
    TYPEATTR copy = *attr;
    info->ReleaseTypeAttr(attr);
    return copy;
}

// MEMBERID_NIL asks for the name of the type itself rather than of one of its members. The caller
// owns the returned BSTR, so it is copied and then freed.
std::wstring name_of(ITypeInfo* info) {
    BSTR name = nullptr;
    check(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr));
    std::wstring value = text(name);
    SysFreeString(name);
    return value;
}

// The interface that implementation slot 0 of `info` refers to.
ComPtr<ITypeInfo> implemented(ITypeInfo* info) {
    // For a coclass slot 0 is its first listed interface, for an interface it is the base. That
    // lets the type library check walk from coclass to default interface to host interface to
    // IUnknown with this one function.
    HREFTYPE ref = 0;
    check(info->GetRefTypeOfImplType(0, &ref));
    ComPtr<ITypeInfo> target;
    // The reference may lead into another type library, which is found through the registry. This
    // is why the host library has to be registered before the walk starts.
    check(info->GetRefTypeInfo(ref, target.put()));
    return target;
}

// Identifies the library a type really lives in, which tells an imported type from a copy of the
// same name declared locally.
GUID library_of(ITypeInfo* info) {
    ComPtr<ITypeLib> library;
    UINT index = 0;
    check(info->GetContainingTypeLib(library.put(), &index));
    TLIBATTR* attr = nullptr;
    check(library->GetLibAttr(&attr));
    // The identifier is copied out first, because `attr` is no longer valid after its release.
    GUID id = attr->guid;
    library->ReleaseTLibAttr(attr);
    return id;
}

// The type that parameter 0 of operation `name` of `info` points to.
ComPtr<ITypeInfo> first_parameter_type(ITypeInfo* info, const std::wstring& name) {
    ComPtr<ITypeInfo> target;
    // The search stops at the first function that yields a type; `target` stays empty until then.
    for (UINT i = 0; i < attributes(info).cFuncs && !target; ++i) {
        FUNCDESC* function = nullptr;
        check(info->GetFuncDesc(i, &function));
        BSTR function_name = nullptr;
        check(info->GetDocumentation(function->memid, &function_name, nullptr, nullptr, nullptr));
        // An operation without parameters gives a null `type` and is passed over. Otherwise the
        // pointer levels are peeled off: a parameter declared as IPicture** goes through VT_PTR
        // twice and ends at VT_USERDEFINED, whose `hreftype` names the interface.
        const TYPEDESC* type = function->cParams ? &function->lprgelemdescParam[0].tdesc : nullptr;
        while (type && type->vt == VT_PTR) type = type->lptdesc;
        if (text(function_name) == name && type && type->vt == VT_USERDEFINED)
            check(info->GetRefTypeInfo(type->hreftype, target.put()));
        // Both are released on every pass, matching or not, since each `GetFuncDesc` and
        // `GetDocumentation` call hands out new ones.
        SysFreeString(function_name);
        info->ReleaseFuncDesc(function);
    }
    // Reached with no target both when the name does not exist and when its first parameter is not
    // a user-defined type.
    if (!target) throw ComError{TYPE_E_ELEMENTNOTFOUND, {}, {}};
    return target;
}

// The OLE standard library, stdole2.tlb.
constexpr GUID kStandardLibrary = qx::make_guid("00020430-0000-0000-c000-000000000046");

// Library Quorvex 1.0, language neutral; each coclass with its default
// interface, which derives from the host library's interface and adds
// nothing. The host interfaces refer to IUnknown and IPicture of the OLE
// standard library (module/windows/automation.idl).
void check_type_libraries(Checks& c, const std::wstring& host_library_file) {
    ComPtr<ITypeLib> host_library;
    // REGKIND_REGISTER enters the host library in the registry as it loads it. The references from
    // the module's library resolve only while that entry exists, and the last line of this
    // function removes it again.
    check(LoadTypeLibEx(host_library_file.c_str(), REGKIND_REGISTER, host_library.put()));
    TLIBATTR* host_attr = nullptr;
    check(host_library->GetLibAttr(&host_attr));
    GUID host_libid = host_attr->guid;
    host_library->ReleaseTLibAttr(host_attr);

    ComPtr<ITypeLib> library;
    // Loads by identifier and version through the registry, not from a file, so this also proves
    // that registering the module registered its type library.
    check(LoadRegTypeLib(qx::module::LIBID_Quorvex, 1, 0, LANG_NEUTRAL, library.put()));
    TLIBATTR* attr = nullptr;
    check(library->GetLibAttr(&attr));
    c.expect(attr->lcid == 0 && attr->wMajorVerNum == 1 && attr->wMinorVerNum == 0 && attr->syskind == kThisArchitecture,
             "library attributes: lcid " + std::to_string(attr->lcid) + ", version " +
                 std::to_string(attr->wMajorVerNum) + "." + std::to_string(attr->wMinorVerNum));
    library->ReleaseTLibAttr(attr);
    BSTR name = nullptr;
    // Index -1 means the library itself; indexes from 0 up would name the types in it.
    check(library->GetDocumentation(-1, &name, nullptr, nullptr, nullptr));
    c.same(text(name), L"Quorvex", "library name");
    SysFreeString(name);

    for (const auto& server : kClasses) {
        std::string what = utf8(server.name);
        ComPtr<ITypeInfo> coclass;
        check(library->GetTypeInfoOfGuid(server.clsid, coclass.put()));
        TYPEATTR coclass_attr = attributes(coclass.get());
        c.same(name_of(coclass.get()), server.name, what + " coclass name");
        c.expect(coclass_attr.typekind == TKIND_COCLASS && (coclass_attr.wTypeFlags & TYPEFLAG_FCANCREATE),
                 what + " is a creatable coclass");
        // Exactly one implemented interface means that slot 0, which the following steps look at,
        // is the whole list.
        c.same(coclass_attr.cImplTypes, 1, what + " implemented interfaces");
        INT flags = 0;
        check(coclass->GetImplTypeFlags(0, &flags));
        c.expect(flags & IMPLTYPEFLAG_FDEFAULT, what + ": the interface is not the default one");

        // From here the chain is followed one step at a time, and each step takes the type found
        // by the one before it.
        auto default_interface = implemented(coclass.get());
        TYPEATTR default_attr = attributes(default_interface.get());
        // The default interface carries the class name with an underscore in front, for example
        // _KernelInformation for KernelInformation.
        c.same(name_of(default_interface.get()), L"_" + std::wstring(server.name), what + " default interface");
        c.expect(default_attr.guid == server.default_interface,
                 what + " default interface identifier " + utf8(guid_text(default_attr.guid)));
        // `cFuncs` counts only what the interface declares itself, not what it inherits, so 0
        // shows that it adds nothing to its base.
        c.same(default_attr.cFuncs, 0, what + " default interface's own members");

        auto base = implemented(default_interface.get());
        c.expect(attributes(base.get()).guid == server.host_interface,
                 what + " default interface derives from " + utf8(guid_text(attributes(base.get()).guid)));
        // Matching the interface identifier alone would also accept a redeclared copy; comparing
        // the library shows that the module refers to the host's own definition.
        c.expect(library_of(base.get()) == host_libid, what + ": the host interface is not taken from QKRHartComps");
        auto unknown = implemented(base.get());
        c.expect(name_of(unknown.get()) == L"IUnknown" && library_of(unknown.get()) == kStandardLibrary,
                 what + ": the host interface does not derive from stdole2's IUnknown");
        // Only the KernelInformation host interface is asked for the icon operations; on the other
        // one the lookup would throw and end the group.
        if (server.host_interface == IKernelInformation::iid)
            for (const wchar_t* icon : {L"ManufacturerIcon", L"DeviceIcon"}) {
                auto picture = first_parameter_type(base.get(), icon);
                c.expect(name_of(picture.get()) == L"IPicture" && library_of(picture.get()) == kStandardLibrary,
                         utf8(icon) + " is not stdole2's IPicture");
            }
    }
    // The identifier, version, language and system kind together select the entry to remove, so
    // they must describe the library registered at the top.
    check(UnRegisterTypeLib(host_libid, 1, 0, LANG_NEUTRAL, kThisArchitecture));
}

// ---------------------------------------------------------------- KernelInformation

using TextProperty = HRESULT (STDMETHODCALLTYPE IKernelInformation::*)(BSTR*);

// Takes a pointer to member so that the table of expected texts can name the operation to call. A
// null BSTR and an empty one both give an empty text here, so the two are not told apart.
std::wstring answer(IKernelInformation* info, TextProperty property) {
    BSTR value = nullptr;
    check((info->*property)(&value));
    std::wstring result = text(value);
    SysFreeString(value);
    return result;
}

void check_kernel_information(Checks& c, IKernelInformation* info, const std::wstring& folder) {
    // The texts are compared character by character, including the leading space of the version.
    // `folder.c_str()` stays valid because the caller's string outlives the table.
    const struct {
        const char* name;
        TextProperty property;
        const wchar_t* expected;
    } texts[] = {
        {"DeviceName", &IKernelInformation::get_DeviceName, L"Moranta / 40 / V2.00.0x"},
        {"DeviceDescription", &IKernelInformation::get_DeviceDescription, L"Flow (Coriolis - Mass)"},
        {"ManufacturerName", &IKernelInformation::get_ManufacturerName, L"Varnholt"},
        {"ServerName", &IKernelInformation::get_ServerName, L"Quorvex.dll"},
        {"ServerPath", &IKernelInformation::get_ServerPath, folder.c_str()},
        {"GetLocalVersion", &IKernelInformation::GetLocalVersion, L" 1.4.188.39"},
        {"ExternalHelpFile", &IKernelInformation::get_ExternalHelpFile, L""},
    };
    for (const auto& t : texts) c.same(answer(info, t.property), t.expected, t.name);

    // The slots run past both ends of the used range, from -1 to 13. An unused slot must still
    // succeed and give an empty text, because a failing HRESULT would end the group at `check`.
    const struct {
        LONG slot;
        const wchar_t* menu;
    } slots[] = {{-1, L""}, {0, L""}, {1, L"UploadMenuDTM"}, {2, L"menu_Print_Offline"},
                 {3, L"menu_Print_Online"}, {4, L"menuObserveTrend"}, {5, L"menuObserveTrend"},
                 {6, L"__QKR__status_display"}, {7, L""}, {8, L""}, {9, L""}, {10, L""},
                 {11, L"menu_Simulation"}, {12, L"__QKR__connection_menu"}, {13, L""}};
    for (const auto& s : slots) {
        BSTR menu = nullptr;
        check(info->get_StdMenuEntry(s.slot, &menu));
        c.same(text(menu), s.menu, "StdMenuEntry(" + std::to_string(s.slot) + ")");
        SysFreeString(menu);
    }

    for (LONG index : {-1, 0, 1, 12}) {
        // Starts at a value other than the expected 0, so a call that never writes its out
        // parameter is caught.
        LONG entry = 7;
        check(info->get_ExtMenuEntry(index, &entry));
        c.same(entry, 0, "ExtMenuEntry(" + std::to_string(index) + ")");
    }

    // The out parameters keep exactly what the host passed in, texts and none alike.
    for (const wchar_t* passed_text : {L"kept", static_cast<const wchar_t*>(nullptr)}) {
        LONG application = 1234;
        BSTR name = passed_text ? SysAllocString(passed_text) : nullptr;
        BSTR description = passed_text ? SysAllocString(passed_text) : nullptr;
        // Keeps the pointers themselves, so that a string freed and replaced by another with the
        // same text still counts as a change.
        BSTR name_passed = name, description_passed = description;
        check(info->GetExtMenuDescription(0, &application, &name, &description));
        // The pointers are compared first, and the texts are read only when some were passed. With
        // none, both pointers have to be null still.
        c.expect(application == 1234 && name == name_passed && description == description_passed &&
                     (!passed_text || (text(name) == passed_text && text(description) == passed_text)),
                 std::string("GetExtMenuDescription changed its out parameters, passed ") +
                     (passed_text ? "texts" : "none"));
        // The test allocated these strings and still owns them; `SysFreeString` accepts null, so
        // the round without texts needs no special case.
        SysFreeString(name);
        SysFreeString(description);
    }
}

// Each object answers its coclass's default interface and the host interface
// it implements, as one object.
void check_default_interfaces(Checks& c) {
    for (const auto& server : kClasses) {
        std::string what = utf8(server.name);
        ComPtr<IUnknown> object, self;
        // Asks for IUnknown, because COM defines an object's identity by that pointer: two
        // interfaces belong to the same object exactly when both give the same IUnknown.
        check(CoCreateInstance(server.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(object.put())));
        for (const IID& iid : {server.default_interface, server.host_interface}) {
            ComPtr<IUnknown> view;
            HRESULT hr = object->QueryInterface(iid, reinterpret_cast<void**>(view.put()));
            c.expect(SUCCEEDED(hr), what + " does not answer " + utf8(guid_text(iid)));
            // The failure is already recorded, and there is no `view` to query, so the loop goes
            // on with the next interface.
            if (FAILED(hr)) continue;
            check(view->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(self.put())));
            c.expect(self.get() == object.get(), what + " answers " + utf8(guid_text(iid)) + " with another object");
        }
    }
}

// The picture is an icon of `size` x `size` pixels whose colours are `pixels`
// (rows top-down, blue, green, red).
void check_icon(Checks& c, const std::string& what, IPicture* picture, int size, const unsigned char* pixels) {
    SHORT type = 0;
    check(picture->get_Type(&type));
    c.same(type, PICTYPE_ICON, what + " picture type");
    OLE_HANDLE handle = 0;
    check(picture->get_Handle(&handle));
    ICONINFO info{};
    // An OLE_HANDLE has 32 bits even in a 64-bit process, so it is widened with sign extension to
    // get the HICON back. `GetIconInfo` then makes copies of the colour and mask bitmaps, which
    // the caller must delete.
    if (!GetIconInfo(static_cast<HICON>(LongToHandle(static_cast<LONG>(handle))), &info)) {
        c.expect(false, what + ": the picture holds no icon");
        return;
    }
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    c.expect(bitmap.bmWidth == size && bitmap.bmHeight == size,
             what + " size " + std::to_string(bitmap.bmWidth) + "x" + std::to_string(bitmap.bmHeight));

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size;
    format.bmiHeader.biHeight = -size;  // top-down, like the drawing
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    // Bitmap rows are aligned to four bytes. The two sizes in use give 3 * 32 = 96 and 3 * 48 =
    // 144 bytes, both multiples of four, so the buffer compares directly with the drawing; a size
    // such as 33 would not.
    std::vector<unsigned char> read(static_cast<std::size_t>(3 * size * size));  // rows need no padding
    HDC screen = GetDC(nullptr);
    int rows = GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(size), read.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // The bitmaps are deleted only after the pixels have been read from them.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    c.same(rows, size, what + " rows read");
    long differing = 0;
    // Steps by whole pixels. The three comparisons are joined into one truth value, so a pixel
    // adds at most 1 however many of its colours differ.
    for (std::size_t i = 0; i < read.size(); i += 3)
        differing += read[i] != pixels[i] || read[i + 1] != pixels[i + 1] || read[i + 2] != pixels[i + 2];
    c.same(differing, 0, what + " pixels that differ from module/icons.h");
}

// ---------------------------------------------------------------- DDDataModel, through the reference host

void check_registration_of_items(Checks& c, Host& host) {
    host.register_all();
    // These counts are exact, so adding or removing an item in the module means changing them
    // here. Edit displays are listed with 0 to show that none may be registered.
    const struct {
        ItemKind kind;
        const char* name;
        std::size_t count;
    } kinds[] = {{ItemKind::Variable, "variables", 418},      {ItemKind::Command, "commands", 22},
                 {ItemKind::Menu, "menus", 72},               {ItemKind::EditDisplay, "edit displays", 0},
                 {ItemKind::Method, "methods", 44},           {ItemKind::RefreshRelation, "refresh relations", 37},
                 {ItemKind::UnitRelation, "unit relations", 4}, {ItemKind::Array, "arrays", 8},
                 {ItemKind::Collection, "collections", 13}};
    for (const auto& k : kinds)
        c.same(static_cast<long long>(host.names(k.kind).size()), static_cast<long long>(k.count),
               std::string("registered ") + k.name);

    // CommandList: the commands; RelationList: refresh relations, then unit
    // relations; both in registration order.
    std::vector<RefValue> commands, relations;
    // The number beside each name is the reference kind: 1 for commands, 5 for refresh relations
    // and 6 for unit relations. The vectors are compared element by element, so a wrong order
    // fails just as a wrong name does.
    for (const auto& name : host.names(ItemKind::Command)) commands.push_back({name, 1});
    for (const auto& name : host.names(ItemKind::RefreshRelation)) relations.push_back({name, 5});
    for (const auto& name : host.names(ItemKind::UnitRelation)) relations.push_back({name, 6});
    c.expect(host.command_list() == commands, "CommandList differs from the registered commands");
    c.expect(host.relation_list() == relations, "RelationList differs from the registered relations");

    // GetCompilerAttrs: a new, empty collection on every call.
    ComPtr<IKeyedCollection> first, second;
    // Both collections are held at once, so their addresses can differ only if they are two
    // objects; releasing the first before the second call could let its address be used again.
    check(host.data_model()->GetCompilerAttrs(first.put()));
    check(host.data_model()->GetCompilerAttrs(second.put()));
    LONG count = -1;
    check(first->get_Count(&count));
    c.expect(first.get() != second.get() && count == 0, "GetCompilerAttrs: not a new, empty collection");
    c.same(static_cast<long long>(host.diagnostics().size()), 0, "diagnostics written during registration");
}

// "name/kind" of a reference, "(none)" for none.
std::string ref_text(const MaybeRef& ref) { return ref ? ref->name + "/" + std::to_string(ref->kind) : "(none)"; }

// "[label] entry; entry; ..." of an array or a collection; "(none)" without entries.
template <class Entries, class Describe>
std::string listing(const HostText& label, const Entries& entries, Describe describe) {
    // The label part is left out altogether when there is none. Each entry but the first is
    // preceded by "; ", so no separator trails at the end.
    std::string out = label ? "[" + qx::utf8(*label) + "] " : "";
    if (entries.empty()) return out + "(none)";
    for (std::size_t i = 0; i < entries.size(); ++i) out += (i ? "; " : "") + describe(entries[i]);
    return out;
}

// Writes an element as index, name and kind, such as "2 HWBLOCKTABLEENTRY2/0"; an element without
// an index shows -1.
std::string elements(const qx::kernel::ArraySnapshot& array) {
    return listing(array.label, array.elements,
                   [](const auto& e) { return std::to_string(e.index.value_or(-1)) + " " + ref_text(e.ref); });
}

// Writes a member as its name in the collection followed by what it refers to, such as "TAG
// tag/0".
std::string members(const qx::kernel::CollectionSnapshot& collection) {
    return listing(collection.label, collection.members,
                   [](const auto& m) { return qx::utf8(m.name.value_or(u"(no name)")) + " " + ref_text(m.ref); });
}

// Separates the names with ", "; an empty list gives an empty text.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

void check_computations(Checks& c, Host& host) {
    c.same(elements(host.array("arrVarParams1SubIdx2")), "2 HWBLOCKTABLEENTRY2/0", "arrVarParams1SubIdx2");

    // The elements depend on the access level, read through the Kernel at each computation.
    const std::string label_start =
        "[Field Device Variable- Digital measurement that changes with respect to time without user intervention."
        "|fr|Variable d'instrument- Mesure numérique qui varie dans le temps";
    // These entries come first at every level; each row below appends what its level adds. Level 2
    // brings in 84 and 85, level 3 brings in 11, and level 0 only has the closing 250 that all
    // three share.
    const std::string common = "0 off_collection/9; 2 massflow_collection/9; 5 volumeflow_collection/9; "
                               "6 stdvolumeflow_collection/9; ";
    const struct {
        double level;
        std::string elements;
    } levels[] = {
        {2, common + "84 servicecoriolisoscfrequency_collection/9; 85 servicecoriolisexcitercurrent_collection/9; "
                     "250 tot1_collection/9"},
        {3, common + "11 testpoint_collection/9; 250 tot1_collection/9"},
        {0, common + "250 tot1_collection/9"},
    };
    for (const auto& l : levels) {
        // The level has to be set before the array is asked for, since it is read while the
        // elements are being computed. Each row sets its own, so the order of the rows does not
        // matter.
        host.set_value("HMISTATELOCKING", l.level);
        auto state = elements(host.array("transmitter_variables"));
        std::string what = "transmitter_variables at access level " + std::to_string(static_cast<int>(l.level));
        c.expect(state.starts_with(label_start), what + ": label");
        // The "] " that closes the label is part of the expected ending, so the element list must
        // match from its first entry; one extra element in front of 0 would fail.
        c.expect(state.ends_with("] " + l.elements), what + ": got " + state.substr(state.find("] ") + 2));
    }

    // A name in no catalog leaves the object untouched.
    c.same(elements(host.array("ARRVARPARAMS1SUBIDX2")), "(none)", "unknown array name");

    c.same(members(host.collection("DTMData")), "TAG tag/0; ADDRESSNr polling_address/0", "DTMData");

    auto refresh = host.refresh_relation("HMITST_Refresh");
    // Both lists are put into one text, so a single comparison covers them and a failure shows the
    // two together.
    c.same("refresh: " + joined(refresh.refresh) + "; trigger: " + joined(refresh.trigger),
           "refresh: HMITST; trigger: HMITST", "HMITST_Refresh");

    // The unit variable follows the totalizer's assignment.
    const struct {
        double assignment;
        const char* unit;
    } assignments[] = {{2, "TOTUNITVOL1"}, {1, "TOTUNITMASS1"}};
    // Assignment 2 must select TOTUNITVOL1 and 1 must select TOTUNITMASS1, while the list of
    // variables stays TOTSUM1. Setting both in turn shows that the choice is computed anew and not
    // kept from the first call.
    for (const auto& a : assignments) {
        host.set_value("TOTASSIGN1", a.assignment);
        auto unit = host.unit_relation("TOTSUM1_relation");
        c.same(unit.unit_variable.value_or("(none)") + "; " + joined(unit.variables), std::string(a.unit) + "; TOTSUM1",
               "TOTSUM1_relation with TOTASSIGN1 " + std::to_string(static_cast<int>(a.assignment)));
    }
    c.same(static_cast<long long>(host.diagnostics().size()), 0, "diagnostics written during the computations");
}

// After every entry operation the module holds no reference to a host object.
void check_references(Checks& c, const Host& host) {
    // Each finding becomes a failed check of its own; an empty audit passes without printing a
    // line.
    for (const auto& finding : host.audit()) c.expect(false, finding.to_string());
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage exits with 2, which keeps it apart from the 1 of a failed check.
    if (argc != 3) {
        std::fprintf(stderr, "usage: com_client SERVER_FOLDER HOST_TYPE_LIBRARY\n");
        return 2;
    }
    const std::wstring folder = wide(argv[1]);
    const std::wstring host_library = wide(argv[2]);
    const std::string module_file = utf8(folder) + "\\Quorvex.dll";
    // S_FALSE, for a thread already initialised the same way, counts as success here.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        std::fprintf(stderr, "com_client: CoInitializeEx failed\n");
        return 1;
    }
    Checks c("com_client");
    {
        // Lives in its own block so that the object is released before the unloading group, which
        // expects no object of the module to remain. It is declared outside the groups because the
        // icons group uses what the group before it created.
        ComPtr<IKernelInformation> info;
        c.group("class registration", [&] { check_registration(c, folder); });
        c.group("type libraries", [&] { check_type_libraries(c, host_library); });
        c.group("default interfaces", [&] { check_default_interfaces(c); });
        c.group("KernelInformation", [&] {
            info = create<IKernelInformation>(L"Quorvex.KernelInformation");
            check_kernel_information(c, info.get(), folder);
        });
        c.group("KernelInformation icons", [&] {
            ComPtr<IPicture> manufacturer, device;
            check(made(info)->get_ManufacturerIcon(manufacturer.put()));
            check(made(info)->get_DeviceIcon(device.put()));
            check_icon(c, "ManufacturerIcon", manufacturer.get(), 32, qx::module::manufacturer_icon().data());
            check_icon(c, "DeviceIcon", device.get(), 48, qx::module::device_icon().data());
        });
    }
    // Declared in this order so that the host goes before the module whose code its objects run.
    // Both are filled inside a group, so a failure to load prints as FAIL instead of ending the
    // program.
    std::optional<qx::system::Library> module;
    std::optional<Host> host;
    c.group("DDDataModel registration", [&] {
        module.emplace(module_file);
        // `emplace` returns the new host. Should a check throw after that, the host stays in place
        // and the later groups still run on it.
        check_registration_of_items(c, host.emplace(module_file));
    });
    // `made` is called inside the body, so its exception for a missing host is caught by the
    // group.
    c.group("DDDataModel computations", [&] { check_computations(c, made(host)); });
    c.group("references kept by the module", [&] { check_references(c, made(host)); });
    c.group("unloading", [&] {
        auto can_unload = made(module).function<HRESULT(STDAPICALLTYPE*)()>("DllCanUnloadNow");
        if (!can_unload) throw ComError{E_FAIL, {}, {}};
        c.expect(can_unload() == S_FALSE, "DllCanUnloadNow answers yes while objects are alive");
        // Releases the host and its objects while `module` keeps the DLL loaded, so `can_unload`
        // still points at valid code for the second call.
        host.reset();
        c.expect(can_unload() == S_OK, "DllCanUnloadNow answers no after every object was released");
    });
    // Does nothing if the unloading group already got this far; otherwise it releases the host
    // now. Host, module and COM have to go in this order, because releasing an object needs the
    // module's code and a running COM.
    host.reset();
    module.reset();
    CoUninitialize();
    return c.summary();
}
