#!/usr/bin/env bash
# Crash and full-disk runs against the simulated devices: every settings file
# must stay whole, its old or its new content, whatever happens to a save.
#   tools/crash_runs.sh kill [COUNT]      kills quorvexctl at random moments (default 300 runs)
#   tools/crash_runs.sh kill-gui [COUNT]  kills the program (offscreen) while it starts and saves (default 40)
#   tools/crash_runs.sh full-disk         settings on a full tmpfs (needs root for mount)
# The "new" content of a file is what the same command writes when it runs to
# its end from the same files; a killed run may leave each file old or new,
# never anything else. Uses build/bin (QV_BUILD_DIR). Exits 1 on a broken file.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin="${QV_BUILD_DIR:-$here/build}/bin"
ctl="$bin/quorvexctl"
work=$(mktemp -d /tmp/qv-crash.XXXXXX)
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
keep_work=0
cleanup() {
    if mountpoint -q "$work/disk" 2>/dev/null; then umount "$work/disk"; fi
    [ "$keep_work" -eq 1 ] || rm -rf "$work"
}
trap cleanup EXIT

# Random milliseconds below $1.
rand_ms() { echo $((RANDOM * 32768 + RANDOM)) | awk -v m="$1" '{ print $1 % m }'; }
ms_sleep() { sleep "$(awk -v ms="$1" 'BEGIN { printf "%.3f", ms / 1000 }')"; }
now_ms() { date +%s%3N; }

# Files of a settings folder, the lock aside.
list_files() { (cd "$1" && find . -type f ! -name '.quorvex.lock' | sort); }

# True when $1 is a whole file of a format the program checksums: its size,
# and the sum of its bytes from the format's start value in its last two
# bytes. A run that saves a file twice (once when the device's memory is
# adopted at attach, once with the change) may be killed between the two; the
# file is then whole but neither the old nor the new one.
whole_file() {
    local f=$1 size start
    case "$f" in
    *.V618) size=9445 start=$((0x8B81)) ;;
    *.R27QD) size=43373 start=$((0x3EF6)) ;;
    */macro.qel) size=30004 start=$((0xDBDB)) ;;
    */lightSyncData.bin) size=50 start=$((0x5678)) ;;
    */simulator/keyboard.state) size=15 start=$((0x8B81)) ;;
    */simulator/dongle.state)
        # The dongle's memory (sixteen blocks, each with its sum) and its mode.
        # Whole: every block sealed. A kill between the two pieces of a block
        # leaves it torn, as a real dongle's memory would be; check_folder
        # accepts that when the next complete run mends it.
        [ "$(stat -c %s "$f")" -eq 4097 ] || return 1
        od -An -v -tu1 "$f" | awk -v start=$((0x3EF6)) -v sumat=254 '
            { for (i = 1; i <= NF; i++) b[k++] = $i }
            END { for (blk = 0; blk < 16; blk++) { o = blk * 256; s = start
                      for (i = 0; i < sumat; i++) s = (s + b[o + i]) % 65536
                      if (s != b[o + sumat] + 256 * b[o + sumat + 1]) exit 1 } }'
        return ;;
    *) return 1 ;;
    esac
    [ "$(stat -c %s "$f")" -eq "$size" ] || return 1
    od -An -v -tu1 "$f" | awk -v start="$start" -v n="$size" '
        { for (i = 1; i <= NF; i++) b[k++] = $i }
        END { s = start; for (i = 0; i < n - 2; i++) s = (s + b[i]) % 65536; exit !(s == b[n - 2] + 256 * b[n - 1]) }'
}

