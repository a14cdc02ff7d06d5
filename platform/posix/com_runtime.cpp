// The COM runtime of this platform: strings, variants, the in-process class
// table, system services and icon pictures (the registration store is
// registration_store.cpp).
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/block_cache.h"
#include "platform/bstr.h"
#include "platform/com_object.h"
#include "platform/guid.h"
#include "platform/posix/icon_pixels.h"
#include "platform/system.h"

// These are built from constant expressions, so they are ready before any static constructor runs.
// The extern declarations in platform/com.h give them external linkage, which a const at namespace
// scope would otherwise lack.
const IID IID_IUnknown = qx::make_guid("00000000-0000-0000-C000-000000000046");
const IID IID_IClassFactory = qx::make_guid("00000001-0000-0000-C000-000000000046");
const IID IID_IPicture = qx::make_guid("7BF80980-BF32-101A-8BBB-00AA00300CAB");

// ---------------------------------------------------------------- strings
// A BSTR points just past a 32-bit byte count and ends with a zero character.
// A length whose byte count, prefix and terminator do not fit in the 32-bit
// count is refused.
namespace {

// Text allocations made on this thread, and the one that is to fail (0: none);
// see platform/posix/allocation_failures.h.
thread_local unsigned long text_allocations = 0;
thread_local unsigned long failing_text_allocation = 0;

// Most texts live for one call between module and host: freed ones are
// kept for the next text of their size, as OLE's text cache keeps them.
using TextBlocks = qx::BlockCache<struct Texts, 256, 64>;

// The bytes of the block of a text of `bytes` bytes: count, text, terminator.
std::size_t block_bytes(std::size_t bytes) { return sizeof(std::uint32_t) + bytes + sizeof(OLECHAR); }

}  // namespace

extern "C" QX_COM_API unsigned long QxTestTextAllocations() { return text_allocations; }

extern "C" QX_COM_API void QxTestFailTextAllocation(unsigned long from_now) {
    // Turns the relative number into an absolute one: after 5 allocations, 1 gives 6, which the
    // next call reaches. The count then moves past it, so one allocation fails and later ones
    // succeed.
    failing_text_allocation = from_now ? text_allocations + from_now : 0;
}

// For "AB" this takes 4 + 4 + 2 = 10 bytes, writes the count 4, the two characters and the
// terminator, and returns the address of the first character. A null `text` gives `length` zero
// characters for the caller to fill.
extern "C" BSTR SysAllocStringLen(const OLECHAR* text, unsigned int length) {
    // Counted before any other check, so refused lengths count too. The count is at least 1 when
    // compared, so a setting of 0 matches nothing.
    if (++text_allocations == failing_text_allocation) return nullptr;
    // Works out to 2147483644 characters; the limit keeps the byte count stored below within 32
    // bits.
    constexpr std::size_t longest = (UINT32_MAX - sizeof(std::uint32_t) - sizeof(OLECHAR)) / sizeof(OLECHAR);
    if (length > longest) return nullptr;
    auto* block = static_cast<std::uint32_t*>(TextBlocks::take(block_bytes(std::size_t{length} * sizeof(OLECHAR))));
    if (!block) return nullptr;
    block[0] = length * static_cast<std::uint32_t>(sizeof(OLECHAR));
    auto* chars = reinterpret_cast<OLECHAR*>(block + 1);
    if (text) std::copy(text, text + length, chars);
    else std::fill(chars, chars + length, OLECHAR{0});
    chars[length] = 0;
    return chars;
}

// Stops at the first zero character; a text with zeros inside it needs SysAllocStringLen and its
// explicit length.
extern "C" BSTR SysAllocString(const OLECHAR* text) {
    if (!text) return nullptr;
    unsigned int length = 0;
    while (text[length]) ++length;
    return SysAllocStringLen(text, length);
}

extern "C" void SysFreeString(BSTR text) {
    if (!text) return;
    // Steps back from the characters to the count, which is where the block begins. The size given
    // back is worked out from that count, so it must still be the one written at allocation.
    auto* block = reinterpret_cast<std::uint32_t*>(text) - 1;
    TextBlocks::give_back(block, block_bytes(block[0]));
}

extern "C" unsigned int SysStringLen(BSTR text) {
    // Reads the stored byte count instead of searching for the terminator, so embedded zeros count
    // as characters. A null text has length 0, like an empty one.
    return text ? reinterpret_cast<std::uint32_t*>(text)[-1] / sizeof(OLECHAR) : 0;
}

// ---------------------------------------------------------------- variants
extern "C" void VariantInit(VARIANT* value) {
    // Overwrites without releasing, so it suits fresh memory or a value whose contents have moved
    // elsewhere; VariantClear is for a value that owns something.
    std::memset(value, 0, sizeof(VARIANT));
    value->vt = VT_EMPTY;
}

