// Reads the resources of Quorvex.dll back from the file, the way Windows
// tools see them, run under Wine by tests/windows/run.sh:
//   resource_check MODULE_FILE VERSION
// The version block (fixed part, translation, and every string exactly, the
// empty OLESelfRegister entry included), the type library, the two icon
// groups, the string 1000 and the two named interface identifiers. VERSION
// is what `quorvex --version` names (A.B.C.D): the block must show the same.
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "module/identity.h"
#include "tests/windows/checks.h"

namespace {

using qx::ComError;
using qx::windows_test::Checks;
using qx::windows_test::utf8;
using qx::windows_test::wide;

// One node of a version block: key, value and children (see VS_VERSIONINFO).
struct VersionNode {
    std::wstring key;
    // Points into the caller's version block and owns nothing, so a node may be used only while
    // that buffer is alive and unchanged.
    const BYTE* value;
    WORD value_length;  // in characters for texts (type 1), in bytes otherwise
    WORD type;
    // Holds the nested nodes by value, so the root owns the whole tree, and pointers to inner
    // nodes last only as long as the root.
    std::vector<VersionNode> children;
};

// Nodes and their parts start on 32-bit boundaries of the block.
const BYTE* aligned(const BYTE* block, const BYTE* at) { return block + (at - block + 3) / 4 * 4; }

// Builds the tree by recursion: three 16-bit fields, then the zero-terminated key, then the value
// and the children, each padded to a boundary. `at` must be the start of a node inside `block`,
// and `block` stays the same at every depth because padding is counted from the start of the whole
// block.
VersionNode parse(const BYTE* block, const BYTE* at) {
    WORD length, value_length, type;
    std::memcpy(&length, at, 2);
    std::memcpy(&value_length, at + 2, 2);
    std::memcpy(&type, at + 4, 2);
    std::wstring key(reinterpret_cast<const wchar_t*>(at + 6));
    // The key starts 6 bytes in and its terminator counts too. For the root, VS_VERSION_INFO has
    // 15 characters, so the key ends at 6 + 2 * 16 = 38 and the value starts at 40.
    const BYTE* value = aligned(block, at + 6 + 2 * (key.size() + 1));
    VersionNode node{key, value, value_length, type, {}};
    // A text length is in characters and must be doubled to get bytes; a binary length is used as
    // it is. The root's 52-byte fixed part at offset 40 therefore puts its first child at 92.
    const BYTE* child = aligned(block, value + (type == 1 ? 2 * value_length : value_length));
    // The node's own length bounds its children. A leaf's padded end lies at or past that bound,
    // so the loop does not run and the recursion stops.
    while (child < at + length) {
        node.children.push_back(parse(block, child));
        WORD child_length;
        std::memcpy(&child_length, child, 2);
        // A zero length would leave `child` where it is and repeat the same node forever, so the
        // walk is given up with an error.
        if (child_length == 0) throw ComError{E_FAIL, {}, {}};
        child = aligned(block, child + child_length);
    }
    return node;
}

// A.B.C.D as its four parts; none when the text is not of that form.
std::optional<std::array<WORD, 4>> version_parts(const std::string& text) {
    int consumed = 0;
    unsigned a, b, c, d;
    if (std::sscanf(text.c_str(), "%u.%u.%u.%u%n", &a, &b, &c, &d, &consumed) != 4 ||
        consumed != static_cast<int>(text.size()) || a > 0xFFFF || b > 0xFFFF || c > 0xFFFF || d > 0xFFFF)
        return std::nullopt;
    return std::array<WORD, 4>{WORD(a), WORD(b), WORD(c), WORD(d)};
}

// Looks at direct children only and returns the first match, or null when there is none. The
// pointer refers into `node`, which must outlive it.
const VersionNode* child(const VersionNode& node, const std::wstring& key) {
    for (const auto& c : node.children)
        if (c.key == key) return &c;
    return nullptr;
}

// The map is ordered by name, so the found and expected lists in a failure message line up. Quotes
// keep an empty value visible, as in OLESelfRegister="".
std::string listing(const std::map<std::wstring, std::wstring>& strings) {
    std::string out;
    for (const auto& [name, value] : strings)
        out += (out.empty() ? "" : ", ") + utf8(name) + "=\"" + utf8(value) + "\"";
    return out;
}

void check_version(Checks& c, const std::wstring& file, const std::string& version) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    std::vector<BYTE> block(size);
    if (!size || !GetFileVersionInfoW(file.c_str(), 0, size, block.data())) {
        c.expect(false, "the file has no version block");
        return;
    }

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    c.expect(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed,
             "no fixed file information");
    if (fixed) {
        c.same(fixed->dwSignature, 0xFEEF04BDL, "fixed information signature");
        c.same(fixed->dwFileVersionMS, MAKELONG(4, 1), "file version 1.4");
        c.same(fixed->dwFileVersionLS, MAKELONG(39, 188), "file version .188.39");
        c.same(fixed->dwProductVersionMS, MAKELONG(4, 1), "product version 1.4");
        c.same(fixed->dwProductVersionLS, MAKELONG(188, 0), "product version .0.188");
        c.same(fixed->dwFileType, VFT_DLL, "file type");
        // The tool's version: the file version whole, the product version
        // with the third part last.
        auto parts = version_parts(version);
        c.expect(parts.has_value(), "the version given is not A.B.C.D: " + version);
        if (parts) {
            auto [major, minor, patch, tweak] = *parts;
            c.same(fixed->dwFileVersionMS, MAKELONG(minor, major), "file version against " + version);
            c.same(fixed->dwFileVersionLS, MAKELONG(tweak, patch), "file version against " + version);
            c.same(fixed->dwProductVersionMS, MAKELONG(minor, major), "product version against " + version);
            c.same(fixed->dwProductVersionLS, MAKELONG(patch, 0), "product version against " + version);
        }
    }

