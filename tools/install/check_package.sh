#!/usr/bin/env bash
# Builds the Debian package of a build folder and checks it as an installation
# would meet it:
#   - dpkg-deb -c lists the programs, skins, udev rule, desktop entry, icons
#     and metainfo at their places below /usr;
#   - its dependencies came from the programs' shared libraries, and apt can
#     satisfy them on this machine (apt-get --simulate, nothing is installed);
#   - the unpacked programs find every library they need (ldd) and the
#     unpacked desktop entry and metainfo pass their validators.
#
#   tools/install/check_package.sh BUILD_DIR APP_ID
set -euo pipefail

build=$(cd "$1" && pwd)
app_id=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/qv-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB failed"
}
deb=$(ls "$work"/out/*.deb)
note "built $(basename "$deb")"

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/contents"
for f in ./usr/bin/quorvex ./usr/bin/quorvexctl ./usr/share/quorvex/skins/skin_main.ini \
         ./usr/share/quorvex/Icon.ico ./usr/lib/udev/rules.d/70-quorvex.rules \
         ./usr/libexec/quorvex/install-udev-rule \
         "./usr/share/applications/$app_id.desktop" "./usr/share/metainfo/$app_id.metainfo.xml" \
         "./usr/share/icons/hicolor/48x48/apps/$app_id.png"; do
    grep -qxF "$f" "$work/contents" || fail "the package lacks $f"
done
note "contents as expected"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6core6 libqt6dbus6 libhidapi-hidraw0 libudev1 libjpeg62-turbo libx11-6 libxtst6; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
note "Depends: $depends"

if command -v apt-get >/dev/null; then
    apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || {
        cat "$work/apt.log" >&2
        fail "apt cannot install the package here"
    }
    note "apt-get --simulate install: dependencies satisfiable"
fi

dpkg-deb -x "$deb" "$work/root"
for exe in "$work/root/usr/bin/quorvex" "$work/root/usr/bin/quorvexctl"; do
    if ldd "$exe" | grep -q 'not found'; then
        fail "$exe: $(ldd "$exe" | grep 'not found')"
    fi
done
note "every library of the programs is found"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$work/root/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$work/root/usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
fi
echo "package check passed"
