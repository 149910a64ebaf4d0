#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks the installation as a
# user meets it:
#   - the programs, skins, tray and theme icons, udev rule, desktop entry and
#     metainfo are where the desktop and udev look for them;
#   - no installed file names the folder it was built in;
#   - the desktop entry and the metainfo pass their validators (when installed);
#   - the udev rule grants access to every supported device;
#   - the installed program, started on the simulator, finds its skins (and
#     fails as it should when they are gone), keeps its settings in the user's
#     configuration folder, and answers quorvexctl while it runs.
#
#   tools/install/check_install.sh BUILD_DIR APP_ID
set -euo pipefail

build=$(cd "$1" && pwd)
app_id=$2
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/qv-install.XXXXXX")
program_pid=
cleanup() {
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" || {
    cat "$work/install.log" >&2
    fail "cmake --install failed"
}

# Where the desktop, udev and the program itself look.
for f in bin/quorvex bin/quorvexctl \
         share/quorvex/skins/skin_main.ini share/quorvex/Icon.ico share/quorvex/IconUnplug.ico \
         lib/udev/rules.d/70-quorvex.rules \
         "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
         "share/icons/hicolor/48x48/apps/$app_id.png" "share/icons/hicolor/256x256/apps/$app_id.png"; do
    [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/quorvex" ] && [ -x "$prefix/bin/quorvexctl" ] || fail "the programs are not executable"
note "layout as expected"

# An installation must not depend on (or reveal) the machine it was built on.
if matches=$(grep -rlF -e "$build" -e "$source_dir" "$prefix"); then
    fail "installed files name the build machine's folders: $matches"
fi
for exe in "$prefix/bin/quorvex" "$prefix/bin/quorvexctl"; do
    if readelf -d "$exe" | grep -qE 'RPATH|RUNPATH'; then
        fail "$exe carries a library search path: $(readelf -d "$exe" | grep -E 'RPATH|RUNPATH')"
    fi
done
note "no build paths in the installed files"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
    note "desktop entry valid"
else
    note "skipped: desktop-file-validate is not installed (package desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
    note "metainfo valid"
else
    note "skipped: appstreamcli is not installed (package appstream)"
fi

rule=$prefix/lib/udev/rules.d/70-quorvex.rules
for ids in '"062a".*"8557"' '"062a".*"38cc"'; do
    grep -E "SUBSYSTEM==\"hidraw\".*ATTRS\{idVendor\}==$ids.*TAG\+=\"uaccess\"" "$rule" >/dev/null ||
        fail "the udev rule does not grant $ids: $(cat "$rule")"
done
grep -q 'V618-PX' "$rule" && grep -q 'R27QD' "$rule" || fail "the udev rule does not name both devices"
note "udev rule grants both devices"

# The helper the program runs through pkexec finds the rule from where it lies.
helper=$prefix/libexec/quorvex/install-udev-rule
[ -x "$helper" ] || fail "not installed: libexec/quorvex/install-udev-rule"
sh -n "$helper" || fail "the helper is not a valid script"
# shellcheck disable=SC2016
rel=$(sed -n 's/^rule="\$here\/\(.*\)"$/\1/p' "$helper")
[ -n "$rel" ] && [ -f "$prefix/libexec/quorvex/$rel" ] || fail "the helper does not lead to the rule ($rel)"
note "the rule's helper finds the rule"

# The installed program in an empty home, where nothing of this machine's
# own installation can be found.
home=$work/home
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export XDG_DATA_DIRS=$work/no-data XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen
unset QV_SIMULATE QV_HID_TRACE || true

start_program() {
    "$prefix/bin/quorvex" --simulate >"$work/program.log" 2>&1 &
    program_pid=$!
}

# Waits until the running program answers quorvexctl, or it ends.
wait_until_answering() {
    for _ in $(seq 1 300); do
        kill -0 "$program_pid" 2>/dev/null || return 1
        if "$prefix/bin/quorvexctl" --json list >"$work/list.json" 2>"$work/list.err"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

stop_program() {
    "$prefix/bin/quorvex" Destroy >/dev/null 2>&1 || true
    local rc=0
    wait "$program_pid" || rc=$?
    program_pid=
    return $rc
}

start_program
if ! wait_until_answering; then
    cat "$work/program.log" "$work/list.err" >&2 || true
    fail "the installed program did not come up"
fi
grep -q '"V618"' "$work/list.json" && grep -q '"R27QD"' "$work/list.json" ||
    fail "quorvexctl list through the running program: $(cat "$work/list.json")"
stop_program || fail "the installed program ended with an error: $(cat "$work/program.log")"
grep -q 'Application Init Fail' "$work/program.log" && fail "$(cat "$work/program.log")"
[ -d "$XDG_CONFIG_HOME/quorvex" ] || fail "the settings are not in the user's configuration folder"
[ -e "$prefix/bin/config" ] && fail "the installed program wrote settings into its own folder"
note "installed program found its skins, kept its settings in $XDG_CONFIG_HOME/quorvex and answered quorvexctl"

# And the check has teeth: without its skins the program must say so and end.
mv "$prefix/share/quorvex/skins" "$prefix/share/quorvex/skins.away"
start_program
rc=0
wait "$program_pid" || rc=$?
program_pid=
[ "$rc" -ne 0 ] || fail "the program started without its skins"
grep -q 'Application Init Fail' "$work/program.log" || fail "no message without skins: $(cat "$work/program.log")"
note "without its skins the program refuses to start, naming the problem"
echo "install check passed"
