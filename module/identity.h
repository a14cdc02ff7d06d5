// Who this module is: the identity the host reads through KernelInformation
// and the identifiers under which the module's classes are registered.
#pragma once

#include <string_view>

#include "platform/guid.h"
#include "quorvex_version.h"

namespace qx::module {

inline constexpr std::u16string_view kDeviceName = u"Moranta / 40 / V2.00.0x";
inline constexpr std::u16string_view kDeviceDescription = u"Flow (Coriolis - Mass)";
inline constexpr std::u16string_view kManufacturerName = u"Varnholt";
inline constexpr std::u16string_view kServerName = u"Quorvex.dll";
// The leading blank belongs to the version text; the version is the build's
// (project(VERSION) in CMakeLists.txt).
inline constexpr std::u16string_view kLocalVersion = u" " QX_VERSION_TEXT;
inline constexpr std::u16string_view kExternalHelpFile = u"";

// The type library `Quorvex` 1.0 and its two coclasses.
inline constexpr std::u16string_view kLibraryName = u"Quorvex";
inline constexpr WORD kLibraryMajor = 1;
inline constexpr WORD kLibraryMinor = 0;
inline constexpr GUID LIBID_Quorvex = qx::make_guid("ef03bbee-9571-4fb2-827e-dd5c1863bdeb");
inline constexpr CLSID CLSID_KernelInformation = qx::make_guid("dc48c962-174d-455f-b85f-5f97bd72c0d4");
inline constexpr CLSID CLSID_DDDataModel = qx::make_guid("23a8a05b-631e-4f3e-ab45-13cf671ee179");
// Default interfaces of the coclasses; they add no members of their own.
inline constexpr IID IID__KernelInformation = qx::make_guid("6973dcd0-d845-4810-a8dd-2ca3322cd9a5");
inline constexpr IID IID__DDDataModel = qx::make_guid("9093368f-447b-4019-8934-de2411d7607f");

// Icon resources: the manufacturer icon and the device icon.
inline constexpr int kManufacturerIconResource = 100;
inline constexpr int kDeviceIconResource = 101;

}  // namespace qx::module
