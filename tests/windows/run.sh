#!/usr/bin/env bash
# The Windows stage of the tests: cross-builds the real COM server Quorvex.dll
# for x64 and x86 with mingw-w64, and the installer of both with NSIS, and
# checks them as COM under Wine.
#
#   tests/windows/run.sh               the stage of make test
#   tests/windows/run.sh --build-only  only the DLLs and the installer (make package)
#
# 1. installs mingw-w64 (both architectures), widl, NSIS and Wine with apt-get
#    if they are missing; 32-bit Wine through Debian's i386 architecture;
# 2. cross-builds Quorvex.dll and the two test programs of each architecture
#    (the COM client with the reference host of kernel/) into build-win/ (x64)
#    and build-win32/ (x86), checks each DLL's exports and imports, and builds
#    build-win/Quorvex-VERSION-setup.exe;
# 3. in a private Wine prefix (build-win/wine): registers each DLL with the
#    regsvr32 of its architecture, the two side by side (x86 in the 32-bit
#    registry view), runs the resource check (against the version of
#    `quorvex --version`) and the COM client of the same architecture,
#    unregisters each and checks that the other stays and then every key is
#    gone;
# 4. runs the installer silently, checks files and keys of both architectures
#    and runs both COM clients on the installed DLLs, checks that it refuses
#    to install over a newer version, runs the uninstaller silently and checks
#    that everything is gone.
# Prints PASS or FAIL per step and exits non-zero on failure. When the tools
# cannot be installed the stage is SKIPPED (exit 0) with the reason; without
# 32-bit Wine the x86 half under Wine and the installer run are skipped, and
# the stage says so.
set -uo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
base="${QX_WINDOWS_BUILD:-$root/build-win}"
tool="${QX_TOOL:-$root/build/quorvex}"
build_only=0
[ "${1:-}" = --build-only ] && build_only=1
source "$root/tests/stage_steps.sh"
skip() {
    echo "Windows stage: SKIPPED ($*)"
    exit 0
}
apt_install() {
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"; } \
        >>"${TMPDIR:-/tmp}/quorvex-windows-apt.log" 2>&1
}

# ---------------------------------------------------------------- architectures
archs=(x64 x86)
declare -A folder=([x64]="$base" [x86]="${base}32")
declare -A toolchain=([x64]=mingw-w64.cmake [x86]=mingw-w64-i686.cmake)
declare -A cross=([x64]=x86_64-w64-mingw32 [x86]=i686-w64-mingw32)
declare -A regsvr32=([x64]='C:\windows\system32\regsvr32.exe' [x86]='C:\windows\syswow64\regsvr32.exe')
declare -A view=([x64]=64 [x86]=32)
declare -A typelib_kind=([x64]=win64 [x86]=win32)
declare -A installed=([x64]='C:\Program Files\Varnholt\Quorvex' [x86]='C:\Program Files (x86)\Varnholt\Quorvex')

# ---------------------------------------------------------------- tools
# command -> Debian package
declare -A packages=(
    [cmake]=cmake
    [c++]=g++
    [make]=make
    [x86_64-w64-mingw32-g++]=g++-mingw-w64-x86-64
    [i686-w64-mingw32-g++]=g++-mingw-w64-i686
    [x86_64-w64-mingw32-widl]=mingw-w64-tools
    [makensis]=nsis
    [wine]=wine
    [/usr/lib/wine/wine64]=wine64
)
missing=()
for command in "${!packages[@]}"; do
    command -v "$command" >/dev/null 2>&1 || missing+=("${packages[$command]}")