    WORD* translation = nullptr;
    c.expect(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                            &length) &&
                 length == 4 && translation[0] == 0x0409 && translation[1] == 1200,
             "translation is not U.S. English, Unicode");

    // Every string of the block, found by walking it, must be exactly these.
    const std::map<std::wstring, std::wstring> expected = {
        {L"CompanyName", L"Varnholt"},          {L"ProductName", L"Moranta / 40 / V2.00.0x"},
        {L"FileVersion", L"1.04.0188"},         {L"ProductVersion", L"1.4.188.39"},
        {L"InternalName", L"Quorvex"},          {L"OriginalFilename", L"Quorvex.dll"},
        {L"OLESelfRegister", L""},
    };
    VersionNode root = parse(block.data(), block.data());
    c.same(root.key, L"VS_VERSION_INFO", "version block key");
    const VersionNode* strings = child(root, L"StringFileInfo");
    c.expect(strings && strings->children.size() == 1 && strings->children[0].key == L"040904B0",
             "StringFileInfo must hold exactly one table, 040904B0");
    if (!strings || strings->children.empty()) return;
    std::map<std::wstring, std::wstring> found;
    for (const auto& entry : strings->children[0].children) {
        c.expect(entry.type == 1, utf8(entry.key) + " is not a text");
        std::wstring value(reinterpret_cast<const wchar_t*>(entry.value), entry.value_length);
        found[entry.key] = value.substr(0, value.find(L'\0'));
    }
    c.expect(found == expected, "strings: got " + listing(found) + "; expected " + listing(expected));
    c.same(utf8(found[L"ProductVersion"]), version, "ProductVersion against the tool's version");

    // The same strings through the API, the way a host reads them.
    for (const auto& [name, value] : expected) {
        wchar_t* text = nullptr;
        std::wstring path = L"\\StringFileInfo\\040904B0\\" + name;
        bool present = VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&text), &length);
        c.expect(present, "VerQueryValueW finds no " + utf8(name));
        if (present)
            c.same(length && text ? std::wstring(text) : std::wstring(), value, "VerQueryValueW " + utf8(name));
    }
}

// The bytes of one resource of the module loaded as data.
std::string resource(HMODULE module, const wchar_t* name, const wchar_t* type) {
    // A failure at any step gives an empty string, which callers treat as missing. The bytes are
    // copied with their explicit size, so embedded zeros survive and the result does not depend on
    // the module staying loaded.
    HRSRC found = FindResourceW(module, name, type);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    auto* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    return bytes ? std::string(bytes, SizeofResource(module, found)) : std::string();
}

