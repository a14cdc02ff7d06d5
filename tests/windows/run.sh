#!/usr/bin/env bash
# The Windows stage of the tests: cross-builds the real COM server Quorvex.dll
# with mingw-w64 and checks it as COM under Wine.
#
#   tests/windows/run.sh
#
# 1. installs mingw-w64, widl and Wine with apt-get if they are missing;
# 2. cross-builds Quorvex.dll and the two test programs (the COM client with
#    the reference host of kernel/) into build-win/ and checks the DLL's
#    exports and imports;
# 3. in a private Wine prefix (build-win/wine): regsvr32 Quorvex.dll, the
#    resource check, the COM client test, regsvr32 /u and a check that every
#    key is gone.
# Prints PASS or FAIL per step and exits non-zero on failure. When the tools
# cannot be installed the stage is SKIPPED (exit 0) with the reason.
set -uo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${QX_WINDOWS_BUILD:-$root/build-win}"
failures=0

pass() { echo "PASS $*"; }
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}
skip() {
    echo "Windows stage: SKIPPED ($*)"
    exit 0
}
# Runs a step quietly; prints its output only when it fails.
step() {
    local name="$1"
    shift
    local output
    if output="$("$@" 2>&1)"; then
        pass "$name"
    else
        echo "$output"
        fail "$name"
    fi
}

# ---------------------------------------------------------------- tools
# command -> Debian package
declare -A packages=(
    [cmake]=cmake
    [c++]=g++
    [make]=make
    [x86_64-w64-mingw32-g++]=g++-mingw-w64-x86-64
    [x86_64-w64-mingw32-widl]=mingw-w64-tools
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
    if ! { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"; } >"${TMPDIR:-/tmp}/quorvex-windows-apt.log" 2>&1; then
        skip "apt-get could not install ${missing[*]}; see ${TMPDIR:-/tmp}/quorvex-windows-apt.log"
    fi
fi

# ---------------------------------------------------------------- cross-build
mkdir -p "$build"
if ! cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DQX_TOOLS=OFF \
    -DCMAKE_BUILD_TYPE=Release >"$build/configure.log" 2>&1 ||
    ! cmake --build "$build" -j"$(nproc)" --target Quorvex com_client resource_check >"$build/build.log" 2>&1; then
    cat "$build/configure.log" "$build/build.log" 2>/dev/null | tail -40
    echo "FAIL cross-build"
    echo "Windows stage: FAIL"
    exit 1
fi
pass "cross-build ($build/Quorvex.dll)"

# Exports exactly the four entry points, by name; imports system DLLs only
# (the C++ runtime is linked in).
dll_exports() {
    local exports
    exports="$(x86_64-w64-mingw32-objdump -p "$build/Quorvex.dll" |
        sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
        awk '/^[[:space:]]*\[ *[0-9]+\] / {print $NF}' | sort -u | tr '\n' ' ')"
    [ "$exports" = "DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer " ] ||
        { echo "exports: $exports"; return 1; }
}
dll_imports() {
    local imports others
    imports="$(x86_64-w64-mingw32-objdump -p "$build/Quorvex.dll" | awk '/DLL Name:/ {print tolower($3)}')"
    others="$(grep -vxE 'kernel32.dll|advapi32.dll|user32.dll|gdi32.dll|ole32.dll|oleaut32.dll|msvcrt.dll' \
        <<<"$imports")"
    [ -z "$others" ] || { echo "imports beyond the system DLLs: $others"; return 1; }
}
step "exports: DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer" dll_exports
step "imports: system DLLs only" dll_imports

# ---------------------------------------------------------------- Wine
export WINEPREFIX="$build/wine" WINEARCH=win64 WINEDEBUG=-all DISPLAY=
# No .NET or HTML engine: nothing here needs them, and wineboot would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wine wineboot.exe -i >/dev/null 2>&1 && wineserver -w || skip "wineboot could not create a Wine prefix"
fi
windows_path() { winepath -w "$1" 2>/dev/null; }
dll="$(windows_path "$build/Quorvex.dll")"
folder="$(windows_path "$build")"
host_library="$(windows_path "$build/resources/QKRHartComps.tlb")"

# The keys that registration writes and unregistration removes.
keys=(
    'HKCR\Quorvex.KernelInformation'
    'HKCR\Quorvex.DDDataModel'
    'HKCR\CLSID\{DC48C962-174D-455F-B85F-5F97BD72C0D4}'
    'HKCR\CLSID\{23A8A05B-631E-4F3E-AB45-13CF671EE179}'
    'HKCR\TypeLib\{EF03BBEE-9571-4FB2-827E-DD5C1863BDEB}'
    'HKCR\Interface\{6973DCD0-D845-4810-A8DD-2CA3322CD9A5}'
    'HKCR\Interface\{9093368F-447B-4019-8934-DE2411D7607F}'
)
keys_are() {
    local expected="$1" key status=0
    for key in "${keys[@]}"; do
        if wine reg query "$key" >/dev/null 2>&1; then
            [ "$expected" = present ] || { echo "still registered: $key"; status=1; }
        else
            [ "$expected" = gone ] || { echo "not registered: $key"; status=1; }
        fi
    done
    return $status
}

step "regsvr32 Quorvex.dll" wine regsvr32 "$dll"
step "registry keys written" keys_are present
wine "$build/resource_check.exe" "$dll" || fail "resource check"
wine "$build/com_client.exe" "$folder" "$host_library" || fail "COM client"
step "regsvr32 /u Quorvex.dll" wine regsvr32 /u "$dll"
step "registry keys removed" keys_are gone
step "regsvr32 /u Quorvex.dll again (nothing left to remove)" wine regsvr32 /u "$dll"
wineserver -w

if ((failures)); then
    echo "Windows stage: FAIL ($failures failed)"
    exit 1
fi
echo "Windows stage: PASS"