done
if ((${#missing[@]})); then
    [ "$(id -u)" = 0 ] || skip "missing ${missing[*]}, and not root to install them"
    echo "installing: ${missing[*]}"
    apt_install "${missing[@]}" ||
        skip "apt-get could not install ${missing[*]}; see ${TMPDIR:-/tmp}/quorvex-windows-apt.log"
fi
# 32-bit Wine runs the x86 regsvr32 and COM client; without it that half is skipped.
wine32=""
if ! dpkg -s wine32:i386 >/dev/null 2>&1; then
    if [ "$(id -u)" != 0 ]; then
        wine32="wine32:i386 is missing, and not root to install it"
    else
        echo "installing: wine32:i386"
        dpkg --add-architecture i386 && apt_install wine32:i386 ||
            wine32="apt-get could not install wine32:i386; see ${TMPDIR:-/tmp}/quorvex-windows-apt.log"
    fi
fi

# ---------------------------------------------------------------- cross-builds
cross_build() {
    local arch="$1" build="${folder[$1]}"
    mkdir -p "$build"
    if ! cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/${toolchain[$arch]}" -DQX_TOOLS=OFF \
        -DCMAKE_BUILD_TYPE=Release >"$build/configure.log" 2>&1 ||
        ! cmake --build "$build" -j"$(nproc)" --target Quorvex com_client resource_check >"$build/build.log" 2>&1; then
        cat "$build/configure.log" "$build/build.log" 2>/dev/null | tail -40
        echo "FAIL cross-build $arch"
        echo "Windows stage: FAIL"
        exit 1
    fi
    pass "cross-build $arch ($build/Quorvex.dll)"
}

# Exports exactly the four entry points, by name; imports system DLLs only
# (the C++ runtime is linked in).
dll_exports() {
    local exports
    exports="$("${cross[$1]}-objdump" -p "${folder[$1]}/Quorvex.dll" |
        sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
        awk '/^[[:space:]]*\[ *[0-9]+\] / {print $NF}' | sort -u | tr '\n' ' ')"
    [ "$exports" = "DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer " ] ||
        { echo "exports: $exports"; return 1; }
}
dll_imports() {
    local imports others
    imports="$("${cross[$1]}-objdump" -p "${folder[$1]}/Quorvex.dll" | awk '/DLL Name:/ {print tolower($3)}')"
    others="$(grep -vxE 'kernel32.dll|advapi32.dll|user32.dll|gdi32.dll|ole32.dll|oleaut32.dll|msvcrt.dll' \
        <<<"$imports")"
    [ -z "$others" ] || { echo "imports beyond the system DLLs: $others"; return 1; }
}
dll_machine() {
    local expected
    expected="$([ "$1" = x64 ] && echo pei-x86-64 || echo pei-i386)"
    "${cross[$1]}-objdump" -f "${folder[$1]}/Quorvex.dll" | grep -q "file format $expected" ||
        { echo "not $expected"; return 1; }
}

for arch in "${archs[@]}"; do
    cross_build "$arch"
    step "$arch: $([ "$arch" = x64 ] && echo x86-64 || echo i386) code" dll_machine "$arch"
    step "$arch exports: DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer" dll_exports "$arch"
    step "$arch imports: system DLLs only" dll_imports "$arch"
done

# The version every part shows, from the x64 build; the installer is named after it.
version="$(sed -n 's/^#define QX_VERSION_TEXT "\(.*\)"$/\1/p' "$base/generated/quorvex_version.h")"
installer="$base/Quorvex-$version-setup.exe"
step "installer $installer" makensis -V2 -DX64_DLL="${folder[x64]}/Quorvex.dll" -DX86_DLL="${folder[x86]}/Quorvex.dll" \
    -DVERSION_FILE="$base/generated/quorvex_version.nsh" -DOUTFILE="$installer" "$root/packaging/windows/quorvex.nsi"
if ((build_only)); then
    ((failures)) && { echo "Windows build: FAIL ($failures failed)"; exit 1; }
    echo "Windows build: PASS"
    exit 0
fi

# The version the resources must show: the tool's own.
if [ -x "$tool" ]; then
    tool_version="$("$tool" --version | sed -n 's/^quorvex //p')"
    [ "$tool_version" = "$version" ] && pass "quorvex --version: $tool_version" ||
        fail "quorvex --version says '$tool_version', the build $version"
else
    tool_version="$version"
    echo "(no $tool: the resources are checked against the build's version $version)"
fi

# ---------------------------------------------------------------- Wine
export WINEPREFIX="$base/wine" WINEARCH=win64 WINEDEBUG=-all DISPLAY=
# No .NET or HTML engine: nothing here needs them, and wineboot would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wine wineboot.exe -i >/dev/null 2>&1 && wineserver -w || skip "wineboot could not create a Wine prefix"
fi
windows_path() { winepath -w "$1" 2>/dev/null; }
wine_archs=(x64)
if [ -n "$wine32" ]; then
    echo "x86 under Wine: SKIPPED ($wine32); the x86 DLL is built and checked above"
elif [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/regsvr32.exe" ]; then
    wine32="the Wine prefix has no 32-bit part"
    echo "x86 under Wine: SKIPPED ($wine32)"
else
    wine_archs+=(x86)
fi

clsid_keys=('CLSID\{DC48C962-174D-455F-B85F-5F97BD72C0D4}' 'CLSID\{23A8A05B-631E-4F3E-AB45-13CF671EE179}')
library_key='TypeLib\{EF03BBEE-9571-4FB2-827E-DD5C1863BDEB}'
# Keys each architecture writes into its own registry view.
view_keys=("${clsid_keys[@]}")
# Keys both share: the ProgIDs, the default interfaces (marshalled through the
# type library by either architecture) and the type library's own key.
shared_keys=('Quorvex.KernelInformation' 'Quorvex.DDDataModel' "$library_key"
    'Interface\{6973DCD0-D845-4810-A8DD-2CA3322CD9A5}' 'Interface\{9093368F-447B-4019-8934-DE2411D7607F}')
present() { wine reg query "HKCR\\$2" "/reg:${view[$1]}" >/dev/null 2>&1; }
value_of() { wine reg query "HKCR\\$2" /ve "/reg:${view[$1]}" 2>/dev/null | awk -F'REG_SZ[[:space:]]+' 'NF > 1 {print $2}' | tr -d '\r'; }

# ARCH's own registration from FOLDER: both classes in its view name
# FOLDER\Quorvex.dll, the type library has its architecture's entry.
own_keys_registered() {
    local arch="$1" file="$2\\Quorvex.dll" key status=0 server
    for key in "${clsid_keys[@]}"; do
        server="$(value_of "$arch" "$key\\InprocServer32")"
        [ "$server" = "$file" ] || { echo "$arch $key\\InprocServer32: '$server', expected '$file'"; status=1; }
    done
    for key in "${view_keys[@]}" "$library_key\\1.0\\0\\${typelib_kind[$arch]}"; do
        present "$arch" "$key" || { echo "$arch: not registered: $key"; status=1; }
    done
    return $status
}
# The same and the shared keys.
registered() {
    local key status=0
    own_keys_registered "$@" || status=1
    for key in "${shared_keys[@]}"; do
        present "$1" "$key" || { echo "$1: not registered: $key"; status=1; }
    done
    return $status
}
# ARCH's own keys are gone; with "all", the shared ones too.
unregistered() {
    local arch="$1" key status=0
    local keys=("${view_keys[@]}" "$library_key\\1.0\\0\\${typelib_kind[$arch]}")
    [ "${2:-}" = all ] && keys+=("${shared_keys[@]}")
    for key in "${keys[@]}"; do
        ! present "$arch" "$key" || { echo "$arch: still registered: $key"; status=1; }
    done
    return $status
}
com_client() {
    wine "${folder[$1]}/com_client.exe" "$2" "$(windows_path "${folder[$1]}/resources/QKRHartComps.tlb")"
}

for arch in "${wine_archs[@]}"; do
    dll="$(windows_path "${folder[$arch]}/Quorvex.dll")"
    step "$arch: regsvr32 Quorvex.dll" wine "${regsvr32[$arch]}" "$dll"
done
for arch in "${wine_archs[@]}"; do
    step "$arch: registry keys written (${view[$arch]}-bit view)" registered "$arch" "$(windows_path "${folder[$arch]}")"
    wine "${folder[$arch]}/resource_check.exe" "$(windows_path "${folder[$arch]}/Quorvex.dll")" "$tool_version" ||
        fail "$arch: resource check"
    com_client "$arch" "$(windows_path "${folder[$arch]}")" || fail "$arch: COM client"
done
# Unregistered in the opposite order: the other architecture's registration stays.
for ((i = ${#wine_archs[@]} - 1; i >= 0; --i)); do
    arch="${wine_archs[i]}"
    dll="$(windows_path "${folder[$arch]}/Quorvex.dll")"
    step "$arch: regsvr32 /u Quorvex.dll" wine "${regsvr32[$arch]}" /u "$dll"
    step "$arch: its registry keys removed" unregistered "$arch"
    if ((i > 0)); then
        other="${wine_archs[0]}"
        step "$other: its own registration stays" own_keys_registered "$other" "$(windows_path "${folder[$other]}")"
    fi
done
step "every key removed" unregistered x64 all
step "regsvr32 /u Quorvex.dll again (nothing left to remove)" wine "${regsvr32[x64]}" /u "$(windows_path "$base/Quorvex.dll")"

# ---------------------------------------------------------------- installer
program_files() { winepath -u "$1" 2>/dev/null; }
product_key='HKLM\Software\Varnholt\Quorvex'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvex'
installed_version() { wine reg query "$product_key" /v Version /reg:64 2>/dev/null | awk '/Version/ {print $3}' | tr -d '\r'; }
installed_files() {
    local arch status=0
    for arch in x64 x86; do
        cmp -s "$(program_files "${installed[$arch]}")/Quorvex.dll" "${folder[$arch]}/Quorvex.dll" ||
            { echo "$arch: ${installed[$arch]}\\Quorvex.dll is not the built one"; status=1; }
    done
    [ -f "$(program_files "${installed[x64]}")/Uninstall.exe" ] || { echo "no uninstaller"; status=1; }
    [ "$(installed_version)" = "$version" ] || { echo "installed version '$(installed_version)'"; status=1; }
    wine reg query "$uninstall_key" /v DisplayVersion /reg:64 2>/dev/null | grep -q "$version" ||
        { echo "no uninstall entry for $version"; status=1; }
    return $status
}
nothing_installed() {
    local arch status=0
    for arch in x64 x86; do
        [ ! -e "$(program_files "${installed[$arch]}")" ] || { echo "${installed[$arch]} is still there"; status=1; }
        unregistered "$arch" all || status=1
    done
    for key in "$product_key" "$uninstall_key"; do
        ! wine reg query "$key" /reg:64 >/dev/null 2>&1 || { echo "still there: $key"; status=1; }
    done
    return $status
}
refuses_newer() {
    local newer="$1" status=0
    wine reg add "$product_key" /v Version /d "$newer" /f /reg:64 >/dev/null 2>&1
    if wine "$installer" /S; then
        echo "the installer ran over $newer"
        status=1
    fi
    wineserver -w
    [ "$(installed_version)" = "$newer" ] || { echo "installed version changed to '$(installed_version)'"; status=1; }
    wine reg add "$product_key" /v Version /d "$version" /f /reg:64 >/dev/null 2>&1
    return $status
}
uninstall() {
    wine "$(program_files "${installed[x64]}")/Uninstall.exe" /S && wineserver -w
}

if [ -n "$wine32" ]; then
    echo "installer under Wine: SKIPPED (it registers the x86 DLL too: $wine32)"
else
    step "nothing installed before" nothing_installed
    step "installer /S" wine "$installer" /S
    wineserver -w
    step "installed: both DLLs, the uninstaller, version $version" installed_files
    for arch in x64 x86; do
        step "$arch: registered from ${installed[$arch]}" registered "$arch" "${installed[$arch]}"
        com_client "$arch" "${installed[$arch]}" || fail "$arch: COM client on the installed DLL"
    done
    step "refuses to install over a newer version" refuses_newer "$(awk -F. '{print $1 "." $2 "." $3 "." $4 + 1}' <<<"$version")"
    step "installs over the same version again" wine "$installer" /S
    wineserver -w
    step "uninstaller /S" uninstall
    step "uninstalled: no files, no keys in either view" nothing_installed
fi
wineserver -w

if ((failures)); then
    echo "Windows stage: FAIL ($failures failed)"
    exit 1
fi
echo "Windows stage: PASS${wine32:+ (x86 under Wine and the installer run skipped: $wine32)}"
