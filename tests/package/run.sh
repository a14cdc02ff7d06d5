#!/usr/bin/env bash
# The package stage of the tests: the Debian package and `make install` of an
# optimised build, each used from a scratch root as a user would.
#
#   tests/package/run.sh BUILD
#
# 1. installs dpkg-dev, file and lintian with apt-get if they are missing;
# 2. builds BUILD's .deb with CPack; checks its name, version (that of
#    `quorvex --version`), declared dependencies and contents, and runs
#    lintian on it (errors and warnings fail);
# 3. unpacks it into a scratch root (dpkg -x) and runs the installed
#    `quorvex --version`, `quorvex info` and `quorvex menu` from there: they
#    must load the installed libraries (RUNPATH $ORIGIN/../lib), never the
#    build folder's;
# 4. the same for `cmake --install` with another prefix into a DESTDIR.
# Prints PASS or FAIL per step and exits non-zero on failure.
set -uo pipefail

build="$(cd "${1:?usage: tests/package/run.sh BUILD}" && pwd)"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/quorvex-package.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/../stage_steps.sh"

# ---------------------------------------------------------------- tools
declare -A packages=([dpkg-shlibdeps]=dpkg-dev [file]=file [lintian]=lintian [cpack]=cmake [readelf]=binutils)
missing=()
for command in "${!packages[@]}"; do
    command -v "$command" >/dev/null 2>&1 || missing+=("${packages[$command]}")
done
if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"; } >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; echo "Package stage: FAIL (apt-get)"; exit 1; }
fi

version="$("$build/quorvex" --version | sed -n 's/^quorvex //p')"
[ -n "$version" ] && pass "quorvex --version: $version" || fail "quorvex --version names no version"

# ---------------------------------------------------------------- the package
rm -rf "$build/packages"
if ! (cd "$build" && cpack -G DEB) >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAIL cpack"
    echo "Package stage: FAIL"
    exit 1
fi
deb="$build/packages/quorvex_${version}_$(dpkg --print-architecture).deb"
step "package $deb" test -f "$deb"

field() { dpkg-deb -f "$deb" "$1"; }
control_fields() {
    local status=0
    [ "$(field Package)" = quorvex ] || { echo "Package: $(field Package)"; status=1; }
    [ "$(field Version)" = "$version" ] || { echo "Version: $(field Version), quorvex --version: $version"; status=1; }
    for dependency in libc6 libstdc++6 libgcc-s1; do
        field Depends | grep -q "\b$dependency\b" || { echo "Depends: $(field Depends) (no $dependency)"; status=1; }
    done
    return $status
}
step "control: package quorvex, version $version, dependencies declared" control_fields

contents() {
    local listing expected status=0
    listing="$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|')"
    for expected in /usr/bin/quorvex /usr/lib/libQuorvex.so /usr/lib/libqxcom.so /usr/share/man/man1/quorvex.1.gz \
        /usr/share/doc/quorvex/README.md /usr/share/doc/quorvex/copyright /usr/share/doc/quorvex/changelog.gz; do
        grep -qx "$expected" <<<"$listing" || { echo "missing: $expected"; status=1; }
    done
    return $status
}
step "contents: the tool, the module and its runtime, the manual page, README, copyright, changelog" contents
# Errors and warnings fail; informational tags do not. The tags that a
# private library with a run path raises are overridden in the package.
step "lintian" lintian --fail-on error,warning "$deb"

# ---------------------------------------------------------------- used from a root
# The installed programs of ROOT/PREFIX: run paths relative to themselves, the
# installed libraries loaded, the menu printed.
run_paths() {
    local root="$1" status=0 path
    path="$(readelf -d "$root/bin/quorvex" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')"
    [ "$path" = '$ORIGIN/../lib' ] || { echo "bin/quorvex RUNPATH: '$path'"; status=1; }
    path="$(readelf -d "$root/lib/libQuorvex.so" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')"
    [ "$path" = '$ORIGIN' ] || { echo "lib/libQuorvex.so RUNPATH: '$path'"; status=1; }
    ! readelf -d "$root/bin/quorvex" "$root/lib/libQuorvex.so" | grep -q '(RPATH)' || { echo "an RPATH"; status=1; }
    return $status
}
installed_info() {
    local root="$1" info loaded
    [ "$("$root/bin/quorvex" --version)" = "quorvex $version" ] || { echo "installed --version differs"; return 1; }
    info="$(env -u LD_LIBRARY_PATH "$root/bin/quorvex" info)" || return 1
    grep -qx "ServerPath: $root/lib" <<<"$info" ||
        { echo "$info"; echo "the module was not loaded from $root/lib"; return 1; }
    grep -qx "LocalVersion:  $version" <<<"$info" || { echo "$info"; return 1; }
    # Every library of the build that the process maps comes from the root.
    loaded="$(LD_DEBUG=files env -u LD_LIBRARY_PATH "$root/bin/quorvex" info 2>&1 >/dev/null |
        sed -n 's/.*calling init: \(.*\(Quorvex\|qxcom\).*\)$/\1/p' |
        xargs -r realpath -m | sort -u)"
    [ "$(wc -l <<<"$loaded")" = 2 ] || { echo "loaded: $loaded"; return 1; }
    ! grep -v "^$root/lib/" <<<"$loaded" | grep -q . || { echo "loaded from elsewhere: $loaded"; return 1; }
}
installed_menu() {
    local root="$1" menu
    menu="$(env -u LD_LIBRARY_PATH "$root/bin/quorvex" menu 2>/dev/null)" || return 1
    [ "$(wc -l <<<"$menu")" -gt 10 ] || { echo "$menu"; echo "a short menu"; return 1; }
}
check_root() {
    local what="$1" root="$2"
    step "$what: run paths \$ORIGIN/../lib (tool) and \$ORIGIN (module)" run_paths "$root"
    step "$what: quorvex --version and info from $root" installed_info "$root"
    step "$what: quorvex menu from $root" installed_menu "$root"
}

dpkg -x "$deb" "$scratch/deb"
check_root "dpkg -x" "$scratch/deb/usr"

# What make install runs after the relinking with the installed run paths,
# which cpack has just done.
DESTDIR="$scratch/destdir" cmake --install "$build" --prefix /opt/quorvex >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "cmake --install"; }
installed_layout() {
    local root="$1" file status=0
    for file in bin/quorvex lib/libQuorvex.so lib/libqxcom.so share/man/man1/quorvex.1.gz share/doc/quorvex/README.md; do
        [ -f "$root/$file" ] || { echo "missing: $file"; status=1; }
    done
    return $status
}
step "make install layout under DESTDIR and PREFIX" installed_layout "$scratch/destdir/opt/quorvex"
check_root "make install" "$scratch/destdir/opt/quorvex"

if ((failures)); then
    echo "Package stage: FAIL ($failures failed)"
    exit 1
fi
echo "Package stage: PASS"