extern "C" HRESULT VariantClear(VARIANT* value) {
    if (!value) return E_INVALIDARG;
    // The switch compares the whole kind. A value with VT_BYREF set, such as 0x4008 for a text by
    // reference, therefore reaches the default case, and what it points to is left to its owner.
    switch (value->vt) {
        case VT_BSTR: SysFreeString(value->bstrVal); break;
        case VT_UNKNOWN:
        case VT_DISPATCH:
            if (value->punkVal) value->punkVal->Release();
            break;
        default: break;
    }
    // Leaves the value empty, so clearing it a second time releases nothing twice.
    VariantInit(value);
    return S_OK;
}

// The destination must already be initialised, because its old contents are released first. Texts
// are duplicated and objects gain a reference; other kinds, including by-reference ones, are
// copied bit for bit and share what they point to.
extern "C" HRESULT VariantCopy(VARIANT* destination, const VARIANT* source) {
    if (!destination || !source) return E_INVALIDARG;
    // Clearing the destination would otherwise destroy the source before it is copied.
    if (destination == source) return S_OK;
    VariantClear(destination);
    *destination = *source;
    switch (source->vt) {
        case VT_BSTR:
            // Until this assignment the destination holds the source's own pointer from the plain
            // copy above. A null source text has length 0 and is copied as an allocated empty
            // text.
            destination->bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
            if (source->bstrVal && !destination->bstrVal) {
                // The destination is left empty rather than as a text kind without its text, so
                // the caller may still clear it.
                VariantInit(destination);
                return E_OUTOFMEMORY;
            }
            break;
        case VT_UNKNOWN:
        case VT_DISPATCH:
            if (destination->punkVal) destination->punkVal->AddRef();
            break;
        default: break;
    }
    return S_OK;
}

// ---------------------------------------------------------------- class table
// Registrations belong to the thread that made them, as COM's belong to an
// apartment: a thread creates objects only through the factories it
// registered itself, and only it revokes them. Cookies are unique in the
// process. The table is hashed by class; each class keeps its registrations
// oldest first, and the newest one is in force, as with nested hosts.
namespace {

// `factory` carries one counted reference, taken by CoRegisterClassObject and given back by
// CoRevokeClassObject.
struct Registration {
    IUnknown* factory;
    DWORD cookie;
};

struct ClassHash {
    std::size_t operator()(const CLSID& clsid) const noexcept {
        std::uint64_t halves[2];
        std::memcpy(halves, &clsid, sizeof halves);
        // Both halves of the identifier take part. Two classes may share a hash, and the table
        // then tells them apart with the GUID's operator==.
        return std::hash<std::uint64_t>{}(halves[0] ^ halves[1]);
    }
};

using ClassTable = std::unordered_map<CLSID, std::vector<Registration>, ClassHash>;

ClassTable& class_table() {
    // Each thread gets its own table on first use, so the functions below need no lock around it.
    thread_local ClassTable table;
    return table;
}

// All threads draw from this one counter, hence the atomic; a registration that fails still uses
// up its number.
std::atomic<DWORD> next_cookie{1};

}  // namespace

extern "C" HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD, DWORD, DWORD* cookie) {
    if (!factory || !cookie) return E_INVALIDARG;
    DWORD issued = next_cookie++;
    try {
        class_table()[clsid].push_back({factory, issued});
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // The reference is taken after the insertion has succeeded, so the failure path above has none
    // to give back.
    factory->AddRef();
    *cookie = issued;
    return S_OK;
}

extern "C" HRESULT CoRevokeClassObject(DWORD cookie) {
    auto& table = class_table();
    // A cookie does not say which class it belongs to, so the classes of this thread are searched
    // in turn. A cookie issued on another thread is not found and gives E_INVALIDARG.
    for (auto entry = table.begin(); entry != table.end(); ++entry) {
        auto& registrations = entry->second;
        auto found = std::find_if(registrations.begin(), registrations.end(),
                                  [&](const Registration& r) { return r.cookie == cookie; });
        if (found == registrations.end()) continue;
        IUnknown* factory = found->factory;
        registrations.erase(found);
        // CoGetClassObject takes the last registration of a class it finds without checking for
        // one, so a class whose last registration goes must leave the table too.
        if (registrations.empty()) table.erase(entry);
        // Release may destroy the factory and run its code, so it comes after the table has
        // dropped the entry and no iterator is needed any more.
        factory->Release();
        return S_OK;
    }
    return E_INVALIDARG;
}

extern "C" HRESULT CoGetClassObject(REFCLSID clsid, DWORD, void* server, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (server) return E_INVALIDARG;
    const auto& table = class_table();
    // Uses find rather than operator[], which would add an empty entry for an unknown class.
    auto found = table.find(clsid);
    if (found == table.end()) return REGDB_E_CLASSNOTREG;
    // Registrations are appended, so the last is the newest; when it is revoked, the one before it
    // answers again. QueryInterface adds the reference the caller receives.
    return found->second.back().factory->QueryInterface(riid, object);
}

extern "C" HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    // Holds the factory for the length of the call and releases it on every return; the created
    // object reaches the caller with a reference of its own.
    qx::ComPtr<IClassFactory> factory;
    HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(factory.put()));
    if (FAILED(hr)) return hr;
    return factory->CreateInstance(nullptr, riid, object);
}