#pragma pack(push, 2)
// Packing to 2 bytes makes the entry 14 bytes long, as it is stored in the resource. Default
// alignment would pad it to 16 for the DWORD, and the size test on the directory would fail.
struct GroupIconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bit_count;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// An icon group with one image of `size` x `size` pixels at 24 bits.
void check_icon_group(Checks& c, HMODULE module, int group, int size) {
    std::string what = "icon group " + std::to_string(group);
    auto directory = resource(module, MAKEINTRESOURCEW(group), RT_GROUP_ICON);
    // The count is the third 16-bit word of the 6-byte directory header. It stays 0 when the
    // resource is missing or too short, so the test below fails without reading past the end.
    WORD count = 0;
    if (directory.size() >= 6) std::memcpy(&count, directory.data() + 4, 2);
    // One image means 6 + 14 = 20 bytes in total.
    c.expect(directory.size() == 6 + sizeof(GroupIconEntry) && count == 1, what + " must hold exactly one image");
    if (directory.size() != 6 + sizeof(GroupIconEntry)) return;
    GroupIconEntry entry;
    std::memcpy(&entry, directory.data() + 6, sizeof entry);
    c.expect(entry.width == size && entry.height == size && entry.bit_count == 24,
             what + ": " + std::to_string(entry.width) + "x" + std::to_string(entry.height) + ", " +
                 std::to_string(entry.bit_count) + " bits");
    // The group holds only a description; the pixels are a separate icon resource, found through
    // the entry's id.
    auto image = resource(module, MAKEINTRESOURCEW(entry.id), RT_ICON);
    // Zeroed so that a missing or short image fails the comparison below with defined values.
    BITMAPINFOHEADER header{};
    if (image.size() >= sizeof header) std::memcpy(&header, image.data(), sizeof header);
    // An icon bitmap states twice its visible height because the colour rows and the mask rows are
    // counted together: 96 for a 48-pixel icon.
    c.expect(header.biWidth == size && header.biHeight == 2 * size && header.biBitCount == 24,
             what + ": the image is not a " + std::to_string(size) + "-pixel 24-bit bitmap");
}

void check_resources(Checks& c, const std::wstring& file) {
    // Loading as data maps the file without running its entry point or resolving its imports, so
    // only the resources are examined.
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        c.expect(false, "the module cannot be loaded as data");
        return;
    }
    // MSFT is the signature at the start of a compiled type library. A missing resource gives an
    // empty string, which fails the same test.
    c.expect(resource(module, MAKEINTRESOURCEW(1), L"TYPELIB").starts_with("MSFT"), "no type library 1");
    check_icon_group(c, module, qx::module::kManufacturerIconResource, 32);
    check_icon_group(c, module, qx::module::kDeviceIconResource, 48);

    // Zeroed so that a failed load compares as an empty text. The 32 passed below includes the
    // terminator.
    wchar_t maker[32] = {};
    LoadStringW(module, 1000, maker, 32);
    c.same(maker, L"VARNHOLT", "string 1000");

    const struct {
        const wchar_t* name;
        IID iid;
    } identifiers[] = {{L"_DDDataModel", qx::module::IID__DDDataModel},
                       {L"_KernelInformation", qx::module::IID__KernelInformation}};
    for (const auto& id : identifiers) {
        auto bytes = resource(module, id.name, L"IID");
        // The size is compared first, so memcmp never reads beyond a resource shorter than the 16
        // bytes of an identifier.
        c.expect(bytes.size() == sizeof(IID) && std::memcmp(bytes.data(), &id.iid, sizeof(IID)) == 0,
                 "named resource " + utf8(id.name) + " does not hold its interface identifier");
    }
    FreeLibrary(module);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: resource_check MODULE_FILE VERSION\n");
        return 2;
    }
    const std::wstring file = wide(argv[1]);
    const std::string version = argv[2];
    Checks c("resource_check");
    c.group("version block", [&] { check_version(c, file, version); });
    c.group("resources", [&] { check_resources(c, file); });
    return c.summary();
}