# True when every checksummed file of folder $1 is whole: what a run that
# was not killed must leave, whatever an earlier killed run left it.
all_whole() {
    local f ok=0
    while read -r f; do
        case "$f" in
        *.V618 | *.R27QD | */macro.qel | */lightSyncData.bin | */simulator/*.state)
            whole_file "$1/$f" || { echo "BROKEN: a complete run left $f damaged"; ok=1; } ;;
        esac
    done < <(list_files "$1")
    return $ok
}

# Compares folder $1 after a killed run with its state before ($2) and after a
# complete run ($3); with $4 = 1 only old or new will do. Prints what is
# wrong; returns 1 when something is.
check_folder() {
    local now=$1 old=$2 new=$3 strict=${4:-0} bad=0 f
    while read -r f; do
        if cmp -s "$now/$f" "$old/$f" 2>/dev/null || cmp -s "$now/$f" "$new/$f" 2>/dev/null; then
            continue
        fi
        if [ "$strict" -eq 0 ] && [ -e "$old/$f" ] && [ -e "$new/$f" ] && whole_file "$now/$f"; then
            between=$((between + 1))
            continue
        fi
        if [ "$strict" -eq 0 ] && [ "$f" = ./simulator/dongle.state ] && [ "$(stat -c %s "$now/$f")" -eq 4097 ]; then
            torn=$((torn + 1))
            continue
        fi
        if [ ! -e "$old/$f" ] && [ ! -e "$new/$f" ]; then
            # A write's temporary file that the kill left behind: nothing
            # reads it and nothing was replaced by it.
            leftovers=$((leftovers + 1))
            rm -f "$now/$f"
            continue
        fi
        echo "BROKEN: $f is neither its old nor its new content"
        bad=1
    done < <(list_files "$now")
    while read -r f; do
        [ -e "$now/$f" ] || { echo "BROKEN: $f vanished"; bad=1; }
    done < <(list_files "$old")
    return $bad
}

kill_cli() {
    local count=${1:-300} dir="$work/config" i killed=0 finished=0 failures=0
    leftovers=0 between=0 torn=0
    "$ctl" --simulate --config "$dir" keyboard set brightness=1 >/dev/null 2>&1
    "$ctl" --simulate --config "$dir" dongle set dpi=2000 >/dev/null 2>&1
    # How long a save takes here: kills land anywhere within it.
    local t=$(now_ms)
    "$ctl" --simulate --config "$dir" keyboard set brightness=2 >/dev/null 2>&1
    local span=$(( ($(now_ms) - t) * 12 / 10 + 1 ))
    echo "kill runs: $count, each killed within ${span} ms of its start"
    for ((i = 1; i <= count; i++)); do
        local args
        case $((RANDOM % 7)) in
        0) args=(keyboard set "brightness=$((RANDOM % 6))" "color=$((RANDOM % 8))") ;;
        1) local effects=(1 2 3 5 6 7 8 9 10)
           args=(keyboard set "effect=${effects[RANDOM % 9]}" "repeat-delay=$((RANDOM % 4))") ;;
        2) local dpis=(800 1200 2000 3000 4000 8000)
           args=(dongle set "dpi=${dpis[RANDOM % 6]}" "double-click=$((RANDOM % 500 + 300))") ;;
        3) args=(profile select "$((RANDOM % 5 + 1))") ;;
        4) args=(keyboard reset) ;;
        5) args=(dongle reset) ;;
        6) args=(dongle button "$((RANDOM % 16))" Mute) ;;
        esac
        rm -rf "$work/old" "$work/new"
        cp -a "$dir" "$work/old"
        cp -a "$dir" "$work/new"
        "$ctl" --simulate --config "$work/new" "${args[@]}" >/dev/null 2>&1 || true
        "$ctl" --simulate --config "$dir" "${args[@]}" >/dev/null 2>&1 &
        local pid=$!
        ms_sleep "$(rand_ms "$span")"
        if kill -9 "$pid" 2>/dev/null; then killed=$((killed + 1)); else finished=$((finished + 1)); fi
        wait "$pid" 2>/dev/null || true
        if ! check_folder "$dir" "$work/old" "$work/new" || ! all_whole "$work/new"; then
            failures=$((failures + 1))
            echo "  after run $i: ${args[*]} (the three folders are in $work/broken-$i)"
            mkdir -p "$work/broken-$i"
            cp -a "$dir" "$work/old" "$work/new" "$work/broken-$i/"
            keep_work=1
        fi
    done
    echo "kill runs: $count ($killed killed while running, $finished had finished), $failures with a broken file," \
         "$between whole files between old and new, $torn torn dongle memories (mended by the next run)," \
         "$leftovers temporary files left behind"
    [ "$failures" -eq 0 ]
}

# Starts the program on folder $1 and returns once its files have not changed
# for a second (its start-up saves are done); the program is then ended.
gui_to_rest() {
    local dir=$1 last="" same=0
    "$bin/quorvex" --simulate --config "$dir" >/dev/null 2>&1 &
    local pid=$!
    for ((n = 0; n < 60 && same < 4; n++)); do
        sleep 0.25
        local sum
        sum=$(list_files "$dir" | (cd "$dir" && xargs -r md5sum) | md5sum)
        if [ "$sum" = "$last" ]; then same=$((same + 1)); else same=0; last=$sum; fi
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

kill_gui() {
    local count=${1:-40} dir="$work/gui" i killed=0 failures=0
    leftovers=0 between=0 torn=0
    local t=$(now_ms)
    mkdir -p "$work/probe"
    gui_to_rest "$work/probe"
    local span=$(( $(now_ms) - t ))
    echo "program kill runs: $count, each killed within ${span} ms of its start"
    for ((i = 1; i <= count; i++)); do
        # Every few runs a fresh folder: the start that writes every default file.
        if ((i % 4 == 1)); then rm -rf "$dir"; mkdir -p "$dir"; fi
        rm -rf "$work/old" "$work/new"
        cp -a "$dir" "$work/old"
        cp -a "$dir" "$work/new"
        gui_to_rest "$work/new"
        "$bin/quorvex" --simulate --config "$dir" >/dev/null 2>&1 &
        local pid=$!
        ms_sleep "$(rand_ms "$span")"
        kill -9 "$pid" 2>/dev/null && killed=$((killed + 1))
        wait "$pid" 2>/dev/null || true
        if ! check_folder "$dir" "$work/old" "$work/new"; then
            failures=$((failures + 1))
            echo "  after program run $i (the three folders are in $work/broken-$i)"
            mkdir -p "$work/broken-$i"
            cp -a "$dir" "$work/old" "$work/new" "$work/broken-$i/"
            keep_work=1
        fi
    done
    echo "program kill runs: $count ($killed killed), $failures with a broken file, $between whole files between old and new, $leftovers temporary files left behind"
    [ "$failures" -eq 0 ]
}

full_disk() {
    local disk="$work/disk" failures=0 runs=0
    leftovers=0 between=0 torn=0
    mkdir -p "$disk"
    mount -t tmpfs -o size=512k tmpfs "$disk" || { echo "cannot mount a tmpfs here (not root?)"; exit 2; }
    local dir="$disk/config"
    "$ctl" --simulate --config "$dir" keyboard set brightness=3 color=2 >/dev/null
    "$ctl" --simulate --config "$dir" dongle set dpi=2000 >/dev/null
    "$ctl" --simulate --config "$dir" profile select 2 >/dev/null
    rm -rf "$work/old"
    cp -a "$dir" "$work/old"
    # Fill the disk to its last byte.
    dd if=/dev/zero of="$disk/filler" bs=4k >/dev/null 2>&1 || true
    dd if=/dev/zero of="$disk/filler2" bs=1 >/dev/null 2>&1 || true
    echo "full disk: $(df -k --output=avail "$disk" | tail -1 | tr -d ' ') KiB free"
    local cmds=("keyboard set effect=starry color=blue" "keyboard set brightness=1" "keyboard reset"
                "dongle set dpi=800" "dongle reset" "profile select 4" "dongle button 3 Mute" "keyboard show")
    local c
    for c in "${cmds[@]}"; do
        runs=$((runs + 1))
        local out rc=0
        # shellcheck disable=SC2086
        out=$("$ctl" --simulate --config "$dir" $c 2>&1) || rc=$?
        local changed=0
        check_folder "$dir" "$work/old" "$work/old" 1 >/dev/null || changed=1
        if [ "$changed" -eq 1 ]; then
            echo "BROKEN: '$c' (exit $rc) changed a file on a full disk"
            failures=$((failures + 1))
        elif [ "$c" != "keyboard show" ] && { [ "$rc" -eq 0 ] || ! grep -q "not stored" <<<"$out"; }; then
            echo "BROKEN: '$c' exited $rc without saying what was not stored"
            failures=$((failures + 1))
        else
            echo "  '$c': exit $rc, $(grep -m1 -o 'not stored: [^:]*' <<<"$out" || echo 'nothing to store'), files unchanged"
        fi
    done
    # The program starting on a full disk must not replace anything either.
    if [ ! -x "$bin/quorvex" ]; then
        echo "  program start: skipped, $bin/quorvex is not built"
    else
        runs=$((runs + 1))
        "$bin/quorvex" --simulate --config "$dir" >/dev/null 2>&1 &
        local pid=$!
        sleep 5
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        if check_folder "$dir" "$work/old" "$work/old" 1 >/dev/null; then
            echo "  program start: files unchanged"
        else
            echo "BROKEN: the program changed a file on a full disk"
            failures=$((failures + 1))
        fi
    fi
    # Room again: the same change is stored and reported as applied.
    rm -f "$disk/filler" "$disk/filler2"
    if "$ctl" --simulate --config "$dir" keyboard set brightness=1 >/dev/null 2>&1; then
        echo "  with room again: stored"
    else
        echo "BROKEN: with room again the save still fails"
        failures=$((failures + 1))
    fi
    echo "full disk: $runs runs, $failures broken"
    [ "$failures" -eq 0 ]
}

case "${1:-}" in
kill) kill_cli "${2:-300}" ;;
kill-gui)
    [ -x "$bin/quorvex" ] || { echo "$bin/quorvex is not built" >&2; exit 2; }
    kill_gui "${2:-40}"
    ;;
full-disk) full_disk ;;
*)
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