// ---------------------------------------------------------------- system services
namespace qx::system {

// Finds the loaded file that contains `address`, so a module can pass the address of something of
// its own to learn where it lies. Empty when no loaded file contains it.
std::u16string module_path(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return {};
    std::error_code error;
    auto path = std::filesystem::weakly_canonical(std::filesystem::path(info.dli_fname), error);
    // The loader's name may be relative or go through links. When it cannot be resolved, it is
    // returned as the loader gave it.
    return utf16(error ? std::string(info.dli_fname) : path.string());
}

std::u16string guid_text(const GUID& g) {
    // The text is 38 characters, 36 and two braces, so with its terminator it needs 39 bytes.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return utf16(buffer);
}

// ---------------------------------------------------------------- pictures
namespace {

class IconPicture final : public qx::ComObject<qx::AtomicCount, IPicture, IIconPixels> {
public:
    // Copies three bytes for each pixel of a square image, so the caller's buffer need not outlive
    // the picture.
    IconPicture(int size, const BYTE* pixels) : size_(size), pixels_(pixels, pixels + 3 * size * size) {}

    // There is no system icon handle behind this picture; its pixels are read through GetPixel.
    HRESULT STDMETHODCALLTYPE get_Handle(OLE_HANDLE* handle) override { return put(handle, OLE_HANDLE{0}); }
    HRESULT STDMETHODCALLTYPE get_hPal(OLE_HANDLE* palette) override { return put(palette, OLE_HANDLE{0}); }
    HRESULT STDMETHODCALLTYPE get_Type(SHORT* type) override { return put(type, PICTYPE_ICON); }
    // HIMETRIC units (0.01 mm) at 96 pixels per inch, as Windows reports icons.
    HRESULT STDMETHODCALLTYPE get_Width(OLE_XSIZE_HIMETRIC* width) override { return put(width, himetric()); }
    HRESULT STDMETHODCALLTYPE get_Height(OLE_YSIZE_HIMETRIC* height) override { return put(height, himetric()); }

    HRESULT STDMETHODCALLTYPE get_Size(LONG* pixels) override { return put(pixels, LONG{size_}); }
    HRESULT STDMETHODCALLTYPE get_BitsPerPixel(LONG* bits) override { return put(bits, LONG{24}); }
    HRESULT STDMETHODCALLTYPE GetPixel(LONG x, LONG y, LONG* rgb) override {
        if (x < 0 || y < 0 || x >= size_ || y >= size_) return E_INVALIDARG;
        // Rows follow one another without padding. In a picture of size 16, the pixel at x 2, y 1
        // starts at byte 3 * (16 + 2) = 54.
        const BYTE* p = &pixels_[3 * (static_cast<std::size_t>(y) * size_ + x)];
        // The first byte goes into the lowest bits: bytes 0x10, 0x20, 0x30 give 0x302010.
        return put(rgb, static_cast<LONG>(p[2] << 16 | p[1] << 8 | p[0]));
    }

private:
    template <class T>
    static HRESULT put(T* out, T value) {
        if (!out) return E_POINTER;
        *out = value;
        return S_OK;
    }
    // An inch is 2540 units, and adding 48, half of 96, rounds to the nearest: 16 pixels give 423
    // and 32 give 847, where plain division would give 846.
    LONG himetric() const { return static_cast<LONG>((size_ * 2540 + 48) / 96); }

    int size_;
    std::vector<BYTE> pixels_;
};

}  // namespace

HRESULT create_icon_picture(const IconImage& icon, IPicture** picture) {
    if (!picture) return E_POINTER;
    *picture = nullptr;
    // Refused before the constructor runs, since it reads from `pixels` and sizes its copy by
    // `size`.
    if (!icon.pixels || icon.size <= 0) return E_INVALIDARG;
    *picture = new (std::nothrow) IconPicture(icon.size, icon.pixels);
    // The picture starts with one reference, which passes to the caller.
    return *picture ? S_OK : E_OUTOFMEMORY;
}

}  // namespace qx::system
