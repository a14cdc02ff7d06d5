// KernelInformation: who the device, its maker and this module are, and which
// of the module's menus serve the host's standard menu slots.
#include "module/kernel_information.h"

#include <string>

#include "host/module.h"
#include "module/boundary.h"
#include "module/icons.h"
#include "module/identity.h"
#include "module/server.h"
#include "platform/bstr.h"
#include "platform/path.h"
#include "platform/system.h"

namespace qx::module {
namespace {

constexpr auto kManufacturerIcon = manufacturer_icon();
constexpr auto kDeviceIcon = device_icon();

HRESULT give_text(std::u16string_view text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = qx::Bstr(text).detach();
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The module's menu for standard menu slot `id`, or the empty text.
std::u16string_view standard_menu(LONG id) {
    using enum host::StandardMenu;
    switch (static_cast<host::StandardMenu>(id)) {
        case Upload: return u"UploadMenuDTM";
        case PrintOffline: return u"menu_Print_Offline";
        case PrintOnline: return u"menu_Print_Online";
        case Trend:
        case SecondTrend: return u"menuObserveTrend";
        case StatusDisplay: return u"__QKR__status_display";
        case Simulation: return u"menu_Simulation";
        case Connection: return u"__QKR__connection_menu";
    }
    return u"";
}

class KernelInformation final : public ServerObject<DefaultInterface<IKernelInformation, IID__KernelInformation>> {
public:
    HRESULT STDMETHODCALLTYPE get_DeviceName(BSTR* name) override { return give_text(kDeviceName, name); }
    HRESULT STDMETHODCALLTYPE get_DeviceDescription(BSTR* text) override { return give_text(kDeviceDescription, text); }
    HRESULT STDMETHODCALLTYPE get_ManufacturerName(BSTR* name) override { return give_text(kManufacturerName, name); }
    HRESULT STDMETHODCALLTYPE get_ManufacturerIcon(IPicture** icon) override {
        return system::create_icon_picture({kManufacturerIconResource, 32, kManufacturerIcon.data()}, icon);
    }
    HRESULT STDMETHODCALLTYPE get_DeviceIcon(IPicture** icon) override {
        return system::create_icon_picture({kDeviceIconResource, 48, kDeviceIcon.data()}, icon);
    }
    HRESULT STDMETHODCALLTYPE get_ServerName(BSTR* name) override { return give_text(kServerName, name); }
    // A folder name that is no text (not UTF-8) fails the call.
    HRESULT STDMETHODCALLTYPE get_ServerPath(BSTR* path) override {
        return boundary([&] {
            clear(path);
            require(path);
            check(give_text(folder_of(system::module_path(reinterpret_cast<const void*>(&standard_menu))), path));
        });
    }
    HRESULT STDMETHODCALLTYPE GetLocalVersion(BSTR* version) override { return give_text(kLocalVersion, version); }
    HRESULT STDMETHODCALLTYPE get_ExternalHelpFile(BSTR* file) override { return give_text(kExternalHelpFile, file); }
    HRESULT STDMETHODCALLTYPE get_StdMenuEntry(LONG menu_id, BSTR* menu) override {
        return give_text(standard_menu(menu_id), menu);
    }
    HRESULT STDMETHODCALLTYPE get_ExtMenuEntry(LONG, LONG* entry) override {
        if (!entry) return E_POINTER;
        *entry = 0;
        return S_OK;
    }
    // The module offers no extension menus: the out parameters keep what the host passed.
    HRESULT STDMETHODCALLTYPE GetExtMenuDescription(LONG, LONG*, BSTR*, BSTR*) override { return S_OK; }
};

}  // namespace

HRESULT create_kernel_information(REFIID riid, void** result) { return make_object<KernelInformation>(riid, result); }

}  // namespace qx::module
